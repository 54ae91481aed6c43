#include "platform/RatingService.h"

#include <utility>

#include "base/Log.h"
#include "platform/IPreferenceStore.h"
#include "platform/IUrlOpener.h"
#include "platform/PreferenceBatch.h"

namespace {
constexpr const char* kLogPrefix = "[Rating] ";
}

RatingService::RatingService(IPreferenceStore& store, IUrlOpener* opener, Links links)
    : _Store(store), _Opener(opener), _Links(std::move(links)) {}

bool RatingService::CanPrompt() const {
    return !_Shown && _Store.GetInt(AnswerKey, NotAnswered) == NotAnswered;
}

void RatingService::RequestPrompt(Rated onRated) {
    if (!CanPrompt()) {
        Log::Info(std::string(kLogPrefix) + "No prompt allowed now");
        return;
    }
    _OnRated = std::move(onRated);
    _Shown = true;
    ++_PromptsShown;
    Log::Info(std::string(kLogPrefix) + "Prompt shown");
    ShowPrompt();
}

bool RatingService::Answer(RatingChoice choice) {
    if (!_Shown) {
        Log::Info(std::string(kLogPrefix) + "No prompt to answer");
        return false;
    }
    _Shown = false;
    // The call-back is taken out first: it runs at most once, whatever it does.
    Rated onRated = std::move(_OnRated);
    _OnRated = nullptr;
    switch (choice) {
        case RatingChoice::Rate: {
            // The answer and what the call-back pays for it are one change: a stop between
            // them would end the prompts without the reward. A call-back whose payment the
            // save refuses undoes the answer with it, so the player may rate again for the
            // reward that was never stored.
            PreferenceBatch rated(&_Store);
            _Store.SetInt(AnswerKey, AnsweredRated);
            Log::Info(std::string(kLogPrefix) + "Rated");
            Open(_Links.storePage);
            if (onRated) {
                onRated();
            }
            rated.Commit();
            break;
        }
        case RatingChoice::Refuse:
            _Store.SetInt(AnswerKey, AnsweredRefused);
            Log::Info(std::string(kLogPrefix) + "Refused");
            break;
        case RatingChoice::Later:
            Log::Info(std::string(kLogPrefix) + "Later");
            break;
        case RatingChoice::Feedback:
            Log::Info(std::string(kLogPrefix) + "Feedback");
            if (!_Links.supportEmail.empty()) {
                Open("mailto:" + _Links.supportEmail);
            }
            break;
    }
    return true;
}

void RatingService::Open(const std::string& url) const {
    if (url.empty()) {
        return;
    }
    if (!_Opener) {
        Log::Warning(std::string(kLogPrefix) + "No link opener for " + IUrlOpener::Printable(url));
        return;
    }
    _Opener->Open(url);
}
