/*
 * Builds the advertisement screens from plain UI objects once, in Awake, and afterwards only
 * changes their texts and switches them on or off. The full-screen cover and the banner are
 * separate canvases, so either can be shown without the other. ShowFullScreen stores the format
 * that SetSecondsLeft reads for its wording, so it has to come first. Pressing close only calls
 * onClose; whoever set it decides what follows and calls HideFullScreen. The house-ad panel is
 * built by a static method that hands its controls to StartupBootstrapAd and uses none of the
 * overlay's own state.
 */
#include "services/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace {

constexpr Color kShade{0.04f, 0.05f, 0.08f, 0.96f};
constexpr Color kPicture = Color::FromHex(0xF4C542);
constexpr Color kInk = Color::FromHex(0x1B1F2A);
constexpr Color kCloseButton = Color::FromHex(0x3A4050);
constexpr Color kBanner = Color::FromHex(0x20263A);
constexpr Color kHouseShade{0.0f, 0.0f, 0.0f, 0.7f};

GameObject& Child(GameObject& parent, const std::string& name) {
    return parent.engine().CreateObject(name, &parent.transform());
}

UIText& Label(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size, int fontSize,
              Color color) {
    GameObject& o = Child(parent, name);
    o.AddComponent<UIRect>()->SetFixed(anchor, size);
    auto* text = o.AddComponent<UIText>();
    text->fontSize = fontSize;
    // With bestFit on, fontSize is also the upper limit: a long text may shrink to fit its box,
    // but a short one does not grow beyond the intended size.
    text->maxSize = fontSize;
    text->bestFit = true;
    text->color = color;
    return *text;
}

// A square button in the top-right corner of its parent, marked with an X.
UIButton& CornerButton(GameObject& parent, const std::string& name, float size, float inset) {
    GameObject& o = Child(parent, name);
    // Anchor and pivot are both the top-right corner, so the negative offset moves the button
    // inward. With size 140 and inset 48 it covers the span from 188 to 48 units from the parent's
    // right edge, and the same from the top.
    o.AddComponent<UIRect>()->SetFixed({1, 1}, {size, size}, {-inset, -inset}, {1, 1});
    auto* image = o.AddComponent<UIImage>();
    image->texture = "circle";
    image->color = kCloseButton;
    auto* button = o.AddComponent<UIButton>();
    UIText& mark = Label(o, name + ".Label", {0.5f, 0.5f}, {size, size}, 64, Color::White());
    mark.text = "X";
    mark.bold = true;
    return *button;
}

const char* KindText(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "Rewarded advertisement";
        case AdFormat::VideoInterstitial:
            return "Video advertisement";
        case AdFormat::Interstitial:
        // These formats share the general wording after the switch, which also gives the function
        // a result for any value not listed.
        case AdFormat::Banner:
            break;
    }
    return "Advertisement";
}

}  // namespace

// ---------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------

void AdOverlay::Awake() {
    BuildFullScreen();
    BuildBanner();
}

void AdOverlay::BuildFullScreen() {
    GameObject& screen = Child(gameObject(), "AdOverlay");
    // The three sorting orders rank the layers: at 32000 this cover lies above the banner at
    // 31000, which lies above a house ad with its own canvas at 30000.
    screen.AddComponent<Canvas>()->sortingOrder = OverlaySortingOrder;
    screen.AddComponent<UIRect>()->SetStretch();
    // Off from the start, so nothing appears until ShowFullScreen; the children added below stay
    // hidden with it.
    screen.SetActive(false);
    _Screen = &screen;

    GameObject& shade = Child(screen, "AdOverlay.Shade");
    shade.AddComponent<UIRect>()->SetStretch();
    shade.AddComponent<UIImage>()->color = kShade;

    _Kind = &Label(screen, "AdOverlay.Kind", {0.5f, 0.86f}, {960, 140}, 64, Color::White());
    _Kind->bold = true;

    GameObject& picture = Child(screen, "AdOverlay.Picture");
    picture.AddComponent<UIRect>()->SetFixed({0.5f, 0.55f}, {760, 760});
    auto* image = picture.AddComponent<UIImage>();
    image->texture = "rounded-rect";
    image->color = kPicture;
    // The picture takes no touches itself, leaving them to the shade, which covers the whole
    // screen.
    image->raycastTarget = false;
    _Placement = &Label(picture, "AdOverlay.Placement", {0.5f, 0.5f}, {680, 300}, 72, kInk);
    _Placement->bold = true;

    _Countdown =
        &Label(screen, "AdOverlay.Countdown", {0.5f, 0.22f}, {960, 120}, 56, Color::White());

    UIButton& close = CornerButton(screen, CloseName, 140, 48);
    // The listener holds a Ref rather than a bare this, and checks it on each press, so a press
    // after the overlay is gone, or with no onClose set, does nothing.
    Ref<AdOverlay> self(this);
    close.AddListener([self] {
        AdOverlay* overlay = self.get();
        if (overlay && overlay->onClose) {
            overlay->onClose();
        }
    });
}

void AdOverlay::BuildBanner() {
    GameObject& banner = Child(gameObject(), "AdBanner");
    banner.AddComponent<Canvas>()->sortingOrder = BannerSortingOrder;
    banner.AddComponent<UIRect>()->SetStretch();
    banner.SetActive(false);
    _Banner = &banner;

    GameObject& strip = Child(banner, "AdBanner.Strip");
    // The strip gets no anchors or size here, because they depend on the edge; ShowBanner sets
    // them each time.
    _BannerStrip = strip.AddComponent<UIRect>();
    auto* image = strip.AddComponent<UIImage>();
    image->color = kBanner;
    image->raycastTarget = false;
    // The text box is 20 units lower than the strip, 168 - 20 = 148, which leaves a 10-unit margin
    // above and below.
    UIText& text =
        Label(strip, "AdBanner.Text", {0.5f, 0.5f}, {1000, BannerHeight - 20}, 48, Color::White());
    text.text = "Advertisement";
}

// ---------------------------------------------------------------------------
// Full screen
// ---------------------------------------------------------------------------

void AdOverlay::ShowFullScreen(AdFormat format, const std::string& placement) {
    // The texts are filled in before the screen is switched on. The countdown is not touched here
    // and keeps its last text until SetSecondsLeft is called.
    if (UIText* kind = _Kind.get()) {
        kind->text = KindText(format);
    }
    if (UIText* label = _Placement.get()) {
        label->text = placement.empty() ? "Lapyard" : placement;
    }
    _FullScreenFormat = format;
    if (GameObject* screen = _Screen.get()) {
        screen->SetActive(true);
    }
}

void AdOverlay::SetSecondsLeft(float seconds) {
    UIText* countdown = _Countdown.get();
    if (!countdown) {
        return;
    }
    // Rounds up, so the end wording appears only once the time has run out: 4.2 gives 5, 0.3 gives
    // 1, and 0 or a negative value gives 0. A rewarded advertisement with 4.2 seconds left reads
    // "Reward in 5 s".
    const int whole = static_cast<int>(std::ceil(std::max(0.0f, seconds)));
    const bool rewarded = _FullScreenFormat == AdFormat::Rewarded;
    if (whole == 0) {
        countdown->text = rewarded ? "Reward granted" : "Closing";
        return;
    }
    countdown->text =
        std::string(rewarded ? "Reward in " : "Closes in ") + std::to_string(whole) + " s";
}

void AdOverlay::HideFullScreen() {
    if (GameObject* screen = _Screen.get()) {
        screen->SetActive(false);
    }
}

bool AdOverlay::IsFullScreenShown() const {
    GameObject* screen = _Screen.get();
    // Tests the whole hierarchy, so this is also false when the object carrying the overlay is
    // itself switched off.
    return screen && screen->activeInHierarchy();
}

// ---------------------------------------------------------------------------
// Banner
// ---------------------------------------------------------------------------

void AdOverlay::ShowBanner(BannerEdge edge) {
    UIRect* strip = _BannerStrip.get();
    GameObject* banner = _Banner.get();
    // Both references are filled by BuildBanner, so before Awake the call does nothing.
    if (!strip || !banner) {
        return;
    }
    // One value serves anchors and pivot: at the top y is 1 and the strip hangs down from the
    // edge, at the bottom y is 0 and it rises from it. The anchors span the full width, so a
    // sizeDelta of 0 across means exactly as wide as the parent.
    const float y = edge == BannerEdge::Top ? 1.0f : 0.0f;
    strip->anchorMin = {0.0f, y};
    strip->anchorMax = {1.0f, y};
    strip->pivot = {0.5f, y};
    strip->sizeDelta = {0.0f, BannerHeight};
    strip->SetAnchoredPosition({0.0f, 0.0f});
    banner->SetActive(true);
}

void AdOverlay::HideBanner() {
    if (GameObject* banner = _Banner.get()) {
        banner->SetActive(false);
    }
}

bool AdOverlay::IsBannerShown() const {
    GameObject* banner = _Banner.get();
    return banner && banner->activeInHierarchy();
}

// ---------------------------------------------------------------------------
// House ad
// ---------------------------------------------------------------------------

StartupBootstrapAd& AdOverlay::BuildHouseAdPanel(Engine& engine, Transform* parent,
                                                 std::vector<OurLocalGameAdAssets> entries) {
    GameObject& root = engine.CreateObject("StartupBootstrapAd", parent);
    // Switched off before the components are added, so StartupBootstrapAd has its entries and
    // controls by the time the root is activated.
    root.SetActive(false);
    if (!parent) {
        root.AddComponent<Canvas>()->sortingOrder = HouseAdSortingOrder;
    }
    root.AddComponent<UIRect>()->SetStretch();
    root.AddComponent<UIImage>()->color = kHouseShade;

    GameObject& child = Child(root, "StartupBootstrapAd.Panel");
    child.AddComponent<UIRect>()->SetStretch();
    // The panel has its own switch: activating the root alone shows the shade, and the card stays
    // hidden until this child is activated too.
    child.SetActive(false);

    GameObject& card = Child(child, "StartupBootstrapAd.GoToStorePage");
    card.AddComponent<UIRect>()->SetFixed({0.5f, 0.5f}, {840, 1200});
    auto* image = card.AddComponent<UIImage>();
    image->texture = "rounded-rect";
    auto* storeButton = card.AddComponent<UIButton>();
    UIText& title = Label(card, "StartupBootstrapAd.Title", {0.5f, 0.62f}, {760, 260}, 80, kInk);
    title.bold = true;
    UIText& hint = Label(card, "StartupBootstrapAd.Hint", {0.5f, 0.2f}, {760, 120}, 48, kInk);
    hint.text = "Play now";
    UIButton& closeButton = CornerButton(card, "StartupBootstrapAd.CloseAd", 120, 24);

    // Neither button has a listener yet and the title has no text; they are handed over here for
    // StartupBootstrapAd to use. The returned reference points to a component on the root object,
    // so it is valid only as long as that object exists.
    auto* ad = root.AddComponent<StartupBootstrapAd>();
    ad->localBootStrapAds = std::move(entries);
    ad->bootstrappingAdPanel = &root;
    ad->bootstrappingAdPanelChild = &child;
    ad->mainAdImage = image;
    ad->mainAdTitle = &title;
    ad->mainAdButton = storeButton;
    ad->adXButton = &closeButton;
    return *ad;
}
