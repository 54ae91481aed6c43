// StartupBootstrapAd: the house-ad panel. At start-up it can show one of our own games,
// picked at random, with a button to its store page and one to close it. While it shows,
// the game clock stands still.
//
// The panel is built switched off (AdOverlay::BuildHouseAdPanel); whoever owns it
// switches it on when the game may show it. Leaving the panel by either button, or
// having no games to show, destroys the panel; anything holding a Ref to it sees it go.
#pragma once

#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class IUrlOpener;
class UIButton;
class UIImage;
class UIText;

// One of our games: its title, its picture (a name in the texture library, tinted with
// appColor) and its store page.
struct OurLocalGameAdAssets {
    std::string appTitle;
    std::string appImageSprite = "rounded-rect";
    std::string appStorePage;
    Color appColor = Color::White();
};

class StartupBootstrapAd : public Component {
public:
    bool disableBootstrapper = false;
    std::vector<OurLocalGameAdAssets> localBootStrapAds;
    bool adIsReady = false;
    bool adIsBeingShown = false;
    Ref<GameObject> bootstrappingAdPanel;
    Ref<GameObject> bootstrappingAdPanelChild;
    Ref<UIImage> mainAdImage;
    Ref<UIText> mainAdTitle;
    int numOfAppsToShow = 1;  // not read: one game is shown at a time
    Ref<UIButton> mainAdButton;
    Ref<UIButton> adXButton;
    int currentAdIndex = 0;
    int dictIndexForURLs = 0;
    // Where store links go; unset, the one given to SetDefaultUrlOpener.
    IUrlOpener* urlOpener = nullptr;

    // The games we show by default.
    static std::vector<OurLocalGameAdAssets> OurGames();
    // The platform's link opener for panels that were given none (process-wide; the
    // opener must outlive every panel).
    static void SetDefaultUrlOpener(IUrlOpener* opener);

    void GoToStorePage();
    void CloseAd();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StopClock();
    void RunClock();
    void DestroyPanel();

    bool _StoppedClock = false;
};
