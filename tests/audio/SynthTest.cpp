// The sound toolkit: pitch, shape, timing and repeatability of generated sound.
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "../platform/LogCapture.h"
#include "platform/IAudio.h"

namespace {

// Sign changes between strictly positive and strictly negative samples in [from, to).
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    // The last non-zero sign is carried across zero samples, so +0.5, 0, -0.5 counts one crossing
    // and +0.5, 0, +0.5 counts none. The size check in the loop lets a caller pass an end beyond
    // the buffer.
    int crossings = 0;
    int last = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) {
        // Values within 1e-6 of zero have no sign, so rounding residue around silence cannot pass
        // for an oscillation.
        const int sign = s[i] > 1e-6f ? 1 : (s[i] < -1e-6f ? -1 : 0);
        if (sign != 0 && last != 0 && sign != last) {
            ++crossings;
        }
        if (sign != 0) {
            last = sign;
        }
    }
    return crossings;
}

// A steady tone with no envelope shaping to speak of.
Tone Steady(Waveform wave, float frequency, float seconds) {
    Tone tone;
    tone.wave = wave;
    tone.frequency = frequency;
    tone.length = seconds;
    // No attack, no decay, full sustain and no release: the level stays at 1 from the first sample
    // to the last, so the tests below measure the oscillator and not the envelope.
    tone.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
    return tone;
}

TEST(SynthTest, OscillatorsCrossZeroTwicePerPeriod) {
    struct Case {
        Waveform wave;
        float hz;
    };
    const Case cases[] = {
        {Waveform::Sine, 440.0f},     {Waveform::Sine, 1000.0f}, {Waveform::Square, 440.0f},
        {Waveform::Triangle, 440.0f}, {Waveform::Saw, 440.0f},   {Waveform::Sine, 55.0f},
    };
    // In one second a wave of f hertz changes sign 2f times: 880 at 440 Hz, 110 at 55 Hz. The
    // tolerance of 2 covers the first and last samples, where a crossing may fall just outside the
    // buffer. Each case gets its own Synth because Add mixes into whatever the buffer holds.
    for (const Case& c : cases) {
        Synth synth(1.0f);
        synth.Add(Steady(c.wave, c.hz, 1.0f), 0.0f);
        const int crossings = ZeroCrossings(synth.samples(), 0, synth.samples().size());
        EXPECT_NEAR(crossings, 2.0f * c.hz, 2.0f) << static_cast<int>(c.wave) << " at " << c.hz;
    }
}

TEST(SynthTest, SweepMovesFromTheStartToTheEndFrequency) {
    Synth synth(1.0f);
    Tone tone = Steady(Waveform::Sine, 200.0f, 1.0f);
    tone.endFrequency = 800.0f;
    synth.Add(tone, 0.0f);
    // The sweep is geometric, 200·4^t, so the middle of the first tenth (t = 0.05) stands for its
    // average pitch. At 214.4 Hz, 0.1 s gives about 43 crossings; the last tenth gives about 149.
    const size_t tenth = synth.samples().size() / 10;
    // Over the first and last tenth the pitch is near 200·4^0.05 and 200·4^0.95.
    EXPECT_NEAR(ZeroCrossings(synth.samples(), 0, tenth), 2 * 0.1 * 214.4, 4);
    EXPECT_NEAR(ZeroCrossings(synth.samples(), 9 * tenth, 10 * tenth), 2 * 0.1 * 747.0, 6);
}

TEST(SynthTest, SquareDutySetsTheShareOfHighSamples) {
    Synth synth(1.0f);
    Tone tone = Steady(Waveform::Square, 100.0f, 1.0f);
    tone.duty = 0.25f;
    synth.Add(tone, 0.0f);
    int high = 0;
    for (float s : synth.samples()) {
        // Only strictly positive samples count as high. A duty of 0.25 over 100 whole periods
        // should leave a quarter of the buffer high.
        high += s > 0.0f ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<float>(high) / synth.samples().size(), 0.25f, 0.01f);
}

TEST(SynthTest, EnvelopeShapesEachStage) {
    // The fields are attack, decay, sustain level and release. Times outside the note, such as
    // -0.1 and 1.5 below, must give 0. At 0.2 the decay from 1 to 0.5 is half done, hence 0.75; at
    // 0.85 the release from 0.5 is half done, hence 0.25.
    const Envelope env{0.1f, 0.2f, 0.5f, 0.3f};
    struct Case {
        float t;
        float level;
    };
    // A note of 1 s: attack to 0.1, decay to 0.3, hold, release from 0.7.
    const Case cases[] = {{0.0f, 0.0f}, {0.05f, 0.5f},  {0.1f, 1.0f}, {0.2f, 0.75f}, {0.5f, 0.5f},
                          {0.7f, 0.5f}, {0.85f, 0.25f}, {1.0f, 0.0f}, {-0.1f, 0.0f}, {1.5f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(env.LevelAt(c.t, 1.0f), c.level, 1e-5f) << "t=" << c.t;
    }
    // A note shorter than attack plus release still sounds: both shrink to fit it
    // (here to 0.05 s and 0.15 s).
    EXPECT_NEAR(env.LevelAt(0.0f, 0.2f), 0.0f, 1e-6f);
    // Attack plus release is 0.4 s against a 0.2 s note, so both are halved. No time is left for
    // decay, and the release therefore falls from the full level: at 0.125 it has 0.075 of its
    // 0.15 s to go, which is 0.5.
    EXPECT_NEAR(env.LevelAt(0.025f, 0.2f), 0.5f, 1e-5f);
    EXPECT_NEAR(env.LevelAt(0.05f, 0.2f), 1.0f, 1e-5f);
    EXPECT_NEAR(env.LevelAt(0.125f, 0.2f), 0.5f, 1e-5f);
    EXPECT_NEAR(env.LevelAt(0.1999f, 0.2f), 0.0f, 1e-3f);
}

TEST(SynthTest, NotesStartAndEndInSilence) {
    Synth synth(0.5f);
    // This tone keeps its default envelope, unlike those from Steady, because the fades at both
    // ends are what is being checked.
    Tone tone;
    tone.wave = Waveform::Square;  // the harshest edge there is
    tone.length = 0.3f;
    tone.volume = 1.0f;
    synth.Add(tone, 0.1f);
    const auto& s = synth.samples();
    // Turns a time into a sample index by truncation. The times used must stay below the 0.5 s
    // buffer, since the index is not checked.
    const auto at = [&](float seconds) {
        return std::fabs(s[static_cast<size_t>(seconds * synth.sampleRate())]);
    };
    EXPECT_LT(at(0.1f), 0.01f);
    // The note runs from 0.1 to 0.4 s, so this probe sits half a millisecond before its end; the
    // next one lies after it and must be exactly zero.
    EXPECT_LT(at(0.3995f), 0.02f);
    EXPECT_FLOAT_EQ(at(0.45f), 0.0f);
    EXPECT_GT(at(0.2f), 0.5f);
}

TEST(SynthTest, NoiseRepeatsExactlyForTheSameSeed) {
    // Builds everything anew on each call, so equal results cannot come from shared state. The
    // return type is deduced as a value, which copies the samples out before the local Synth is
    // destroyed.
    auto render = [](std::uint32_t seed) {
        Synth synth(0.3f);
        Tone noise;
        noise.wave = Waveform::Noise;
        noise.seed = seed;
        synth.Add(noise, 0.0f);
        synth.AddSteps(Synth::HiHat(), "x.x.", 0.25f, 120.0f);
        return synth.samples();
    };
    EXPECT_EQ(render(7), render(7));
    EXPECT_NE(render(7), render(8));
    // Noise spreads over the whole range, not a stuck value.
    const auto s = render(7);
    float lo = 0.0f, hi = 0.0f;
    for (float v : s) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, -0.2f);
    EXPECT_GT(hi, 0.2f);
}

TEST(SynthTest, NotesLandOnTheBeatGridAtTheirPitch) {
    Synth synth(2.0f);
    // 120 bpm: a beat is 0.5 s. A4 for beat 0, A5 for beat 2.
    const Note notes[] = {{0.0f, 1.0f, 69, 1.0f}, {2.0f, 1.0f, 81, 1.0f}};
    // The 1 Hz and 1 s given here must be overridden by each note's pitch and length; otherwise
    // the crossing counts below would be far off and the rest would not be silent.
    synth.AddNotes(Steady(Waveform::Sine, 1.0f, 1.0f), notes, 120.0f);
    const size_t half = synth.samples().size() / 4;  // samples in 0.5 s
    EXPECT_NEAR(ZeroCrossings(synth.samples(), 0, half), 440, 3);
    // Ten samples are left out at each end, so a note's edge sample cannot disturb the check of
    // the silent beat.
    EXPECT_EQ(ZeroCrossings(synth.samples(), half + 10, 2 * half - 10), 0) << "a rest";
    EXPECT_NEAR(ZeroCrossings(synth.samples(), 2 * half, 3 * half), 880, 3);
    EXPECT_FLOAT_EQ(Synth::PitchFrequency(69), 440.0f);
    // Pitch 60 lies nine semitones below 69: 440·2^(-9/12) is about 261.63.
    EXPECT_NEAR(Synth::PitchFrequency(60), 261.63f, 0.01f);
}

TEST(SynthTest, WrappingCarriesANoteOverTheLoopPoint) {
    Tone tone = Steady(Waveform::Sine, 200.0f, 0.3f);
    for (bool wrap : {false, true}) {
        Synth synth(1.0f);
        synth.SetWrap(wrap);
        // The tone runs from 0.9 to 1.2 s in a 1 s buffer. With wrapping, the 0.2 s that overrun
        // land at the start, covering the first tenth measured below; without it they are dropped.
        synth.Add(tone, 0.9f);
        const auto& s = synth.samples();
        float early = 0.0f;
        for (size_t i = 0; i < s.size() / 10; ++i) {
            early = std::max(early, std::fabs(s[i]));
        }
        EXPECT_EQ(early > 0.1f, wrap) << "wrap " << wrap;
    }
}

TEST(SynthTest, FinishingKeepsSamplesInRange) {
    Synth synth(0.2f);
    synth.Add(Steady(Waveform::Saw, 300.0f, 0.2f), 0.0f);
    // Pushes the saw far beyond full scale, so that SoftClip has real work to do before the range
    // check.
    synth.Gain(10.0f);
    synth.SoftClip();
    for (float v : synth.samples()) {
        ASSERT_LE(std::fabs(v), 1.0f);
    }
    synth.Normalize(0.5f);
    float peak = 0.0f;
    for (float v : synth.samples()) {
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_FLOAT_EQ(peak, 0.5f);

    Synth silence(0.1f);
    // The peak of a silent buffer is 0, so scaling by target over peak would divide by zero. The
    // comparison below would also catch NaN, which is not equal to 0.
    silence.Normalize();
    for (float v : silence.samples()) {
        ASSERT_EQ(v, 0.0f);
    }
}

TEST(SynthTest, SixteenBitConversionClampsOvershoot) {
    struct Case {
        float in;
        std::int16_t out;
    };
    // Full scale is 32767 on both sides, so -1 gives -32767 and not -32768. Half scale is 16383.5
    // and rounds up to 16384. NaN must become silence.
    const Case cases[] = {{0.0f, 0},
                          {1.0f, 32767},
                          {-1.0f, -32767},
                          {1.5f, 32767},
                          {-7.0f, -32767},
                          {0.5f, 16384},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(IAudio::ToPcm16(c.in), c.out) << c.in;
    }
}

TEST(SynthTest, MakesAClipOfItsOwnLength) {
    Synth synth(0.75f);
    synth.Add(Tone{}, 0.0f);
    const AudioClip clip = synth.ToClip("blip");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip.name(), "blip");
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_EQ(clip.frequency(), Synth::DefaultSampleRate);
    EXPECT_NEAR(clip.length(), 0.75f, 1e-4f);
    // With one channel the clip holds one value per sample, so the two sizes must match.
    EXPECT_EQ(clip.data().size(), synth.samples().size());
}

TEST(SynthTest, LoopingMusicTrackFillsWholeBars) {
    // Four bars of 4/4 at 120 bpm: melody, bass and drums, as a music track is built.
    const float bpm = 120.0f;
    // Sixteen beats of 0.5 s make 8 s. Wrapping is switched on before any note is added, so tails
    // past the end go to the loop start.
    Synth track(Synth::BeatSeconds(16.0f, bpm));
    track.SetWrap(true);
    const Note melody[] = {{0, 1, 72}, {1, 1, 76}, {2, 1, 79}, {3, 1, 76}, {4, 2, 74}, {6, 2, 71}};
    const Note bass[] = {{0, 4, 48}, {4, 4, 43}, {8, 4, 45}, {12, 4, 41}};
    Tone lead(Waveform::Square, 440.0f, 0.5f, 0.2f);
    lead.duty = 0.25f;
    track.AddNotes(lead, melody, bpm);
    track.AddNotes(Tone(Waveform::Triangle, 110.0f, 1.0f, 0.4f), bass, bpm);
    for (int bar = 0; bar < 4; ++bar) {
        // The bar's first beat. Eight steps of half a beat fill exactly four beats, so bar 3
        // starts at beat 12 and ends at 16, the end of the buffer.
        const float at = 4.0f * bar;
        track.AddSteps(Synth::Kick(), "x...x...", 0.5f, bpm, at);
        track.AddSteps(Synth::Snare(), "..x...x.", 0.5f, bpm, at);
        track.AddSteps(Synth::HiHat(), "xxxxxxxx", 0.5f, bpm, at);
    }
    track.Normalize();
    track.SoftClip();
    const AudioClip clip = track.ToClip("music");
    EXPECT_NEAR(clip.length(), 8.0f, 1e-3f);
    // The kick on the very first beat is there (nothing was cut at the loop start).
    float start = 0.0f;
    for (size_t i = 0; i < 500; ++i) {
        start = std::max(start, std::fabs(track.samples()[i]));
    }
    EXPECT_GT(start, 0.2f);
}

TEST(SynthTest, BadSettingsAreReportedAndChangeNothing) {
    // Stands before the first Synth so that the errors raised below are captured; they are looked
    // up at the end of the test.
    LogCapture log;
    Synth empty(0.0f);
    EXPECT_TRUE(empty.samples().empty());
    EXPECT_FALSE(empty.ToClip("nothing")) << "an empty buffer makes no clip";

    // A rate of 0 is replaced by the default, and the error is logged.
    Synth badRate(0.1f, 0);
    EXPECT_EQ(badRate.sampleRate(), Synth::DefaultSampleRate);

    Synth synth(0.5f);
    const Note note{0.0f, 1.0f, 69};
    // A tempo of 0 gives no usable beat length, so the notes must be refused as a whole and the
    // buffer stay silent.
    synth.AddNotes(Tone{}, std::span<const Note>(&note, 1), 0.0f);
    for (float v : synth.samples()) {
        ASSERT_EQ(v, 0.0f);
    }
    EXPECT_NE(log.Find(LogLevel::Error, {"[Audio]", "tempo"}), "");
    EXPECT_NE(log.Find(LogLevel::Error, {"[Audio]", "sample rate"}), "");
}

}  // namespace
