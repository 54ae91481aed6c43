/*
 * Keeps one volume in step between the save, the opacity of a button and an audio source. Awake
 * settles the starting value and ToggleSound flips it; both end in Apply, which writes it to all
 * three places.
 */
#include "zigzag/ZIRToggleSound.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UIImage.h"

void ZIRToggleSound::Awake() {
    if (!soundObject && !soundObjectTag.empty()) {
        soundObject = engine().FindWithTag(soundObjectTag);
    }
    const AudioSource* source = Source();
    // A damaged save may hold any number: the state is a volume.
    _State = std::clamp(engine().prefs().GetFloat(volumeKey, source ? source->volume : 1.0f), 0.0f,
                        1.0f);
    Apply();
}

void ZIRToggleSound::ToggleSound() {
    // 0 and 1 swap places, while a stored 0.3 alternates with 0.7, and both of those show the
    // button half-faded.
    _State = 1.0f - _State;
    Apply();
}

void ZIRToggleSound::StartSound() {
    if (AudioSource* source = Source()) {
        source->Play();
    }
}

AudioSource* ZIRToggleSound::Source() const {
    GameObject* holder = soundObject.get();
    return holder ? holder->GetComponent<AudioSource>() : nullptr;
}

void ZIRToggleSound::Apply() {
    engine().Guarded([&] { engine().prefs().SetFloat(volumeKey, _State); });
    if (auto* image = gameObject().GetComponent<UIImage>()) {
        image->color.a = _State == 1.0f ? 1.0f : 0.5f;
    }
    if (AudioSource* source = Source()) {
        source->volume = _State;
    }
}
