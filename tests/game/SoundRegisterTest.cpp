// Designer clip lists handed to the sound manager, the dump's sound section, and the
// standalone clip player.
#include "app/SoundRegister.h"

#include <gtest/gtest.h>

#include "SoundTestFixture.h"
#include "app/AudioManager.h"
#include "app/SoundDump.h"
#include "art/SoundLibrary.h"
#include "foundation/Contains.h"

namespace {

using SoundId = AudioEnums::SoundId;
using MusicId = AudioEnums::MusicId;

// Each test gets fresh clips and a helper that builds a register the way a scene would, so the
// tests differ only in the lists they pass, in whether a manager exists beforehand and in what is
// switched off afterwards.
class SoundRegisterTest : public SoundTest {
protected:
    // Filled while its object is inactive, then switched on, as a scene builder does.
    SoundRegister& MakeRegister(std::vector<SoundProperties> sounds,
                                std::vector<MusicProperties> music, bool clear) {
        GameObject& holder = engine->CreateObject("SoundRegister");
        // Registration happens when the component is enabled, so both lists have to be complete
        // before the switch-on below. On an active object the component would be enabled while its
        // lists were still empty.
        holder.SetActive(false);
        SoundRegister& reg = *holder.AddComponent<SoundRegister>();
        reg.soundItems = std::move(sounds);
        reg.musicItems = std::move(music);
        reg.IsAutomaticClear = clear;
        holder.SetActive(true);
        return reg;
    }

    // At 1000 samples per second, 0.3 s gives 300 silent frames for both short clips. Their
    // samples are therefore identical and only the names keep them apart, so two clips of equal
    // length must not share a name.
    AudioClip clink = Clip("clink", 0.3f);
    AudioClip sparkle = Clip("sparkle", 0.3f);
    AudioClip board = Clip("board", 5.0f);
};

// Runs the same register twice against one manager, once with the clear flag and once without.
// Deactivating the whole object is what triggers the clearing, so the count falls from 1 to 0 in
// the first pass and stays at 1 in the second.
TEST_F(SoundRegisterTest, RegistersWhenEnabledAndClearsWhenDisabledIfAsked) {
    SoundManager& manager = MakeManager();
    for (bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "automatic clear" : "kept");
        SoundRegister& reg = MakeRegister({{SoundId::Coins, clink}, {SoundId::Diamonds, sparkle}},
                                          {{MusicId::Background, board}}, clear);
        EXPECT_EQ(manager.SoundClipCount(SoundId::Coins), 1);
        EXPECT_EQ(manager.SoundClipCount(SoundId::Diamonds), 1);
        EXPECT_EQ(manager.MusicClipCount(MusicId::Background), 1);

        reg.gameObject().SetActive(false);
        EXPECT_EQ(manager.SoundClipCount(SoundId::Coins), clear ? 0 : 1);
        EXPECT_EQ(manager.MusicClipCount(MusicId::Background), clear ? 0 : 1);
        engine->Destroy(reg.gameObject());
        Frames(1);
        // The kept pass leaves its clips in the manager, so they are taken out by hand to let a
        // further pass start from zero. After the clearing pass the same calls run for clips that
        // are already gone, and must do no harm.
        manager.RemoveSound({SoundId::Coins, clink});
        manager.RemoveSound({SoundId::Diamonds, sparkle});
        manager.RemoveMusic({MusicId::Background, board});
    }
}

// The manager counts entries, not distinct clips: 1 + 1 gives 2 for the same clip under the same
// id. Disabling one register must take away a single entry, 2 - 1 = 1, or the other register's
// sound would fall silent.
TEST_F(SoundRegisterTest, TwoRegistersSharingAClipEachKeepTheirOwnCopy) {
    SoundManager& manager = MakeManager();
    SoundRegister& first = MakeRegister({{SoundId::Coins, clink}}, {}, true);
    MakeRegister({{SoundId::Coins, clink}}, {}, true);
    EXPECT_EQ(manager.SoundClipCount(SoundId::Coins), 2);
    // Here only the component is disabled and its object stays active, whereas the earlier test
    // deactivates the object. Both ways have to clear.
    first.SetEnabled(false);
    EXPECT_EQ(manager.SoundClipCount(SoundId::Coins), 1);
    manager.PlaySound(SoundId::Coins);
    EXPECT_EQ(Starts(clink), 1);
}

TEST_F(SoundRegisterTest, FindsAManagerWhoseCreationHasNotRunYet) {
    // A scene switched on at once: the register sits before the manager, so it is enabled
    // before the manager's creation step has run, and must still hand its clips over.
    GameObject& scene = engine->CreateObject("Scene");
    scene.SetActive(false);
    GameObject& clips = engine->CreateObject("SoundRegister", &scene.transform());
    SoundRegister& reg = *clips.AddComponent<SoundRegister>();
    reg.soundItems = {{SoundId::Coins, clink}};
    GameObject& holder = engine->CreateObject("SoundManager", &scene.transform());
    SoundManager& manager = *holder.AddComponent<SoundManager>();
    scene.SetActive(true);

    // The register's early lookup must settle on this manager and not on another one. A count of
    // exactly 1 also shows that the clips were not added a second time when the manager's own
    // creation step ran.
    EXPECT_EQ(SoundManager::Instance(), &manager);
    EXPECT_EQ(manager.SoundClipCount(SoundId::Coins), 1);
    manager.PlaySound(SoundId::Coins);
    EXPECT_EQ(Starts(clink), 1);
}

TEST_F(SoundRegisterTest, WithoutAManagerItWarnsAndKeepsNothing) {
    MakeRegister({{SoundId::Coins, clink}}, {}, true);
    // Find gives an empty text when no entry holds all the given parts, so a non-empty result
    // means the warning was logged.
    EXPECT_NE(log.Find(LogLevel::Warning, {"[Sound Manager]", "SoundRegister"}), "");
}

TEST_F(SoundRegisterTest, TheLibraryFillsEveryId) {
    SoundManager& manager = MakeManager();
    MakeRegister(SoundLibrary::SoundItems(), SoundLibrary::MusicItems(), true);
    // Value 0 is left out, and None is checked separately below. A count of exactly 1 catches an
    // id without a clip as well as an id listed twice, and the streamed index tells which one
    // failed.
    for (int i = 1; i < AudioEnums::SoundCount; ++i) {
        EXPECT_EQ(manager.SoundClipCount(static_cast<SoundId>(i)), 1) << i;
    }
    for (int i = 1; i < AudioEnums::MusicCount; ++i) {
        EXPECT_EQ(manager.MusicClipCount(static_cast<MusicId>(i)), 1) << i;
    }
    EXPECT_EQ(manager.SoundClipCount(SoundId::None), 0);
}

// ---------------------------------------------------------------------------
// The dump
// ---------------------------------------------------------------------------

TEST_F(SoundRegisterTest, DumpTellsWhatPlaysAndWhatWasHeard) {
    // The dump has to work without a manager. Its volume is then null and not 0, so a reader can
    // tell a missing manager from a silent one. The empty play list relies on the fixture clearing
    // the log, which outlives the engine.
    nlohmann::json empty = SoundDump();
    EXPECT_EQ(empty["SoundManager"], false);
    EXPECT_EQ(empty["Music"], "None");
    EXPECT_TRUE(empty["MusicVolume"].is_null());
    EXPECT_EQ(empty["SoundsPlayed"], nlohmann::json::array());

    SoundManager& manager = MakeManager();
    MakeRegister({{SoundId::Coins, clink}, {SoundId::Diamonds, sparkle}},
                 {{MusicId::Background, board}}, true);
    manager.PlaySound(SoundId::Diamonds);
    manager.PlaySound(SoundId::Coins);
    manager.PlaySound(SoundId::Diamonds);
    manager.PlaySound(SoundId::Stars);  // no clip: not heard
    manager.PlayMusic(MusicId::Background, true, false);
    // Only sound is switched off, both as the player's setting and in the manager. The music
    // fields below must stay on, which shows that the two switches do not affect each other.
    Contains::SetIsSoundOn(false);
    manager.SetStateSound(false);
    // This runs 66 frames: long enough for the 0.3 s sounds to end, so the list below must include
    // finished plays, and short enough for the 5 s music to be still running.
    Seconds(1.1f);

    const nlohmann::json dump = SoundDump();
    EXPECT_EQ(dump["SoundManager"], true);
    EXPECT_EQ(dump["Music"], "Background");
    EXPECT_EQ(dump["MusicClip"], "board");
    EXPECT_EQ(dump["MusicPlaying"], true);
    EXPECT_EQ(dump["MusicLoop"], true);
    // The comparison is exact in double precision. A value widened straight from the float 0.6f,
    // about 0.60000002, would fail, so the dump must deliver a clean 0.6.
    EXPECT_EQ(dump["MusicVolume"], 0.6);
    EXPECT_EQ(dump["MusicMute"], false);
    EXPECT_EQ(dump["SoundVolume"], 0.0);
    EXPECT_EQ(dump["SoundMute"], true);
    EXPECT_EQ(dump["IsSoundOn"], false);
    EXPECT_EQ(dump["IsMusicOn"], true);
    // Names are listed once, in order of first play: Diamonds, Coins, Diamonds gives two entries,
    // and the repeat shows only in the count of 2.
    EXPECT_EQ(dump["SoundsPlayed"], nlohmann::json::parse(R"(["Diamonds", "Coins"])"));
    EXPECT_EQ(dump["SoundPlayCount"], nlohmann::json::parse(R"({"Diamonds": 2, "Coins": 1})"));

    // The log belongs to the run, not to one scene's manager.
    Restart();
    EXPECT_EQ(SoundDump()["SoundsPlayed"].size(), 2u);
    EXPECT_EQ(SoundDump()["SoundManager"], false);
}

// ---------------------------------------------------------------------------
// The standalone clip player
// ---------------------------------------------------------------------------

TEST_F(SoundRegisterTest, AudioManagerPlaysItsClipsAndTheFirstOneStays) {
    GameObject& holder = engine->CreateObject("AudioManager");
    // As with the registers, the clips are filled in before the switch-on, which makes the player
    // the shared instance and moves its object to the persistent scene.
    holder.SetActive(false);
    AudioManager& player = *holder.AddComponent<AudioManager>();
    for (int i = 0; i < AudioManager::SfxCount; ++i) {
        player.sfxClips[static_cast<size_t>(i)] =
            SoundLibrary::Praise(static_cast<AudioManager::SFX_ENUM>(i));
    }
    player.musicClip = board;
    holder.SetActive(true);
    EXPECT_EQ(AudioManager::Instance(), &player);
    EXPECT_EQ(holder.sceneHandle(), Engine::PersistentSceneHandle);

    // A later player neither replaces the first as the instance nor moves to the persistent scene,
    // but it remains usable through its own reference, as the call on it below shows.
    AudioManager& second = *engine->CreateObject("Another").AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance(), &player);
    EXPECT_NE(second.gameObject().sceneHandle(), Engine::PersistentSceneHandle);

    player.PlayClip(AudioManager::SFX_ENUM::SFX_BINGO);
    EXPECT_EQ(Starts(player.sfxClips[6]), 1);
    // Two different failures, both answered with a warning: 7 lies beyond the last praise, and the
    // second player was never given clips, so its slot 1 is empty.
    player.PlayClip(static_cast<AudioManager::SFX_ENUM>(7));
    second.PlayClip(AudioManager::SFX_ENUM::SFX_GOOD);
    EXPECT_NE(log.Find(LogLevel::Warning, {"[Audio Manager]", "7"}), "");
    EXPECT_NE(log.Find(LogLevel::Warning, {"[Audio Manager]", "1 is empty"}), "");

    // The mute flag is looked at when music is asked to start, so PlayMusic is called again once
    // the flag is cleared.
    player.isMuted = true;
    player.PlayMusic();
    EXPECT_FALSE(player.musicSource->isPlaying());
    player.isMuted = false;
    player.PlayMusic();
    EXPECT_TRUE(player.musicSource->isPlaying());
    EXPECT_TRUE(player.musicSource->loop);
    player.StopMusic();
    EXPECT_FALSE(player.musicSource->isPlaying());
}

}  // namespace
