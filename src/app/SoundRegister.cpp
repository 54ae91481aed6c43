#include "app/SoundRegister.h"

#include "app/SoundManager.h"
#include "base/Log.h"
#include "engine/GameObject.h"

void SoundRegister::OnEnable() {
    // The manager may sit later in the scene than this register: InstanceAwake finds it
    // before its own creation step has run.
    SoundManager* manager = SoundManager::InstanceAwake();
    if (!manager) {
        Log::Warning("[Sound Manager] No sound manager takes the clips of '" + gameObject().name() +
                     "'");
        return;
    }
    for (const SoundProperties& item : soundItems) {
        manager->RegisterSound(item);
    }
    for (const MusicProperties& item : musicItems) {
        manager->RegisterMusic(item);
    }
}

void SoundRegister::OnDisable() {
    if (!IsAutomaticClear) {
        return;
    }
    SoundManager* manager = SoundManager::Instance();
    if (!manager) {
        return;
    }
    for (const SoundProperties& item : soundItems) {
        manager->RemoveSound(item);
    }
    for (const MusicProperties& item : musicItems) {
        manager->RemoveMusic(item);
    }
}
