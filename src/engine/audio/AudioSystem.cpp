#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"

AudioSystem::AudioSystem(IAudio& audio) : _Audio(audio) {}

AudioSystem::~AudioSystem() {
    for (AudioSource* source : std::vector<AudioSource*>(_Sources)) {
        const AudioSourceId id = source->_Id;
        source->Detach();
        _Audio.DestroySource(id);
    }
    for (auto& [key, uploaded] : _Clips) {
        _Audio.DestroyClip(uploaded.id);
    }
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

AudioClipId AudioSystem::ClipId(const AudioClip& clip) {
    if (!clip) {
        return 0;
    }
    auto found = _Clips.find(clip._Data.get());
    if (found != _Clips.end()) {
        return found->second.id;
    }
    const AudioClipId id =
        _Audio.CreateClip(clip.name(), clip.data(), clip.channels(), clip.frequency());
    if (id != 0) {
        _Clips[clip._Data.get()] = Uploaded{clip._Data, id};
    }
    return id;
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

void AudioSystem::BeginFrame() {
    _Audio.Advance(Time::unscaledDeltaTime());
}

void AudioSystem::Render() {
    for (AudioSource* source : _Sources) {
        source->PushSettings();
    }
}

void AudioSystem::EndFrame() {
    // A clip made for one effect stays until the effect has finished.
    for (auto it = _Clips.begin(); it != _Clips.end();) {
        if (it->second.data.use_count() == 1 && !_Audio.IsClipPlaying(it->second.id)) {
            _Audio.DestroyClip(it->second.id);
            it = _Clips.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------------------
// Sources
// ---------------------------------------------------------------------------

AudioSourceId AudioSystem::Register(AudioSource& source) {
    _Sources.push_back(&source);
    return _Audio.CreateSource();
}

void AudioSystem::Unregister(AudioSource& source, AudioSourceId id) {
    _Sources.erase(std::remove(_Sources.begin(), _Sources.end(), &source), _Sources.end());
    _Audio.DestroySource(id);
}
