/*
 * Shows the how-to overlay and hands control to the flight once the player confirms.
 * CallForTutorialCanvas either removes an overlay already seen or reveals it and starts the frame
 * loop. GotItButtonPressed ends that loop through videoStopped, then fades the title and starts
 * the flight.
 */
#include "swing/TutorialCanvas.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/sequence/Waits.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "platform/IPreferenceStore.h"
#include "swing/GameVariables.h"
#include "swing/UIManagerSwing.h"

void TutorialCanvas::CallForTutorialCanvas() {
    if (engine().HasPrefs() && engine().prefs().GetInt("showedTut", 0) == 1) {
        DestroyTutorialCanvas(0.0f);
        return;
    }
    if (UICanvasGroup* group = tutorialCanvasGroup.get()) {
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    StartVideo();
}

void TutorialCanvas::GotItButtonPressed() {
    videoStopped = true;
    if (UICanvasGroup* group = tutorialCanvasGroup.get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
        group->alpha = 0.0f;
    }
    if (GameObject* overlay = tutorialCavas.get()) {
        overlay->SetActive(false);
    }
    DestroyTutorialCanvas(1.0f);
    if (UIManagerSwing* ui = UIManagerSwing::Instance()) {
        ui->FadeTitlePanel();
    }
    GameVariables::gameHasStarted = true;
}

// The seen mark is written at once; only the destruction waits for the delay. DestroyNow must be
// registered before Invoke asks for it by name.
void TutorialCanvas::DestroyTutorialCanvas(float delay) {
    engine().Guarded([&] {
        if (engine().HasPrefs()) {
            engine().prefs().SetInt("showedTut", 1);
        }
    });
    RegisterInvokable("DestroyNow", [this] { engine().Destroy(gameObject()); });
    Invoke("DestroyNow", delay);
}

void TutorialCanvas::StartVideo() {
    if (!tutorialSprites.empty()) {
        StartSequence(PlayFrames());
    }
}

Sequence TutorialCanvas::PlayFrames() {
    while (!videoStopped) {
        for (size_t i = 0; i < tutorialSprites.size(); ++i) {
            co_await WaitForSeconds(1.0f / tutVideoFPS);
            index += 1;
            if (UIImage* slot = tutVideoImageSlot.get()) {
                slot->texture = tutorialSprites[i];
            }
            if (videoStopped) {
                co_return;
            }
            co_await NextFrame();
        }
        co_await WaitForEndOfFrame();
        // With 3 sprites, index reaches 3 after one pass, matches and returns to 0. Any other
        // count, such as from a second loop sharing index, ends this sequence.
        if (index != static_cast<int>(tutorialSprites.size())) {
            co_return;
        }
        index = 0;
    }
}

// Names compare as text, so "f10" sorts before "f2" unless numbers are zero-padded.
void TutorialCanvas::SortSpriteArray() {
    std::sort(tutorialSprites.begin(), tutorialSprites.end());
    Log::Info("Done, Sorting!");
}
