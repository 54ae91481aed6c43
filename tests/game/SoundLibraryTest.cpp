// The game's synthesised sounds: one short, clean and distinct clip per effect id, three
// seamless music loops, the same samples on every build.
#include "art/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "../platform/LogCapture.h"

namespace {

using SoundId = AudioEnums::SoundId;
using MusicId = AudioEnums::MusicId;

// The largest positive 16-bit sample. Dividing by it turns samples into the range of about -1 to 1
// in which the limits below are written.
constexpr float kFullScale = 32767.0f;

// The loudest single sample, whichever its sign. Each one is widened to int first, so that -32768
// has a positive counterpart. An empty clip gives 0.
float Peak(const AudioClip& clip) {
    int peak = 0;
    for (std::int16_t s : clip.data()) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return static_cast<float>(peak) / kFullScale;
}

// Root mean square of count samples starting at from: a measure of loudness over a stretch, where
// Peak sees a single sample. The caller keeps from + count within the clip and count above 0, as
// neither is checked here.
float Rms(const AudioClip& clip, int from, int count) {
    double sum = 0.0;
    for (int i = from; i < from + count; ++i) {
        const double s = clip.data()[static_cast<size_t>(i)] / kFullScale;
        sum += s * s;
    }
    return static_cast<float>(std::sqrt(sum / count));
}

// The largest jump between two neighbouring samples, which serves as the yardstick for the jump at
// a loop's seam. A clip with fewer than two samples gives 0.
int LargestStep(const AudioClip& clip) {
    int largest = 0;
    const auto data = clip.data();
    for (size_t i = 1; i < data.size(); ++i) {
        largest = std::max(largest, std::abs(data[i] - data[i - 1]));
    }
    return largest;
}

// Starts at 1, the first id of the register rows too, so None, which has no clip, is not among
// them. A new id below SoundCount is picked up by the tests without a change here.
std::vector<SoundId> EffectIds() {
    std::vector<SoundId> ids;
    for (int i = 1; i < AudioEnums::SoundCount; ++i) {
        ids.push_back(static_cast<SoundId>(i));
    }
    return ids;
}

// Passing both ends makes clips of different length unequal, and nothing is read past the shorter
// one.
bool SameSamples(const AudioClip& a, const AudioClip& b) {
    return std::equal(a.data().begin(), a.data().end(), b.data().begin(), b.data().end());
}

TEST(SoundLibraryTest, EveryEffectIsAShortCleanClipOfItsOwn) {
    // Set up before the first clip is asked for, so that a warning logged while one is built
    // reaches the check at the end.
    LogCapture log;
    std::set<std::string> names;
    std::vector<AudioClip> clips;
    for (SoundId id : EffectIds()) {
        SCOPED_TRACE(AudioEnums::GetSoundName(id));
        const AudioClip clip = SoundLibrary::Sound(id);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip.name(), "sfx_" + AudioEnums::GetSoundName(id));
        EXPECT_EQ(clip.channels(), 1);
        EXPECT_GE(clip.length(), 0.03f);
        EXPECT_LE(clip.length(), 1.5f);
        // Loud enough to hear, never at full scale.
        EXPECT_GE(Peak(clip), 0.35f);
        // The upper limit keeps some headroom below full scale.
        EXPECT_LE(Peak(clip), 0.9f);
        // Starting and ending at silence: no click as the effect begins or is cut.
        const auto data = clip.data();
        // The end is held ten times closer to silence than the start: 600 is about 1.8 % of full
        // scale, 60 about 0.18 %.
        EXPECT_LE(std::abs(data.front()), 600);
        EXPECT_LE(std::abs(data.back()), 60);
        names.insert(clip.name());
        clips.push_back(clip);
    }
    // The set drops repeated names, so the sizes match only if each name is used once.
    EXPECT_EQ(names.size(), clips.size());
    // Starting b behind a compares each pair once and never a clip with itself.
    for (size_t a = 0; a < clips.size(); ++a) {
        for (size_t b = a + 1; b < clips.size(); ++b) {
            EXPECT_FALSE(SameSamples(clips[a], clips[b]))
                << clips[a].name() << " sounds like " << clips[b].name();
        }
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SoundLibraryTest, NoneAndIdsOutsideTheTableHaveNoClip) {
    // An id from outside the table must be caught at both ends, here above it with 20 and below it
    // with -3, and give an empty clip.
    EXPECT_FALSE(SoundLibrary::Sound(SoundId::None));
    EXPECT_FALSE(SoundLibrary::Sound(static_cast<SoundId>(20)));
    EXPECT_FALSE(SoundLibrary::Music(MusicId::None));
    EXPECT_FALSE(SoundLibrary::Music(static_cast<MusicId>(-3)));
    EXPECT_FALSE(SoundLibrary::Praise(static_cast<AudioManager::SFX_ENUM>(7)));
}

TEST(SoundLibraryTest, ClipsAreBuiltOnceAndTheSameOnEveryBuild) {
    // Two lookups of one id must compare equal as clips; the samples of separately built clips are
    // the business of SameSamples below.
    EXPECT_EQ(SoundLibrary::Sound(SoundId::Coins), SoundLibrary::Sound(SoundId::Coins));
    EXPECT_EQ(SoundLibrary::Music(MusicId::Background), SoundLibrary::Music(MusicId::Background));
    for (SoundId id : EffectIds()) {
        // Builds the effect anew and compares it with the one handed out, so noise or variation in
        // an effect has to come out the same each time.
        EXPECT_TRUE(SameSamples(SoundLibrary::BuildSound(id), SoundLibrary::Sound(id)))
            << AudioEnums::GetSoundName(id);
    }
    EXPECT_TRUE(SameSamples(SoundLibrary::BuildMusic(MusicId::ChallengeBackground),
                            SoundLibrary::Music(MusicId::ChallengeBackground)));
}

TEST(SoundLibraryTest, MusicTracksAreFullSeamlessLoopsOfTheirOwn) {
    LogCapture log;
    std::vector<AudioClip> tracks;
    for (MusicId id :
         {MusicId::Background, MusicId::Background_SpeedUp, MusicId::ChallengeBackground}) {
        SCOPED_TRACE(AudioEnums::GetMusicName(id));
        const AudioClip track = SoundLibrary::Music(id);
        ASSERT_TRUE(track);
        EXPECT_EQ(track.name(), "music_" + AudioEnums::GetMusicName(id));
        EXPECT_GE(track.length(), 20.0f);
        EXPECT_LE(track.length(), 40.0f);
        EXPECT_LE(Peak(track), 0.85f);
        EXPECT_GE(Peak(track), 0.6f);

        // Music the whole way through: no second of the loop is (nearly) silent.
        const int second = track.frequency();
        // Moves on in whole seconds and stops before a window would run past the end. A remainder
        // shorter than a second is not measured: a track of 20.5 seconds gets 20 windows.
        for (int at = 0; at + second <= track.samples(); at += second) {
            EXPECT_GT(Rms(track, at, second), 0.03f) << "second " << at / second;
        }
        // The jump from the last sample back to the first is no larger than the steps
        // inside the track: the loop has no audible seam.
        const auto data = track.data();
        EXPECT_LE(std::abs(data.back() - data.front()), LargestStep(track));
        tracks.push_back(track);
    }
    // Different moods: different lengths (tempo) and different samples.
    EXPECT_NE(tracks[0].samples(), tracks[1].samples());
    // All three pairs are compared, as unequal neighbours alone would still allow the first and
    // the last to match. The entries exist, because a failed ASSERT in the loop has already left
    // the test.
    EXPECT_NE(tracks[1].samples(), tracks[2].samples());
    EXPECT_NE(tracks[0].samples(), tracks[2].samples());
    // The melody and drum lines fit their bars; a slip would be logged.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SoundLibraryTest, PraiseJinglesAreDistinct) {
    std::vector<AudioClip> clips;
    for (int i = 0; i < AudioManager::SfxCount; ++i) {
        const AudioClip clip = SoundLibrary::Praise(static_cast<AudioManager::SFX_ENUM>(i));
        ASSERT_TRUE(clip) << i;
        EXPECT_LE(clip.length(), 1.5f);
        EXPECT_LE(Peak(clip), 0.9f);
        // The clip is added only after this loop, so it is compared with the earlier ones and
        // never with itself.
        for (const AudioClip& earlier : clips) {
            EXPECT_FALSE(SameSamples(clip, earlier)) << i;
        }
        clips.push_back(clip);
    }
}

TEST(SoundLibraryTest, RegisterRowsCoverEveryIdOnce) {
    const std::vector<SoundProperties> sounds = SoundLibrary::SoundItems();
    ASSERT_EQ(sounds.size(), static_cast<size_t>(AudioEnums::SoundCount - 1));
    for (size_t i = 0; i < sounds.size(); ++i) {
        // Row 0 holds id 1, row 1 id 2 and so on. Together with the size check this leaves no room
        // for a gap, a repeat or another order.
        EXPECT_EQ(static_cast<int>(sounds[i].SoundId), static_cast<int>(i) + 1);
        EXPECT_EQ(sounds[i].AudioClip, SoundLibrary::Sound(sounds[i].SoundId));
    }
    const std::vector<MusicProperties> music = SoundLibrary::MusicItems();
    // One row per track; None gets no row.
    ASSERT_EQ(music.size(), 3u);
    for (const MusicProperties& row : music) {
        EXPECT_EQ(row.AudioClip, SoundLibrary::Music(row.MusicId));
    }
}

TEST(AudioEnumsTest, NamesFollowTheTable) {
    struct Case {
        SoundId id;
        const char* name;
    };
    // The spelling is compared exactly, including the lower-case first letters, because clip names
    // are built from it: "sfx_button". Ids on either side of the table give the placeholder text.
    for (const Case& c :
         {Case{SoundId::None, "None"}, Case{SoundId::ExploseGold, "ExploseGold"},
          Case{SoundId::LuckyRewardAppear, "LuckyRewardAppear"}, Case{SoundId::button, "button"},
          Case{SoundId::hitGold, "hitGold"}, Case{static_cast<SoundId>(20), "????"},
          Case{static_cast<SoundId>(-1), "????"}}) {
        EXPECT_EQ(AudioEnums::GetSoundName(c.id), c.name);
    }
    EXPECT_EQ(AudioEnums::GetMusicName(MusicId::Background_SpeedUp), "Background_SpeedUp");
    EXPECT_EQ(AudioEnums::GetMusicName(MusicId::ChallengeBackground), "ChallengeBackground");
    // Past the last music id, so the music table has the same placeholder.
    EXPECT_EQ(AudioEnums::GetMusicName(static_cast<MusicId>(4)), "????");
}

}  // namespace
