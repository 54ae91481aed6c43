// ZIRPlaySound: plays one clip, drawn from `audioList`, on the audio source of the object
// tagged `audioSourceTag` — at start when `playOnStart`, and whenever PlaySound() is
// called. An empty tag or list, or no such source, plays nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

class ZIRPlaySound : public Component {
public:
    std::vector<AudioClip> audioList;
    std::string audioSourceTag = "Sound";
    bool playOnStart = true;

    void PlaySound();

protected:
    void Start() override;
};
