// IRatingService: the platform's in-app store rating prompt.
//
// The prompt offers four choices. Rate opens the app's store page where the platform has
// one, runs the success call-back once and ends all further prompts; refuse ends all
// further prompts and runs nothing; later runs nothing; feedback opens a mail to the
// service's own support address and runs nothing. Once the player has rated or refused,
// CanPrompt stays false for good, also in later runs.
#pragma once

#include <functional>
#include <string_view>

enum class RatingChoice { Rate, Later, Refuse, Feedback };

class IRatingService {
public:
    using Rated = std::function<void()>;

    virtual ~IRatingService() = default;

    // Whether a prompt may be shown now.
    virtual bool CanPrompt() const = 0;
    // Shows the prompt; `onRated` runs once if the player chooses to rate. Ignored (with a
    // log line) while no prompt may be shown.
    virtual void RequestPrompt(Rated onRated) = 0;
    // The player's answer to the prompt on screen. False when no prompt is shown.
    virtual bool Answer(RatingChoice choice) = 0;
    virtual bool IsPromptShown() const = 0;

    // "rate", "later", "refuse", "feedback".
    static bool ParseChoice(std::string_view word, RatingChoice& out) {
        if (word == "rate") {
            out = RatingChoice::Rate;
        } else if (word == "later") {
            out = RatingChoice::Later;
        } else if (word == "refuse") {
            out = RatingChoice::Refuse;
        } else if (word == "feedback") {
            out = RatingChoice::Feedback;
        } else {
            return false;
        }
        return true;
    }
};
