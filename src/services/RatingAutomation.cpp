/*
 * Parses a word with the rating interface's own parser and answers the service held by RateScript,
 * so IsChoice and Answer accept the same words.
 */
#include "services/RatingAutomation.h"

#include "base/Log.h"
#include "platform/IRatingService.h"
#include "services/RateScript.h"

bool RatingAutomation::IsChoice(const std::string& word) {
    // Needed only as the parser's output; the answer is whether parsing worked.
    RatingChoice choice;
    return IRatingService::ParseChoice(word, choice);
}

bool RatingAutomation::Answer(const std::string& word) {
    RatingChoice choice;
    if (!IRatingService::ParseChoice(word, choice)) {
        Log::Warning("[Rating] Unknown answer \"" + word +
                     "\" (expected rate, later, refuse or feedback)");
        return false;
    }
    IRatingService* service = RateScript::RatingService();
    if (!service) {
        Log::Warning("[Rating] This run has no rating service");
        return false;
    }
    return service->Answer(choice);
}
