// The merge game's sound manager: effects by id, one music track at a time behind fades
// on real time, the two switches and what they remember, and the front door.
#include "app/SoundManager.h"

#include <gtest/gtest.h>

#include "SoundTestFixture.h"
#include "app/SoundManagerExtension.h"
#include "foundation/Contains.h"

namespace {

using SoundId = AudioEnums::SoundId;
using MusicId = AudioEnums::MusicId;

// A manager with two music tracks and one effect, on top of the engine, audio and log that
// SoundTest provides. Background_SpeedUp is left unregistered on purpose of the test that asks for
// a track without a clip.
class SoundManagerTest : public SoundTest {
protected:
    // Members are set up in the order they are declared, so the three clips exist before
    // MakeManager runs and can be registered in the body.
    SoundManagerTest() : manager(&MakeManager()) {
        manager->RegisterMusic({MusicId::Background, board});
        manager->RegisterMusic({MusicId::ChallengeBackground, challenge});
        manager->RegisterSound({SoundId::Coins, clink});
    }

    // Looked up through manager on each call, so it follows when a test puts a new manager in its
    // place.
    AudioSource& music() { return *manager->_MusicAudioSource.get(); }
    AudioSource& effects() { return *manager->_SoundAudioSource.get(); }

    // Starts the board track and lets both fades run out.
    void BoardMusicPlaying() {
        manager->PlayMusic(MusicId::Background, true, false);
        // The checks in these tests fit a fade-out and a fade-in of about half a second each; 1.1
        // seconds covers both with a little to spare. A wait of 0.6 covers just one.
        Seconds(1.1f);
        // A failed ASSERT here leaves only this helper, and the test that called it carries on.
        ASSERT_EQ(manager->CurrentMusic(), MusicId::Background);
        ASSERT_FLOAT_EQ(music().volume, 0.6f);
    }

    // Long enough that a track does not run out while a single change is being checked, even when
    // it is not looped.
    AudioClip board = Clip("board", 5.0f);
    AudioClip challenge = Clip("challenge", 5.0f);
    AudioClip clink = Clip("clink", 0.3f);
    // A pointer and not a reference, because the restart test replaces the manager.
    SoundManager* manager;
};

// ---------------------------------------------------------------------------
// Music
// ---------------------------------------------------------------------------

TEST_F(SoundManagerTest, FirstTrackStartsAfterTheFadeOutAndFadesUpToItsLevel) {
    EXPECT_FALSE(music().playOnAwake);
    manager->PlayMusic(MusicId::Background, true, false);
    // Even with nothing playing, the first request waits out the fade-out, so at 0.3 seconds the
    // change is still pending.
    Seconds(0.3f);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_TRUE(manager->IsMusicChangePending());

    // Now 0.6 seconds after the request: the track has started and its volume is on the way up,
    // strictly between 0 and its level.
    Seconds(0.3f);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().clip.name(), "board");
    EXPECT_TRUE(music().loop);
    EXPECT_GT(music().volume, 0.0f);
    EXPECT_LT(music().volume, 0.6f);

    // At 1.1 seconds the fade-in is over. The level for music is 0.6, not 1.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(music().volume, 0.6f);
    EXPECT_EQ(manager->CurrentMusic(), MusicId::Background);
}

TEST_F(SoundManagerTest, RepeatedRequestKeepsTheTrackUnlessReset) {
    struct Case {
        bool reset;
        bool restarts;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.reset ? "with reset" : "without reset");
        BoardMusicPlaying();
        // Each start gets a voice of its own, so a changed id is what tells a restart from a track
        // that ran on.
        const int voice = MainVoice(board).id;
        manager->PlayMusic(MusicId::Background, true, c.reset);

        float quietest = music().volume;
        // Looks at the volume after each frame, because the lowest point of a fade lies in the
        // middle: a check at the end alone would find the volume rising again and miss it.
        for (int frame = 0; frame < 36; ++frame) {
            Frames(1);
            quietest = std::min(quietest, music().volume);
        }
        // Without reset the track runs on untouched; with reset it fades out fully and
        // starts over from its beginning.
        EXPECT_EQ(MainVoice(board).id != voice, c.restarts);
        // Reaching exactly 0 proves that the fade-out was finished before the track began again,
        // not cut short.
        EXPECT_FLOAT_EQ(quietest, c.restarts ? 0.0f : 0.6f);
        if (c.restarts) {
            // The new voice started only when the fade-out ended, part of the way through these
            // frames, so it cannot have got far.
            EXPECT_LT(MainVoice(board).position, 0.2);
        }
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(music().volume, 0.6f);
        EXPECT_EQ(manager->CurrentMusic(), MusicId::Background);
    }
}

TEST_F(SoundManagerTest, AnotherTrackReplacesTheFirstBehindTheFade) {
    BoardMusicPlaying();
    // Asks for no looping, whereas the board track was started with it, so the flag must change
    // along with the clip.
    manager->PlayMusic(MusicId::ChallengeBackground, false, false);
    Seconds(0.3f);
    // Halfway through the fade-out the old clip is still the one playing, only quieter.
    EXPECT_EQ(music().clip.name(), "board");
    EXPECT_LT(music().volume, 0.6f);
    Seconds(0.3f);
    EXPECT_EQ(music().clip.name(), "challenge");
    EXPECT_FALSE(music().loop);
    // An id of 0 means that no voice plays the board clip any more: the two tracks never sound
    // together.
    EXPECT_EQ(MainVoice(board).id, 0);
    Seconds(0.5f);
    EXPECT_EQ(manager->CurrentMusic(), MusicId::ChallengeBackground);
    EXPECT_FLOAT_EQ(music().volume, 0.6f);
}

TEST_F(SoundManagerTest, RequestDuringAFadeOutLandsTheEarlierChangeFirst) {
    BoardMusicPlaying();
    manager->PlayMusic(MusicId::ChallengeBackground, true, false);
    Seconds(0.2f);
    // The challenge track starts at once; asking for it again keeps it.
    manager->PlayMusic(MusicId::ChallengeBackground, true, false);
    // Checked without a frame in between: the second request itself has put the waiting track on.
    // As that track is then the one asked for and no reset is wanted, nothing stays pending.
    EXPECT_EQ(music().clip.name(), "challenge");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FALSE(manager->IsMusicChangePending());
    // Enough for one fade-in but not for another fade-out before it, so a needless second change
    // would show here.
    Seconds(0.6f);
    EXPECT_EQ(manager->CurrentMusic(), MusicId::ChallengeBackground);
    EXPECT_FLOAT_EQ(music().volume, 0.6f);

    // Back to the board in the middle of a fade-out to it: the newest request wins.
    manager->PlayMusic(MusicId::Background, true, false);
    Seconds(0.2f);
    // The waiting change to the board lands first, then the challenge track fades in behind a new
    // fade-out, which is why the full 1.1 seconds are needed.
    manager->PlayMusic(MusicId::ChallengeBackground, true, false);
    Seconds(1.1f);
    EXPECT_EQ(manager->CurrentMusic(), MusicId::ChallengeBackground);
}

TEST_F(SoundManagerTest, UnknownTrackLeavesTheMusicAlone) {
    BoardMusicPlaying();
    // Three ways of having no clip: None, a proper id with nothing registered, and a number
    // outside the enum. Reset is on, so even the request that would restart a track must not touch
    // the music.
    for (MusicId id : {MusicId::None, MusicId::Background_SpeedUp, static_cast<MusicId>(42)}) {
        manager->PlayMusic(id, true, true);
        EXPECT_FALSE(manager->IsMusicChangePending());
    }
    // A fade-out wrongly begun would have run to silence by now.
    Seconds(0.6f);
    EXPECT_EQ(manager->CurrentMusic(), MusicId::Background);
    EXPECT_FLOAT_EQ(music().volume, 0.6f);
}

TEST_F(SoundManagerTest, StoppedTrackStartsAgainWhenAskedForWithoutReset) {
    BoardMusicPlaying();
    manager->StopMusic();
    // Stopping fades as well, so the track still sounds at 0.3 seconds and is gone at 0.6.
    Seconds(0.3f);
    EXPECT_TRUE(music().isPlaying());
    Seconds(0.3f);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(manager->CurrentMusic(), MusicId::None);

    // A request without reset leaves the current track as it is, so this start relies on the stop
    // having set the current track back to None.
    manager->PlayMusic(MusicId::Background, true, false);
    Seconds(1.1f);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(manager->CurrentMusic(), MusicId::Background);
    EXPECT_FLOAT_EQ(music().volume, 0.6f);
}

TEST_F(SoundManagerTest, StopMusicCancelsATrackChangeStillWaiting) {
    manager->PlayMusic(MusicId::Background, true, false);
    Seconds(0.2f);
    manager->StopMusic();
    // Well past the point at which the waiting track would have come on. The count of starts shows
    // that it never sounded, not even briefly.
    Seconds(1.0f);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(Starts(board), 0);
}

// The game pauses by setting the time scale to 0 (panels, the challenge's pause menu);
// the music must still change and settle.
TEST_F(SoundManagerTest, FadesRunOnRealTimeWhileTheGameIsPaused) {
    // With the scale at 0, scaled frame time stands still, so a fade that counted it would never
    // move on and the waiting track would never start.
    Time::SetTimeScale(0.0f);
    manager->PlayMusic(MusicId::Background, true, false);
    Seconds(1.1f);
    EXPECT_EQ(manager->CurrentMusic(), MusicId::Background);
    EXPECT_FLOAT_EQ(music().volume, 0.6f);

    manager->PlayMusic(MusicId::ChallengeBackground, true, false);
    Seconds(1.1f);
    EXPECT_EQ(manager->CurrentMusic(), MusicId::ChallengeBackground);

    manager->SetStateSound(false);
    Seconds(0.6f);
    // The mute comes at the end of the fade, so this also shows that the effects fade got to its
    // end during the pause.
    EXPECT_TRUE(manager->IsSoundOff());
    EXPECT_FLOAT_EQ(effects().volume, 0.0f);
}

// ---------------------------------------------------------------------------
// Effects
// ---------------------------------------------------------------------------

TEST_F(SoundManagerTest, EffectsOverlapOnTheEffectsPlayer) {
    manager->PlaySound(SoundId::Coins);
    Frames(3);
    manager->PlaySound(SoundId::Coins);
    EXPECT_EQ(Starts(clink), 2);
    Frames(1);
    int oneShots = 0;
    // Counts the one-shot voices alive at the same moment. Two of them mean that the second play
    // did not cut off the first, which still has most of its 0.3 seconds to run.
    for (const NullAudio::Voice& voice : audio.Voices()) {
        oneShots += voice.oneShot && audio.ClipName(voice.clip) == "clink" ? 1 : 0;
    }
    EXPECT_EQ(oneShots, 2);
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(SoundManagerTest, InterchangeableClipsAreEachPicked) {
    const AudioClip second = Clip("clank", 0.3f);
    manager->RegisterSound({SoundId::Coins, second});
    // Fewer plays than the backend has voices: none is dropped.
    for (int i = 0; i < 24; ++i) {
        manager->PlaySound(SoundId::Coins);
    }
    // Each play starts exactly one of the two clips, never both and never none.
    EXPECT_EQ(Starts(clink) + Starts(second), 24);
    // An even split would be 12 each; more than 5 leaves room for an uneven choice but not for one
    // that sticks to a single clip.
    EXPECT_GT(Starts(clink), 5);
    EXPECT_GT(Starts(second), 5);
}

TEST_F(SoundManagerTest, RemovingTheLastClipOfAnIdForgetsTheId) {
    const AudioClip second = Clip("clank", 0.3f);
    manager->RegisterSound({SoundId::Coins, second});
    ASSERT_EQ(manager->SoundClipCount(SoundId::Coins), 2);

    // A clip or id never registered changes nothing.
    manager->RemoveSound({SoundId::Coins, Clip("stranger")});
    // A registered clip under an id it does not belong to: the id and the clip both have to match
    // for a row to go.
    manager->RemoveSound({SoundId::Diamonds, clink});
    EXPECT_EQ(manager->SoundClipCount(SoundId::Coins), 2);

    manager->RemoveSound({SoundId::Coins, clink});
    EXPECT_EQ(manager->SoundClipCount(SoundId::Coins), 1);
    // One clip is left, so the choice can only fall on it.
    manager->PlaySound(SoundId::Coins);
    EXPECT_EQ(Starts(second), 1);

    manager->RemoveSound({SoundId::Coins, second});
    EXPECT_EQ(manager->SoundClipCount(SoundId::Coins), 0);
    manager->PlaySound(SoundId::Coins);
    // The total stays at the one earlier start, and the play count below stays at 1 too: a request
    // that finds no clip is not counted as played.
    EXPECT_EQ(Starts(clink) + Starts(second), 1);
    EXPECT_EQ(SoundManager::PlayCount(SoundId::Coins), 1);

    // Music likewise: the board track gone, a request for it plays nothing.
    manager->RemoveMusic({MusicId::Background, board});
    EXPECT_EQ(manager->MusicClipCount(MusicId::Background), 0);
    manager->PlayMusic(MusicId::Background, true, false);
    Seconds(1.1f);
    EXPECT_EQ(Starts(board), 0);
}

// An empty clip, an id above the table and an id below it: none of the three may leave an entry
// behind, and the refused effects must not be recorded as played later on.
TEST_F(SoundManagerTest, RowsWithoutAClipOrAKnownIdAreRefused) {
    manager->RegisterSound({SoundId::Stars, AudioClip()});
    manager->RegisterSound({static_cast<SoundId>(99), clink});
    manager->RegisterMusic({static_cast<MusicId>(-1), board});
    EXPECT_EQ(manager->SoundClipCount(SoundId::Stars), 0);
    EXPECT_EQ(manager->SoundClipCount(static_cast<SoundId>(99)), 0);
    EXPECT_EQ(manager->MusicClipCount(static_cast<MusicId>(-1)), 0);
    // Find gives an empty text when no line matches. One warning has to speak of the missing clip,
    // the other to contain the id 99, so that the faulty row can be found from the log.
    EXPECT_NE(log.Find(LogLevel::Warning, {"[Sound Manager]", "without a clip"}), "");
    EXPECT_NE(log.Find(LogLevel::Warning, {"[Sound Manager]", "99"}), "");

    manager->PlaySound(SoundId::Stars);
    manager->PlaySound(static_cast<SoundId>(99));
    EXPECT_TRUE(SoundManager::PlayedSounds().empty());
}

// ---------------------------------------------------------------------------
// Switches
// ---------------------------------------------------------------------------

TEST_F(SoundManagerTest, SoundOffFadesOutThenMutesAndOnUnmutesAtOnce) {
    manager->PlaySound(SoundId::Coins);
    manager->SetStateSound(false);
    // Halfway down. The wide limits of 0.2 and 0.8 check that a fade is under way without fixing
    // the shape of its curve, and the sound does not count as off until the fade is done.
    Seconds(0.25f);
    EXPECT_FALSE(manager->IsSoundOff());
    EXPECT_GT(effects().volume, 0.2f);
    EXPECT_LT(effects().volume, 0.8f);
    Seconds(0.3f);
    EXPECT_TRUE(manager->IsSoundOff());
    EXPECT_FLOAT_EQ(effects().volume, 0.0f);

    // The mute has to go before the fade-up starts, otherwise the rising volume would not be
    // heard.
    manager->SetStateSound(true);
    EXPECT_FALSE(manager->IsSoundOff());
    Seconds(0.25f);
    EXPECT_GT(effects().volume, 0.2f);
    EXPECT_LT(effects().volume, 0.8f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(effects().volume, 1.0f);
}

TEST_F(SoundManagerTest, SwitchingBackOnBeforeTheFadeEndsNeverMutes) {
    for (bool anim : {true, false}) {
        SCOPED_TRACE(anim ? "animated" : "at once");
        manager->DisableSound(true);
        Seconds(0.2f);
        manager->EnableSound(anim);
        // Runs past the moment when the cancelled fade-out would have ended. If its closing mute
        // were still waiting, it would strike here, after the sound is back on.
        Seconds(0.6f);
        EXPECT_FALSE(manager->IsSoundOff());
        // Also the starting point of the second round, which needs the full volume again.
        EXPECT_FLOAT_EQ(effects().volume, 1.0f);
    }
}

TEST_F(SoundManagerTest, MusicOffMutesTheTrackAndItPlaysOnSilently) {
    BoardMusicPlaying();
    manager->SetStateMusic(false);
    Seconds(0.6f);
    // Muted but still playing: the track keeps its place, so switching on again needs no new
    // start. The effects, checked below, have a switch of their own.
    EXPECT_TRUE(music().mute);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FALSE(manager->IsSoundOff());

    manager->SetStateMusic(true);
    EXPECT_FALSE(music().mute);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(music().volume, 0.6f);
}

TEST_F(SoundManagerTest, TrackChangeWaitingForItsFadeSurvivesTheMusicSwitch) {
    BoardMusicPlaying();
    manager->PlayMusic(MusicId::ChallengeBackground, true, false);
    Seconds(0.2f);
    // Falls into the fade-out, with the change of track still pending. The switch takes over the
    // volume but must not drop the change.
    manager->SetStateMusic(false);
    Seconds(0.6f);
    // The new track is on although it cannot be heard, so that switching on brings back the right
    // one.
    EXPECT_EQ(music().clip.name(), "challenge");
    EXPECT_TRUE(music().mute);

    manager->SetStateMusic(true);
    // One fade is enough here, because the track was already changed while muted.
    Seconds(0.6f);
    EXPECT_EQ(manager->CurrentMusic(), MusicId::ChallengeBackground);
    EXPECT_FLOAT_EQ(music().volume, 0.6f);
}

// The settings panel stores the switch and tells the manager; the manager of the next start
// must come up the way the player left it, silent from its very first effect.
TEST_F(SoundManagerTest, SwitchesAreRememberedAcrossARestart) {
    struct Case {
        bool soundOn;
        bool musicOn;
    };
    // All four combinations, so that one switch stored or restored in place of the other is
    // noticed.
    for (const Case& c :
         {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.soundOn << ", music " << c.musicOn);
        Contains::SetIsSoundOn(c.soundOn);
        SoundManagerExtension::SetStateSound(c.soundOn);
        Contains::SetIsMusicOn(c.musicOn);
        SoundManagerExtension::SetStateMusic(c.musicOn);

        Restart();
        // The default of -1 is neither on nor off, so a value that was never stored fails the
        // check instead of passing as off.
        EXPECT_EQ(prefs.GetInt("IsSoundOn", -1), c.soundOn ? 1 : 0);
        EXPECT_EQ(prefs.GetInt("IsMusicOn", -1), c.musicOn ? 1 : 0);
        SoundManager& next = MakeManager();
        AudioSource& nextEffects = *next._SoundAudioSource.get();
        AudioSource& nextMusic = *next._MusicAudioSource.get();
        // Read before a single frame has passed: the stored state must be in place from the start
        // and not be reached through a fade.
        EXPECT_EQ(next.IsSoundOff(), !c.soundOn);
        EXPECT_FLOAT_EQ(nextEffects.volume, c.soundOn ? 1.0f : 0.0f);
        EXPECT_EQ(nextMusic.mute, !c.musicOn);

        // The new manager has no tracks yet, and the fixture's constructor served only the first
        // one.
        next.RegisterMusic({MusicId::Background, board});
        next.PlayMusic(MusicId::Background, true, false);
        Seconds(1.1f);
        // With the music off the track must still become the current one, only muted.
        EXPECT_EQ(next.CurrentMusic(), MusicId::Background);
        EXPECT_EQ(nextMusic.mute, !c.musicOn);
        // The earlier manager went with the restart, so the pointer has to move to the new one
        // before a helper or the next round uses it.
        manager = &next;
    }
}

// ---------------------------------------------------------------------------
// The front door
// ---------------------------------------------------------------------------

TEST_F(SoundManagerTest, FrontDoorForwardsAndLogs) {
    // The front door takes the calling component as its first argument; here the manager itself
    // stands in as the caller.
    SoundManagerExtension::PlayAudioSound(*manager, SoundId::Coins);
    EXPECT_EQ(Starts(clink), 1);
    EXPECT_NE(log.Find(LogLevel::Info, {"[Sound Manager] Play the sound of game ... "}), "");

    SoundManagerExtension::PlayAudioMusic(*manager, MusicId::Background, true, false);
    EXPECT_NE(log.Find(LogLevel::Info, {"[Sound Manager] Play The Music of Game ... "}), "");
    Seconds(1.1f);
    EXPECT_EQ(manager->CurrentMusic(), MusicId::Background);
}

// Uses the base fixture directly and never calls MakeManager, so there is no manager for the front
// door to find.
TEST_F(SoundTest, FrontDoorWithoutAManagerOnlyLogs) {
    GameObject& caller = engine->CreateObject("Button");
    // Any component will do as the caller.
    Component& component = *caller.AddComponent<SoundRegister>();
    SoundManagerExtension::PlayAudioSound(component, AudioEnums::SoundId::Coins);
    SoundManagerExtension::PlayAudioMusic(component, AudioEnums::MusicId::Background, true, true);
    SoundManagerExtension::SetStateSound(false);
    SoundManagerExtension::SetStateMusic(false);
    int missing = 0;
    // Counts whole lines that match exactly. Two plays and two switches make four calls, and each
    // has to log the line once.
    for (const auto& [level, line] : log.Lines()) {
        missing += line == "[Sound Manager] Sound Manager is null ... " ? 1 : 0;
    }
    EXPECT_EQ(missing, 4);
    EXPECT_TRUE(audio.Voices().empty());
    // A request without a manager is not entered in the list of played sounds either.
    EXPECT_TRUE(SoundManager::PlayedSounds().empty());
}

TEST_F(SoundTest, SecondManagerInTheSceneGivesWay) {
    SoundManager& first = MakeManager();
    engine->CreateObject("Another").AddComponent<SoundManager>();
    // The extra manager is looked for only after a frame, which gives its removal time to take
    // effect.
    Frames(1);
    // The earlier manager stays the instance, so sounds and tracks registered with it are not lost
    // to a newcomer.
    EXPECT_EQ(SoundManager::Instance(), &first);
    EXPECT_EQ(engine->FindObjectsOfType<SoundManager>().size(), 1u);
}

}  // namespace
