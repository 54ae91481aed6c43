/*
 * Draws a random clip and plays it as a one-shot on a source found by tag at each call.
 */
#include "zigzag/ZIRPlaySound.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "platform/IRandom.h"

void ZIRPlaySound::Start() {
    if (playOnStart) {
        PlaySound();
    }
}

void ZIRPlaySound::PlaySound() {
    if (audioSourceTag.empty() || audioList.empty() || !engine().HasRandom()) {
        return;
    }
    GameObject* holder = engine().FindWithTag(audioSourceTag);
    AudioSource* source = holder ? holder->GetComponent<AudioSource>() : nullptr;
    // The clip is drawn before the source is tested, so the empty-list check above must stay ahead
    // of this index.
    const AudioClip& clip =
        audioList[engine().random().Range(0, static_cast<int>(audioList.size()))];
    if (source && clip) {
        source->PlayOneShot(clip);
    }
}
