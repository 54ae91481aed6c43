// ScriptedRatingService: the rating prompt of headless runs and tests. The prompt is only
// a state; the script (or the test) answers it with Answer.
#pragma once

#include "platform/RatingService.h"

class ScriptedRatingService : public RatingService {
public:
    using RatingService::RatingService;

protected:
    void ShowPrompt() override;
};
