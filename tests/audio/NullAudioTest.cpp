// The silent backend's books: what plays, how loud, and when it ends.
#include "platform/audio/NullAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "../platform/LogCapture.h"

namespace {

// Checks the bookkeeping of NullAudio without any engine or sound device. Clips and sources are
// handed out as ids, Play and PlayOneShot turn them into voices, and time moves only when a test
// calls Advance, so the expected positions can be worked out by hand. Each source has at most one
// main clip, which may loop, and can have several one-shots on top. The tests read the result
// through queries on the source or through the Voices list, and also cover the voice limit, broken
// volumes and unknown ids.
constexpr int kRate = 1000;

class NullAudioTest : public ::testing::Test {
protected:
    // A silent mono clip of `seconds`.
    AudioClipId MakeClip(const char* name, double seconds) {
        // Rounds instead of cutting off, so a product just under a whole number does not lose a
        // sample. At rate 1000, 0.1 s becomes 100 samples.
        std::vector<std::int16_t> pcm(static_cast<size_t>(std::lround(seconds * kRate)), 0);
        return audio.CreateClip(name, std::span<const std::int16_t>(pcm), 1, kRate);
    }

    // Comes first so that it already records when the backend is built.
    LogCapture log;
    NullAudio audio;
    // Created from the backend above, so it must stay declared after it.
    AudioSourceId source = audio.CreateSource();
};

TEST_F(NullAudioTest, ClipsRejectSamplesThatCannotMakeOne) {
    struct Case {
        const char* what;
        size_t samples;
        int channels;
        int rate;
    };
    // Each row breaks one rule only. For example, 300 samples divide evenly by three channels, so
    // the channel count alone is at fault, while 301 samples leave a stereo frame incomplete.
    const Case cases[] = {
        {"no samples", 0, 1, kRate},       {"three channels", 300, 3, kRate},
        {"zero channels", 300, 0, kRate},  {"zero rate", 300, 1, 0},
        {"negative rate", 300, 1, -44100}, {"half a stereo frame", 301, 2, kRate},
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> pcm(c.samples, 100);
        // The case text doubles as the clip name, which lets the log check below tell the error of
        // this row from those of earlier rows.
        EXPECT_EQ(audio.CreateClip(c.what, std::span<const std::int16_t>(pcm), c.channels, c.rate),
                  0)
            << c.what;
        EXPECT_NE(log.Find(LogLevel::Error, {"[Audio]", c.what}), "") << c.what;
    }
}

TEST_F(NullAudioTest, ClipLengthCountsFramesNotSamples) {
    std::vector<std::int16_t> stereo(2 * 500, 0);
    const AudioClipId clip =
        audio.CreateClip("stereo", std::span<const std::int16_t>(stereo), 2, kRate);
    ASSERT_NE(clip, 0);
    // 1000 samples over two channels are 500 frames, and at rate 1000 that is 0.5 s. Counting
    // samples would give 1 s.
    EXPECT_DOUBLE_EQ(audio.ClipLength(clip), 0.5);
    EXPECT_EQ(audio.ClipName(clip), "stereo");

    const std::vector<float> mono(250, 0.25f);
    const AudioClipId fromFloat = audio.CreateClip("float", std::span<const float>(mono), 1, kRate);
    EXPECT_DOUBLE_EQ(audio.ClipLength(fromFloat), 0.25);
    // An unknown id has length zero and is not an error.
    EXPECT_DOUBLE_EQ(audio.ClipLength(12345), 0.0);
}

TEST_F(NullAudioTest, MainClipEndsAfterItsLengthUnlessLooping) {
    const AudioClipId clip = MakeClip("hum", 0.5);
    ASSERT_TRUE(audio.Play(source, clip));
    audio.Advance(0.3);
    EXPECT_TRUE(audio.IsPlaying(source));
    EXPECT_NEAR(audio.PlaybackPosition(source), 0.3, 1e-9);
    // The total of 0.55 s passes the end at 0.5 s. An ended clip reports position 0, not its
    // length.
    audio.Advance(0.25);
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_DOUBLE_EQ(audio.PlaybackPosition(source), 0.0);

    audio.SetLoop(source, true);
    audio.Play(source, clip);
    // A single step may cover several rounds: 1.25 s is two rounds of 0.5 s plus 0.25 s.
    audio.Advance(1.25);
    EXPECT_TRUE(audio.IsPlaying(source));
    EXPECT_NEAR(audio.PlaybackPosition(source), 0.25, 1e-9);

    // Switching looping off lets the current round finish, then it ends.
    audio.SetLoop(source, false);
    audio.Advance(0.2);
    // 0.25 plus 0.2 is 0.45 s, still inside the round; the next 0.1 s crosses its end.
    EXPECT_TRUE(audio.IsPlaying(source));
    audio.Advance(0.1);
    EXPECT_FALSE(audio.IsPlaying(source));
}

TEST_F(NullAudioTest, PlayRestartsFromTheBeginningAndReplacesTheMainClip) {
    const AudioClipId first = MakeClip("first", 1.0);
    const AudioClipId second = MakeClip("second", 1.0);
    audio.Play(source, first);
    audio.Advance(0.6);
    audio.Play(source, second);
    const auto voices = audio.Voices();
    // The first clip's voice is gone, not left running beside the new one.
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, second);
    EXPECT_DOUBLE_EQ(voices[0].position, 0.0);
    // StartCount records starts, so it keeps its value after the clip has been replaced.
    EXPECT_EQ(audio.StartCount(first), 1);
    EXPECT_EQ(audio.StartCount(second), 1);
}

TEST_F(NullAudioTest, OneShotsOverlapAndEachEndsAfterItsOwnLength) {
    const AudioClipId blip = MakeClip("blip", 0.1);
    const AudioClipId longer = MakeClip("longer", 0.3);
    EXPECT_TRUE(audio.PlayOneShot(source, blip, 1.0f));
    EXPECT_TRUE(audio.PlayOneShot(source, blip, 1.0f));
    // Staggers the starts, so that the longer one-shot is 0.05 s behind the blips.
    audio.Advance(0.05);
    EXPECT_TRUE(audio.PlayOneShot(source, longer, 0.5f));
    EXPECT_EQ(audio.OneShotsPlaying(source), 3);
    // One-shots are not the source's main clip.
    EXPECT_FALSE(audio.IsPlaying(source));

    audio.Advance(0.06);  // the two blips are over
    // The blips have reached 0.11 s of their 0.1 s, the longer clip only 0.06 s of 0.3 s.
    EXPECT_EQ(audio.OneShotsPlaying(source), 1);
    EXPECT_TRUE(audio.IsClipPlaying(longer));
    EXPECT_FALSE(audio.IsClipPlaying(blip));
    // Brings the longer clip to 0.31 s, just past its end.
    audio.Advance(0.25);
    EXPECT_EQ(audio.OneShotsPlaying(source), 0);
    EXPECT_EQ(audio.StartCount(blip), 2);
}

TEST_F(NullAudioTest, OneShotsNeverLoop) {
    const AudioClipId blip = MakeClip("blip", 0.1);
    // The loop flag belongs to the source, but only its main clip obeys it.
    audio.SetLoop(source, true);
    audio.PlayOneShot(source, blip, 1.0f);
    audio.Advance(0.2);
    EXPECT_EQ(audio.OneShotsPlaying(source), 0);
}

TEST_F(NullAudioTest, FullVoiceBudgetDropsOneShotsButMakesRoomForAMainClip) {
    // A budget of two voices is small enough to fill by hand. Ids belong to the backend that made
    // them, so this one needs its own source and clip.
    NullAudio small(2);
    const AudioSourceId s = small.CreateSource();
    std::vector<std::int16_t> pcm(100, 0);
    const AudioClipId clip = small.CreateClip("c", std::span<const std::int16_t>(pcm), 1, kRate);
    EXPECT_TRUE(small.PlayOneShot(s, clip, 1.0f));
    EXPECT_TRUE(small.PlayOneShot(s, clip, 1.0f));
    // Both voices are taken, and one-shots do not push each other out. The second refusal is there
    // to show that the warning is not repeated.
    EXPECT_FALSE(small.PlayOneShot(s, clip, 1.0f));
    EXPECT_FALSE(small.PlayOneShot(s, clip, 1.0f));
    int warnings = 0;
    for (const auto& [level, line] : log.Lines()) {
        warnings += level == LogLevel::Warning ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1) << "a burst of dropped effects logs once";

    // Voices lists the oldest first. Its id is noted now because the next Play removes it.
    const int oldest = small.Voices().front().id;
    EXPECT_TRUE(small.Play(s, clip));
    EXPECT_TRUE(small.IsPlaying(s));
    // The main clip took the place of one one-shot, so the two voices are now one of each kind.
    EXPECT_EQ(small.OneShotsPlaying(s), 1);
    EXPECT_NE(small.Voices().front().id, oldest) << "the oldest one-shot gave way";

    // With every voice held by main clips, Play is refused instead of cutting music.
    const AudioSourceId other = small.CreateSource();
    // Pushes out the last one-shot, which leaves both voices held by main clips.
    EXPECT_TRUE(small.Play(other, clip));
    const AudioSourceId third = small.CreateSource();
    EXPECT_FALSE(small.Play(third, clip));
    EXPECT_TRUE(small.IsPlaying(s));
    EXPECT_TRUE(small.IsPlaying(other));
}

TEST_F(NullAudioTest, StopEndsEverythingOnTheSourceOnly) {
    const AudioClipId clip = MakeClip("c", 1.0);
    const AudioSourceId other = audio.CreateSource();
    audio.Play(source, clip);
    audio.PlayOneShot(source, clip, 1.0f);
    audio.PlayOneShot(other, clip, 1.0f);
    // Stop ends the main clip and the one-shots of this source; the same clip on the other source
    // goes on.
    audio.Stop(source);
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_EQ(audio.OneShotsPlaying(source), 0);
    EXPECT_EQ(audio.OneShotsPlaying(other), 1);
}

TEST_F(NullAudioTest, PauseHoldsPositionsUntilUnPauseOrPlay) {
    const AudioClipId clip = MakeClip("c", 1.0);
    audio.Play(source, clip);
    audio.PlayOneShot(source, clip, 1.0f);
    audio.Advance(0.4);
    audio.Pause(source);
    // A paused source does not count as playing, although its voices are kept.
    EXPECT_FALSE(audio.IsPlaying(source));
    // Five times the clip length, so any voice that was still moving would have ended.
    audio.Advance(5.0);
    EXPECT_NEAR(audio.PlaybackPosition(source), 0.4, 1e-9);
    EXPECT_EQ(audio.OneShotsPlaying(source), 1) << "a paused one-shot does not run out";

    audio.UnPause(source);
    EXPECT_TRUE(audio.IsPlaying(source));
    audio.Advance(0.1);
    EXPECT_NEAR(audio.PlaybackPosition(source), 0.5, 1e-9);

    audio.Pause(source);
    // Play on a paused source lifts the pause and starts again from 0 instead of going on from 0.5
    // s.
    audio.Play(source, clip);
    EXPECT_TRUE(audio.IsPlaying(source));
    EXPECT_DOUBLE_EQ(audio.PlaybackPosition(source), 0.0);
}

TEST_F(NullAudioTest, HeardVolumeCombinesMasterMuteSourceAndScale) {
    const AudioClipId clip = MakeClip("c", 10.0);
    audio.Play(source, clip);
    audio.PlayOneShot(source, clip, 0.5f);
    // Set after both voices have started, so the checks show that the source volume is applied to
    // running voices.
    audio.SetVolume(source, 0.6f);
    // Reads the voices afresh on each call, so it sees every change made since. Index 0 is the
    // main clip and index 1 the one-shot, in the order they were started.
    auto heard = [&](size_t i) { return audio.Voices().at(i).volume; };
    EXPECT_FLOAT_EQ(heard(0), 0.6f);
    // The source volume of 0.6 times the one-shot's scale of 0.5.
    EXPECT_FLOAT_EQ(heard(1), 0.3f) << "volume changes reach one-shots already playing";

    audio.SetMute(source, true);
    EXPECT_FLOAT_EQ(heard(0), 0.0f);
    EXPECT_TRUE(audio.IsPlaying(source)) << "muting does not stop";
    audio.SetMute(source, false);

    audio.SetMasterEnabled(false);
    EXPECT_FLOAT_EQ(heard(1), 0.0f);
    audio.Advance(1.0);
    EXPECT_NEAR(audio.PlaybackPosition(source), 1.0, 1e-9) << "silenced sound keeps moving";
    audio.SetMasterEnabled(true);
    EXPECT_FLOAT_EQ(heard(0), 0.6f);
}

TEST_F(NullAudioTest, VolumesAreClampedAndBrokenValuesAreSilence) {
    struct Case {
        float given;
        float kept;
    };
    // The same limits are expected for a source volume and for a one-shot scale. Infinity is
    // simply too loud and becomes 1, but NaN compares false with both bounds, so a plain clamp
    // would let it through.
    const Case cases[] = {
        {0.5f, 0.5f},
        {1.7f, 1.0f},
        {-0.2f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
    };
    const AudioClipId clip = MakeClip("c", 10.0);
    for (const Case& c : cases) {
        audio.SetVolume(source, c.given);
        EXPECT_FLOAT_EQ(audio.SourceVolume(source), c.kept) << c.given;
        // Back to full volume, so that the one-shot's scale alone decides what is heard.
        audio.SetVolume(source, 1.0f);
        // Clears the voice of the previous case, so that index 0 is the one started next.
        audio.Stop(source);
        audio.PlayOneShot(source, clip, c.given);
        EXPECT_FLOAT_EQ(audio.Voices().at(0).volume, c.kept) << "scale " << c.given;
    }
}

TEST_F(NullAudioTest, DestroyingAClipOrSourceStopsItsVoices) {
    const AudioClipId a = MakeClip("a", 1.0);
    const AudioClipId b = MakeClip("b", 1.0);
    const AudioSourceId other = audio.CreateSource();
    audio.Play(source, a);
    audio.PlayOneShot(other, b, 1.0f);
    audio.PlayOneShot(other, a, 1.0f);
    // Clip a plays as a main clip on one source and as a one-shot on the other. Both voices must
    // end, while b goes on.
    audio.DestroyClip(a);
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_EQ(audio.OneShotsPlaying(other), 1);
    EXPECT_FALSE(audio.Play(source, a)) << "a destroyed clip cannot be played";

    audio.DestroySource(other);
    EXPECT_FALSE(audio.HasSource(other));
    // Destroying the source also ends b, its last voice, although clip b itself still exists.
    EXPECT_TRUE(audio.Voices().empty());
    EXPECT_FALSE(audio.PlayOneShot(other, b, 1.0f));
}

TEST_F(NullAudioTest, UnknownIdsAndBadTimeStepsChangeNothing) {
    const AudioClipId clip = MakeClip("c", 1.0);
    EXPECT_FALSE(audio.Play(999, clip));
    EXPECT_FALSE(audio.Play(source, 999));
    // Zero is what a failed CreateClip returns, so playing such a result is refused like any
    // unknown id.
    EXPECT_FALSE(audio.PlayOneShot(source, 0, 1.0f));
    audio.Stop(999);
    audio.SetVolume(999, 0.5f);
    EXPECT_FALSE(audio.IsPlaying(999));

    audio.Play(source, clip);
    // A negative step must not rewind the clip.
    audio.Advance(-1.0);
    // A NaN added to the position would stay there, and since it compares false with the clip
    // length, the voice would never end.
    audio.Advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(audio.PlaybackPosition(source), 0.0);
    EXPECT_TRUE(audio.IsPlaying(source));
}

}  // namespace
