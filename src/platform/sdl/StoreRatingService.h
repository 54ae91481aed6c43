// StoreRatingService: the rating prompt of the desktop game, a native message box with
// the four choices. Rating opens the store page through the link opener. Where no message
// box can be shown, the prompt counts as answered "later".
#pragma once

#include "platform/RatingService.h"

class StoreRatingService : public RatingService {
public:
    using RatingService::RatingService;

protected:
    void ShowPrompt() override;
};
