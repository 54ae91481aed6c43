// RatingService: the rules every rating prompt shares, over the preference store.
//
// The answer that ends prompting (rated or refused) is stored under "RateAppAnswer"
// (0 never answered, 1 rated, 2 refused), so it holds across runs. Only one prompt is on
// screen at a time. How the prompt is shown is the backend's: ShowPrompt puts it up and
// the backend reports the player's choice through Answer.
#pragma once

#include <string>

#include "platform/IRatingService.h"

class IPreferenceStore;
class IUrlOpener;

class RatingService : public IRatingService {
public:
    static constexpr const char* AnswerKey = "RateAppAnswer";
    static constexpr int NotAnswered = 0;
    static constexpr int AnsweredRated = 1;
    static constexpr int AnsweredRefused = 2;

    struct Links {
        std::string storePage;     // opened on rate; empty: nothing opens
        std::string supportEmail;  // feedback goes here; empty: nothing opens
    };

    // The store and the opener must outlive the service; a null opener opens nothing.
    RatingService(IPreferenceStore& store, IUrlOpener* opener, Links links);

    bool CanPrompt() const override;
    void RequestPrompt(Rated onRated) override;
    bool Answer(RatingChoice choice) override;
    bool IsPromptShown() const override { return _Shown; }

    int PromptsShown() const { return _PromptsShown; }
    const Links& links() const { return _Links; }

protected:
    virtual void ShowPrompt() = 0;

private:
    void Open(const std::string& url) const;

    IPreferenceStore& _Store;
    IUrlOpener* _Opener;
    Links _Links;
    Rated _OnRated;
    bool _Shown = false;
    int _PromptsShown = 0;
};
