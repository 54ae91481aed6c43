/*
 * Collects the state of sound into one JSON object. AddPlayers fills in the fields read from the
 * two players, then SoundDump adds the switches and the log of effects played. It works without a
 * SoundManager too, because the log is reached through static methods.
 */
#include "app/SoundDump.h"

#include <cmath>

#include "app/AudioEnums.h"
#include "app/SoundManager.h"
#include "foundation/Contains.h"

namespace {

// Volumes are floats mid-fade; three decimals keep the dump readable and stable.
double Rounded(float volume) {
    // 0.3f widens to about 0.30000001; times 1000, rounded and divided again it prints as 0.3.
    return std::round(static_cast<double>(volume) * 1000.0) / 1000.0;
}

void AddPlayers(nlohmann::json& out) {
    SoundManager* manager = SoundManager::Instance();
    AudioSource* music = manager ? manager->_MusicAudioSource.get() : nullptr;
    AudioSource* sound = manager ? manager->_SoundAudioSource.get() : nullptr;
    out["SoundManager"] = manager != nullptr;
    // Without a manager this is still a name, that of MusicId::None.
    out["Music"] =
        AudioEnums::GetMusicName(manager ? manager->CurrentMusic() : AudioEnums::MusicId::None);
    out["MusicClip"] = music ? nlohmann::json(music->clip.name()) : nlohmann::json();
    out["MusicPlaying"] = music ? nlohmann::json(music->isPlaying()) : nlohmann::json();
    out["MusicLoop"] = music ? nlohmann::json(music->loop) : nlohmann::json();
    out["MusicVolume"] = music ? nlohmann::json(Rounded(music->volume)) : nlohmann::json();
    out["MusicMute"] = music ? nlohmann::json(music->mute) : nlohmann::json();
    out["SoundVolume"] = sound ? nlohmann::json(Rounded(sound->volume)) : nlohmann::json();
    out["SoundMute"] = sound ? nlohmann::json(sound->mute) : nlohmann::json();
}

}  // namespace

nlohmann::json SoundDump() {
    nlohmann::json out = nlohmann::json::object();
    AddPlayers(out);
    out["IsSoundOn"] = Contains::IsSoundOn();
    out["IsMusicOn"] = Contains::IsMusicOn();
    // Built as an empty array and object, so a run without effects dumps [] and {} instead of
    // null.
    nlohmann::json played = nlohmann::json::array();
    nlohmann::json counts = nlohmann::json::object();
    for (AudioEnums::SoundId id : SoundManager::PlayedSounds()) {
        const std::string name = AudioEnums::GetSoundName(id);
        played.push_back(name);
        counts[name] = SoundManager::PlayCount(id);
    }
    out["SoundsPlayed"] = played;
    out["SoundPlayCount"] = counts;
    return out;
}
