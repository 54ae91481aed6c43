/*
 * Shows one advertised game in a panel, freezes game time while the panel is up and opens the
 * game's store page on request. Enabling wires the buttons, picks an entry, fills in the widgets
 * and sets adIsReady; the next Update then reveals the child object. Both buttons end with the
 * clock running and the panel destroyed. _StoppedClock records whether this panel holds the clock,
 * so OnDestroy can release it when the panel goes by another route.
 */
#include "services/StartupBootstrapAd.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "platform/IRandom.h"
#include "platform/IUrlOpener.h"

namespace {
// Not owned. It is read when the store button is clicked, so it may be set after a panel was
// built.
IUrlOpener* g_DefaultOpener = nullptr;
}  // namespace

// Returns a fresh list on each call, so a caller may edit its copy. Both entries name the same
// picture; the title and the tint tell them apart.
std::vector<OurLocalGameAdAssets> StartupBootstrapAd::OurGames() {
    return {
        {"Lapyard Drift", "rounded-rect",
         "https://play.google.com/store/apps/details?id=com.lapyard.drift",
         Color::FromHex(0x4FC3F7)},
        {"Lapyard Tow Trucks", "rounded-rect",
         "https://play.google.com/store/apps/details?id=com.lapyard.towtrucks",
         Color::FromHex(0xFF8A65)},
    };
}

void StartupBootstrapAd::SetDefaultUrlOpener(IUrlOpener* opener) {
    g_DefaultOpener = opener;
}

// ---------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------

void StartupBootstrapAd::OnEnable() {
    if (disableBootstrapper) {
        RunClock();
        DestroyPanel();
        return;
    }
    // Enabled again after being switched off: bind once, not once per enabling.
    Ref<StartupBootstrapAd> self(this);
    if (UIButton* button = mainAdButton.get()) {
        button->RemoveAllListeners();
        // The listener holds a Ref rather than a raw pointer: a click arriving after the component
        // is gone finds null and does nothing.
        button->AddListener([self] {
            if (StartupBootstrapAd* ad = self.get()) {
                ad->GoToStorePage();
            }
        });
    }
    if (UIButton* button = adXButton.get()) {
        button->RemoveAllListeners();
        button->AddListener([self] {
            if (StartupBootstrapAd* ad = self.get()) {
                ad->CloseAd();
            }
        });
    }
    dictIndexForURLs = static_cast<int>(localBootStrapAds.size());
    if (dictIndexForURLs == 0) {
        RunClock();
        DestroyPanel();
        adIsReady = false;
        return;
    }
    StopClock();
    // Range has to exclude its upper bound, because the result indexes the list: with two games it
    // must give 0 or 1. Without a random source the first game is taken.
    currentAdIndex = engine().HasRandom() ? engine().random().Range(0, dictIndexForURLs) : 0;
    const OurLocalGameAdAssets& entry = localBootStrapAds[currentAdIndex];
    if (UIImage* image = mainAdImage.get()) {
        image->texture = entry.appImageSprite;
        image->color = entry.appColor;
    }
    if (UIText* title = mainAdTitle.get()) {
        title->text = entry.appTitle;
    }
    // Set last, so Update cannot reveal the panel before its picture and title are filled in.
    adIsReady = true;
}

void StartupBootstrapAd::Update() {
    if (!adIsReady || adIsBeingShown) {
        return;
    }
    if (GameObject* child = bootstrappingAdPanelChild.get()) {
        child->SetActive(true);
    }
    adIsBeingShown = true;
}

void StartupBootstrapAd::OnDestroy() {
    // However the panel goes (its scene unloads, say), the game must not stay frozen; a
    // panel that never stopped the clock leaves it alone.
    if (_StoppedClock) {
        RunClock();
    }
}

// ---------------------------------------------------------------------------
// The two buttons
// ---------------------------------------------------------------------------

void StartupBootstrapAd::GoToStorePage() {
    // The clock is released first, so the game is running again whatever happens with the link.
    RunClock();
    // The list and the index are public and may have changed since OnEnable. If they no longer
    // match, no link is opened but the panel still closes.
    if (currentAdIndex >= 0 && currentAdIndex < static_cast<int>(localBootStrapAds.size())) {
        const std::string& link = localBootStrapAds[currentAdIndex].appStorePage;
        // The panel's own opener wins over the process-wide one.
        IUrlOpener* opener = urlOpener ? urlOpener : g_DefaultOpener;
        if (opener) {
            opener->Open(link);
        } else {
            Log::Warning("[Ad Manager] No link opener for " + IUrlOpener::Printable(link));
        }
    }
    DestroyPanel();
}

void StartupBootstrapAd::CloseAd() {
    RunClock();
    DestroyPanel();
}

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

void StartupBootstrapAd::StopClock() {
    engine().time().timeScale = 0.0f;
    _StoppedClock = true;
}

void StartupBootstrapAd::RunClock() {
    // Sets normal speed, not the speed from before StopClock. Clearing the flag keeps OnDestroy
    // from touching the clock again.
    engine().time().timeScale = 1.0f;
    _StoppedClock = false;
}

void StartupBootstrapAd::DestroyPanel() {
    // With both flags cleared, a later Update returns early and does not switch the child back on.
    adIsReady = false;
    adIsBeingShown = false;
    GameObject* panel = bootstrappingAdPanel.get();
    if (!panel) {
        // With no panel assigned, or with one already gone, the object carrying this component is
        // removed instead.
        panel = &gameObject();
    }
    panel->SetActive(false);
    engine().Destroy(*panel);
}
