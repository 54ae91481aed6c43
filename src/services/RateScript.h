// RateScript: the merge scene's rate panel, offered once a new car level from 7 on has been
// unlocked. Its rate button asks the platform's rating prompt; when the player rates, 50
// diamonds are paid (credited and saved first, then they fly to the counter).
//
// The panel root may be absent: the operations then skip the showing and hiding.
// The rating service is the one given to SetRatingService (the host's); without one no
// prompt is ever allowed.
#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "foundation/Singleton.h"

class GameObject;
class IRatingService;

class RateScript : public Singleton<RateScript> {
public:
    Ref<GameObject> _TransformRatepHud;
    bool IsEnable = false;
    std::int32_t rewardDiamond = 50;

    static constexpr const char* AmmountCarKey = "AmmountCar";
    // The panel is offered after unlocking a car level above this.
    static constexpr int OfferAboveLevel = 6;

    void EnableHub();
    void DisableHub();
    void OpenRateView();
    void ClickOpenRateView();
    void RateCallBack();

    // The unlock popup's closing check: shows the panel when the level stored under
    // "AmmountCar" is above 6 and the service allows a prompt now. True when shown.
    bool OfferAfterUnlock();
    bool IsShown() const;

    static void SetRatingService(IRatingService* service);
    static IRatingService* RatingService();
    // The service exists and allows a prompt now.
    static bool CanPrompt();

    // Builds the panel under `canvas` (hidden) and returns it.
    static RateScript* Build(GameObject& canvas);

    // Credits and saves `diamonds`; used when the panel is gone by the time the player rated.
    static void PayReward(std::int32_t diamonds);
};
