// The SDL_mixer backend on SDL's dummy driver: it must open without a sound card, keep the
// mixer channels in line with its books, and fall back to silence rather than fail.
#include "platform/audio/MixerAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "../platform/LogCapture.h"
#include "engine/audio/Synth.h"

namespace {

// Plays generated beeps through MixerAudio and compares two views of the same sound: the backend's
// books (IsPlaying, OneShotsPlaying) and the real SDL_mixer channels (BusyChannels, Mix_Volume,
// Mix_Paused). The tests move the books on by calling Advance, without waiting for real time to
// pass. The audio device is shared by the whole process, so each test builds its mixer locally and
// closes it on leaving. The later tests cover a driver that fails to open and a second mixer that
// finds the device taken.
class MixerAudioTest : public ::testing::Test {
protected:
    // The last argument 0 keeps a driver already set in the environment. This must run before a
    // mixer opens, which is why the mixers are locals of the tests: fixture members would be built
    // before SetUp.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    static AudioClipId MakeBeep(IAudio& audio, float seconds) {
        Synth synth(seconds);
        synth.Add(Tone(Waveform::Square, 880.0f, seconds, 0.4f), 0.0f);
        const auto pcm = synth.ToPcm16();
        // The rate comes from the synth itself, so the clip length matches the seconds asked for.
        // The id is valid only for the backend passed in.
        return audio.CreateClip("beep", std::span<const std::int16_t>(pcm), 1, synth.sampleRate());
    }

    static int Count(const LogCapture& log, LogLevel level) {
        int n = 0;
        for (const auto& [lineLevel, line] : log.Lines()) {
            n += lineLevel == level ? 1 : 0;
        }
        return n;
    }
};

TEST_F(MixerAudioTest, OpensOnTheDummyDriverAndMirrorsVoicesOntoChannels) {
    // Declared before the mixer so that it also catches what is logged while the device opens.
    LogCapture log;
    MixerAudio audio;
    ASSERT_TRUE(audio.PlaysSound());
    EXPECT_EQ(audio.DriverName(), "dummy");
    EXPECT_EQ(Count(log, LogLevel::Warning), 0);

    const AudioClipId beep = MakeBeep(audio, 0.2f);
    ASSERT_NE(beep, 0);
    EXPECT_NEAR(audio.ClipLength(beep), 0.2, 1e-3);

    const AudioSourceId source = audio.CreateSource();
    // Looping applies to the main clip only, so of the two voices started below just the one-shot
    // will run out.
    audio.SetLoop(source, true);
    ASSERT_TRUE(audio.Play(source, beep));
    ASSERT_TRUE(audio.PlayOneShot(source, beep, 1.0f));
    EXPECT_EQ(audio.BusyChannels(), 2);

    // The books decide when the one-shot is over; its channel is freed with it.
    audio.Advance(0.25);
    // The step of 0.25 s is longer than the 0.2 s beep: the main clip wraps round while the
    // one-shot ends.
    EXPECT_TRUE(audio.IsPlaying(source));
    EXPECT_EQ(audio.OneShotsPlaying(source), 0);
    EXPECT_EQ(audio.BusyChannels(), 1);

    audio.Stop(source);
    EXPECT_EQ(audio.BusyChannels(), 0);
}

TEST_F(MixerAudioTest, VolumeMuteMasterAndPauseReachTheChannel) {
    MixerAudio audio;
    ASSERT_TRUE(audio.PlaysSound());
    const AudioClipId beep = MakeBeep(audio, 1.0f);
    const AudioSourceId source = audio.CreateSource();
    audio.Play(source, beep);
    // The first voice takes the first channel.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);

    audio.SetVolume(source, 0.5f);
    // A volume of -1 asks SDL_mixer for the channel's volume without changing it. MIX_MAX_VOLUME
    // is 128, so half volume reads 64.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    audio.SetMute(source, true);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    audio.SetMute(source, false);
    audio.SetMasterEnabled(false);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    audio.SetMasterEnabled(true);
    // Coming back to half shows that neither mute nor the master switch overwrote the source's own
    // volume.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);

    audio.Pause(source);
    EXPECT_EQ(Mix_Paused(0), 1);
    audio.UnPause(source);
    EXPECT_EQ(Mix_Paused(0), 0);
}

TEST_F(MixerAudioTest, DestroyingAPlayingClipHaltsItFirst) {
    MixerAudio audio;
    ASSERT_TRUE(audio.PlaysSound());
    const AudioClipId beep = MakeBeep(audio, 1.0f);
    const AudioSourceId source = audio.CreateSource();
    audio.PlayOneShot(source, beep, 1.0f);
    audio.DestroyClip(beep);
    // The channel and the entry in the books must go together, or one of them would still refer to
    // a clip that no longer exists.
    EXPECT_EQ(audio.BusyChannels(), 0);
    EXPECT_EQ(audio.OneShotsPlaying(source), 0);
}

TEST_F(MixerAudioTest, FallsBackToTheDummyDriverWhenTheChosenOneFails) {
    LogCapture log;
    MixerAudio::Options options;
    options.driver = "no-such-driver";
    MixerAudio audio(options);
    EXPECT_TRUE(audio.PlaysSound());
    EXPECT_EQ(audio.DriverName(), "dummy");
    // Logged as information and not as a warning, because the fallback did open a device.
    EXPECT_NE(log.Find(LogLevel::Info, {"[Audio]", "trying the dummy driver"}), "");
    EXPECT_EQ(Count(log, LogLevel::Warning), 0);
}

TEST_F(MixerAudioTest, WithoutAnyDeviceItWarnsOnceAndKeepsTheBooksSilently) {
    LogCapture log;
    MixerAudio::Options options;
    options.driver = "no-such-driver";
    // With the fallback off, the failed driver is final and the backend runs on its books alone.
    options.allowDummyFallback = false;
    MixerAudio audio(options);
    EXPECT_FALSE(audio.PlaysSound());
    EXPECT_EQ(audio.DriverName(), "");
    EXPECT_EQ(Count(log, LogLevel::Warning), 1);
    EXPECT_NE(log.Find(LogLevel::Warning, {"[Audio] No sound device"}), "");

    const AudioClipId beep = MakeBeep(audio, 0.1f);
    // Clips still get real ids without a device, so callers need no special case for silence.
    ASSERT_NE(beep, 0);
    const AudioSourceId source = audio.CreateSource();
    EXPECT_TRUE(audio.Play(source, beep));
    EXPECT_TRUE(audio.IsPlaying(source));
    // The books end the 0.1 s clip by Advance alone, with no channel behind it.
    audio.Advance(0.2);
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_EQ(audio.BusyChannels(), 0);
}

TEST_F(MixerAudioTest, ASecondMixerStaysSilentWhileTheFirstHoldsTheDevice) {
    MixerAudio first;
    ASSERT_TRUE(first.PlaysSound());
    {
        // The inner scope destroys the second mixer before the first is used again.
        LogCapture log;
        MixerAudio second;
        EXPECT_FALSE(second.PlaysSound());
        EXPECT_NE(log.Find(LogLevel::Warning, {"[Audio]", "already in use"}), "");
    }
    // The second one closing must not close the first one's device.
    const AudioClipId beep = MakeBeep(first, 0.5f);
    first.PlayOneShot(first.CreateSource(), beep, 1.0f);
    // A busy channel after the second mixer has closed shows that the first still has its device.
    EXPECT_EQ(first.BusyChannels(), 1);
}

}  // namespace
