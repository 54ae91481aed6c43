/*
 * Keeps a list of registered sources and a table of uploaded clips, both mirrored in the backend.
 * Sources enter and leave the list through Attach and Release, while clips enter on first play and
 * are swept at the end of a frame. The source pointers are not owned, so each source has to
 * unregister before it dies.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"

AudioSystem::AudioSystem(IAudio& audio) : _Audio(audio) {}

AudioSystem::~AudioSystem() {
    for (AudioSource* source : std::vector<AudioSource*>(_Sources)) {
        // Read before Detach, which resets it to 0.
        const AudioSourceId id = source->_Id;
        source->Detach();
        _Audio.DestroySource(id);
    }
    for (const Uploaded& uploaded : _Clips) {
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
    // Matches by shared data, so copies of one clip handle use a single upload.
    const auto found = std::find_if(_Clips.begin(), _Clips.end(),
                                    [&clip](const Uploaded& u) { return u.data == clip._Data; });
    if (found != _Clips.end()) {
        return found->id;
    }
    const AudioClipId id =
        _Audio.CreateClip(clip.name(), clip.data(), clip.channels(), clip.frequency());
    // A failed upload is not recorded, so the next play tries again.
    if (id != 0) {
        _Clips.push_back(Uploaded{clip._Data, id});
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
    const auto released = [this](const Uploaded& u) {
        // A count of 1 means the table holds the last reference. A clip still set on a source has
        // at least 2 and stays, even when silent.
        if (u.data.use_count() != 1 || _Audio.IsClipPlaying(u.id)) {
            return false;
        }
        _Audio.DestroyClip(u.id);
        return true;
    };
    // The predicate destroys backend clips as it goes; remove_if calls it exactly once per entry,
    // so none is destroyed twice.
    _Clips.erase(std::remove_if(_Clips.begin(), _Clips.end(), released), _Clips.end());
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
