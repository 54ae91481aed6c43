// BoardHud: the small strip at the top of the board scene with the coin balance, the
// player level and the experience bar, so laps and merges visibly pay. It reads the
// player data each frame and rewrites a text only when its value changed.
#pragma once

#include <cstdint>
#include <string>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class UIImage;
class UIText;

class BoardHud : public Component {
public:
    Ref<UIText> _TextCoins;
    Ref<UIText> _TextLevel;
    Ref<UIText> _TextExp;
    Ref<UIImage> _FillExp;
    Ref<GameObject> _HubCoins;
    Ref<GameObject> _HubExp;
    Ref<GameObject> _HubDiamonds;

    // World positions of the counters, for the flying rewards.
    Vec3 GetPositionHubCoins() const;
    Vec3 GetPositionHubExp() const;
    Vec3 GetPositionHubDiamonds() const;

    static BoardHud* Build(GameObject& canvas);

protected:
    void Update() override;

private:
    Vec3 WorldOf(const Ref<GameObject>& hub) const;

    double _ShownCoins = -1.0;
    std::int32_t _ShownCoinUnit = -1;
    int _ShownLevel = -1;
    int _ShownExp = -1;
    int _ShownNeed = -1;
};
