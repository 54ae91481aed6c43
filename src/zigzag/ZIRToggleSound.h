// ZIRToggleSound: the sound button of the zig-zag panels. Its state is the volume of the
// sound object (the one given, else the one tagged `soundObjectTag`), 1 or 0, kept in the
// save under `volumeKey`.
//
// At creation the state is read (without a stored one: the sound object's volume, 1
// without an object) and stored back, and shown: the button's image is solid when the
// state is 1 and half-faded otherwise. ToggleSound() flips the state the same way.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

class AudioSource;

class ZIRToggleSound : public Component {
public:
    std::string soundObjectTag = "Sound";
    Ref<GameObject> soundObject;
    std::string volumeKey = "SoundVolume";

    void ToggleSound();
    void StartSound();
    float state() const { return _State; }

protected:
    void Awake() override;

private:
    AudioSource* Source() const;
    void Apply();

    float _State = 1.0f;
};
