// AudioSystem: connects the engine's AudioSource components to an IAudio backend.
//
// Each frame it moves the backend on by the frame's real time (sound ignores the game's
// time scale), hands designer changes of the sources' fields to the backend after
// LateUpdate, and releases uploaded clips nobody holds or hears any more. Clips are
// uploaded on first use. The system and the backend must outlive their registration;
// a system that goes first leaves its sources silent rather than dangling.
#pragma once

#include <memory>
#include <vector>

#include "engine/IEngineSystem.h"
#include "engine/audio/AudioClip.h"
#include "platform/IAudio.h"

class AudioSource;

class AudioSystem : public IEngineSystem {
public:
    explicit AudioSystem(IAudio& audio);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system of the running engine, or nullptr.
    static AudioSystem* Current();

    IAudio& audio() const { return _Audio; }
    // Everything silent (or audible again) without stopping anything.
    void SetMasterEnabled(bool enabled) { _Audio.SetMasterEnabled(enabled); }
    bool MasterEnabled() const { return _Audio.MasterEnabled(); }

    // The backend's id of `clip`, uploading it on first use; 0 for no clip.
    AudioClipId ClipId(const AudioClip& clip);
    int SourceCount() const { return static_cast<int>(_Sources.size()); }
    int UploadedClipCount() const { return static_cast<int>(_Clips.size()); }

    int Order() const override { return 50; }
    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;

private:
    friend class AudioSource;

    AudioSourceId Register(AudioSource& source);
    void Unregister(AudioSource& source, AudioSourceId id);

    struct Uploaded {
        std::shared_ptr<const AudioClip::Data> data;  // kept while the backend may play it
        AudioClipId id = 0;
    };

    IAudio& _Audio;
    std::vector<AudioSource*> _Sources;
    // In one block rather than a hash map: the end of every frame walks them all, while
    // only a play looks one up.
    std::vector<Uploaded> _Clips;
};
