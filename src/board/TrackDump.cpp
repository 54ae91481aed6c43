/*
 * Collects the state of the running cars, the slots, the drop zone and the profit into one JSON
 * object. Each of the three managers is looked up and tested separately, so a missing one blanks
 * only its own fields.
 */
#include "board/TrackDump.h"

#include "board/BasePlaneMoving.h"
#include "board/EarningManager.h"
#include "board/GameMovingManager.h"
#include "board/TrackSlots.h"
#include "engine/Transform.h"

nlohmann::json TrackDump() {
    nlohmann::json out;
    nlohmann::json running = nlohmann::json::array();
    GameMovingManager* track = GameMovingManager::Instance();
    if (track) {
        for (size_t i = 0; i < track->_IMovingObject.size(); ++i) {
            IMoving* car = track->_IMovingObject[i];
            const Vec3 at = car->GetTransform().position();
            // A moving object of another type is still listed, with level -1.
            auto* plane = dynamic_cast<BasePlaneMoving*>(car);
            // Cars and tweens are matched by index; a car without a tween yet reports 0 laps.
            running.push_back(
                {{"level", plane ? plane->_ItemNodeData.Level : -1},
                 {"x", at.x},
                 {"y", at.y},
                 {"laps",
                  i < track->_TweenObject.size() ? track->_TweenObject[i].CompletedLoops() : 0}});
        }
    }
    out["running"] = running;
    // Null means that there is no track, while false means a track at normal speed.
    out["speedUp"] = track ? nlohmann::json(track->_IsSpeedUp) : nlohmann::json();
    TrackSlots* slots = TrackSlots::Instance();
    out["slotsUsed"] = slots ? nlohmann::json(slots->_NumberBaseActive) : nlohmann::json();
    out["slotsAvailable"] = slots ? nlohmann::json(slots->_MaxBaseActive) : nlohmann::json();
    if (slots) {
        const Rect zone = slots->Zone();
        out["zone"] = {
            {"x", zone.x}, {"y", zone.y}, {"width", zone.width}, {"height", zone.height}};
    } else {
        out["zone"] = nullptr;
    }
    EarningManager* earning = EarningManager::Instance();
    out["profitPerSec"] = earning ? nlohmann::json(earning->GetProfitPerSec()) : nlohmann::json();
    return out;
}
