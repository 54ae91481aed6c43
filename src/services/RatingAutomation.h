// RatingAutomation: answers the rating prompt from a script (`rate rate|later|refuse|feedback`).
#pragma once

#include <string>

class RatingAutomation {
public:
    // A word the command accepts.
    static bool IsChoice(const std::string& word);
    // Answers the prompt on screen. False, with a log line, for an unknown word, without a
    // rating service, or when no prompt is shown.
    static bool Answer(const std::string& word);
};
