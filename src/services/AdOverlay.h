// AdOverlay: how the game's own advertising network looks on screen.
//
//   full screen  a dark cover over everything (it catches every touch), the kind of
//                advertisement, a picture, a countdown and the close control
//                "AdOverlay.Close"; on a canvas above every other interface
//   banner       a strip across the top or bottom edge; touches go through it, so it can
//                never lock a control of the game underneath
//   house ad     the panel of StartupBootstrapAd with one of our own games (built here,
//                run by StartupBootstrapAd)
//
// The overlay sits on the network's persistent object, so it survives scene loads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/IAdNetwork.h"
#include "services/StartupBootstrapAd.h"

class Engine;
class GameObject;
class Transform;
class UIRect;
class UIText;

class AdOverlay : public Component {
public:
    static constexpr int OverlaySortingOrder = 32000;
    static constexpr int BannerSortingOrder = 31000;
    static constexpr int HouseAdSortingOrder = 30000;
    static constexpr float BannerHeight = 168.0f;  // a phone banner at the reference width
    static constexpr const char* CloseName = "AdOverlay.Close";

    // Runs when the viewer presses the close control.
    std::function<void()> onClose;

    void ShowFullScreen(AdFormat format, const std::string& placement);
    void SetSecondsLeft(float seconds);
    void HideFullScreen();
    bool IsFullScreenShown() const;

    void ShowBanner(BannerEdge edge);
    void HideBanner();
    bool IsBannerShown() const;

    // Builds the house-ad panel, switched off: activating its root object enables it.
    // Under `parent` it becomes part of that interface; with no parent it gets a canvas of
    // its own above the game's.
    static StartupBootstrapAd& BuildHouseAdPanel(Engine& engine, Transform* parent,
                                                 std::vector<OurLocalGameAdAssets> entries);

protected:
    void Awake() override;

private:
    void BuildFullScreen();
    void BuildBanner();

    Ref<GameObject> _Screen;
    Ref<UIText> _Kind;
    Ref<UIText> _Placement;
    Ref<UIText> _Countdown;
    Ref<GameObject> _Banner;
    Ref<UIRect> _BannerStrip;
    AdFormat _FullScreenFormat = AdFormat::Interstitial;
};
