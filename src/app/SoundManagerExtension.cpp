/*
 * Looks the manager up anew on each call, so no pointer is kept that could outlive a scene.
 */
#include "app/SoundManagerExtension.h"

#include "app/SoundManager.h"
#include "base/Log.h"

namespace {

// May return null, after logging the warning; every caller tests the result before using it.
SoundManager* Manager() {
    SoundManager* manager = SoundManager::Instance();
    if (!manager) {
        Log::Warning("[Sound Manager] Sound Manager is null ... ");
    }
    return manager;
}

}  // namespace

void SoundManagerExtension::PlayAudioSound(const Component& /*caller*/, AudioEnums::SoundId id) {
    if (SoundManager* manager = Manager()) {
        manager->PlaySound(id);
        // Logs that the request was handed over, not that a clip was heard: an id without clips
        // gets this line too.
        Log::Info("[Sound Manager] Play the sound of game ... ");
    }
}

void SoundManagerExtension::PlayAudioMusic(const Component& /*caller*/, AudioEnums::MusicId id,
                                           bool IsLoop, bool IsReset) {
    if (SoundManager* manager = Manager()) {
        manager->PlayMusic(id, IsLoop, IsReset);
        Log::Info("[Sound Manager] Play The Music of Game ... ");
    }
}

void SoundManagerExtension::SetStateSound(bool on) {
    if (SoundManager* manager = Manager()) {
        manager->SetStateSound(on);
    }
}

void SoundManagerExtension::SetStateMusic(bool on) {
    if (SoundManager* manager = Manager()) {
        manager->SetStateMusic(on);
    }
}
