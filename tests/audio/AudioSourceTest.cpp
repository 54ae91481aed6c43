// AudioSource components inside a running engine, over the silent backend.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../platform/LogCapture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "platform/audio/NullAudio.h"

namespace {

// Drives AudioSource components through a real Engine and AudioSystem and checks both what the
// component reports and which voices the NullAudio backend holds. A test sets fields on a source,
// calls a play method, then runs whole frames of 1/60 s, which move the sound on and carry changed
// fields down to the backend. Clips are made at 1000 samples a second, so lengths turn easily into
// frames: 0.1 s is six. The last two tests build their own engine, one with no audio system and
// one whose system is removed midway.
constexpr float kFrame = 1.0f / 60.0f;

// The samples are all zero because these tests look at what plays and for how long, not at the
// waveform. Only the sample count matters: 0.05 s at rate 1000 gives 50 mono samples.
AudioClip SilentClip(const char* name, float seconds) {
    return AudioClip::FromPcm16(
        name, std::vector<std::int16_t>(static_cast<size_t>(seconds * 1000), 0), 1, 1000);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Registers the system in the constructor body, when all members below are already built. The
    // fixture keeps ownership of the system; the engine is only handed it.
    AudioSourceTest() { engine.AddSystem(system); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kFrame);
        }
    }
    AudioSource& MakeSource(const char* name = "Speaker") {
        AudioSource* source = engine.CreateObject(name).AddComponent<AudioSource>();
        return *source;
    }
    // The backend id behind a component: the only source that plays `clip`.
    std::vector<NullAudio::Voice> VoicesOf(const AudioClip& clip) {
        // Returns a snapshot copied out of the backend, so a test must call it again after each
        // change or frame instead of keeping the result.
        std::vector<NullAudio::Voice> out;
        // ClipId uploads a clip the system does not know yet, so asking about an unplayed clip
        // would raise UploadedClipCount.
        const AudioClipId id = system.ClipId(clip);
        for (const auto& v : audio.Voices()) {
            if (v.clip == id) {
                out.push_back(v);
            }
        }
        return out;
    }

    LogCapture log;
    // The order of these members matters. Each is built after what it refers to, and destruction
    // runs backwards: the engine with its sources goes first, then the system, then the backend
    // that the system refers to.
    NullAudio audio;
    AudioSystem system{audio};
    Engine engine{Engine::Services{}};
};

TEST_F(AudioSourceTest, PlayRunsForTheClipLengthOnRealTime) {
    AudioSource& source = MakeSource();
    source.clip = SilentClip("hum", 0.1f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // Three frames are 0.05 s, half of the clip.
    Frames(3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 3 * kFrame, 1e-4);
    // Six frames end the clip only just: 1/60 as a float is rounded slightly up, so their sum
    // lands a hair above 0.1 s.
    Frames(3);
    EXPECT_FALSE(source.isPlaying());

    // Sound ignores the game's time scale, as paused menus still click.
    Time::SetTimeScale(0.0f);
    source.Play();
    // Seven frames are about 0.117 s of real time. If the source followed scaled time, it would
    // stand still here and still be playing.
    Frames(7);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingAndStopEndsIt) {
    AudioSource& source = MakeSource();
    source.clip = SilentClip("engine", 0.1f);
    source.loop = true;
    source.Play();
    // Thirty frames are 0.5 s, about five rounds of the clip.
    Frames(30);
    EXPECT_TRUE(source.isPlaying());
    // The reported time is the place within the current round, not the total since Play.
    EXPECT_LT(source.time(), 0.1f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainClipAndEndOnTheirOwn) {
    AudioSource& source = MakeSource();
    const AudioClip music = SilentClip("music", 5.0f);
    const AudioClip coin = SilentClip("coin", 0.05f);
    source.clip = music;
    source.Play();
    source.PlayOneShot(coin, 0.5f);
    source.PlayOneShot(coin);
    // Starting the same clip twice gives two voices, listed in the order they were started, so
    // index 0 below is the one at half volume.
    ASSERT_EQ(VoicesOf(coin).size(), 2u);
    EXPECT_FLOAT_EQ(VoicesOf(coin)[0].volume, 0.5f);
    // Four frames are about 0.067 s, past the 0.05 s coin but far from the end of the music.
    Frames(4);
    EXPECT_TRUE(VoicesOf(coin).empty());
    EXPECT_TRUE(source.isPlaying()) << "the one-shots did not cut the music";
}

TEST_F(AudioSourceTest, FieldChangesReachPlayingSoundByTheEndOfTheFrame) {
    AudioSource& source = MakeSource();
    const AudioClip music = SilentClip("music", 5.0f);
    source.clip = music;
    source.Play();
    source.volume = 0.25f;
    // Writing the field alone does not touch the backend; the voice keeps its old volume until a
    // frame has run.
    EXPECT_FLOAT_EQ(VoicesOf(music).at(0).volume, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(VoicesOf(music).at(0).volume, 0.25f);

    source.mute = true;
    Frames(1);
    EXPECT_FLOAT_EQ(VoicesOf(music).at(0).volume, 0.0f);
    EXPECT_TRUE(source.isPlaying());

    source.mute = false;
    // Out of range on purpose. The frame limits it to 1 and writes the limited value back into the
    // field.
    source.volume = 3.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(source.volume, 1.0f) << "the field reads back what is applied";
    EXPECT_FLOAT_EQ(VoicesOf(music).at(0).volume, 1.0f);

    // A one-shot right after a change hears the change at once.
    const AudioClip blip = SilentClip("blip", 1.0f);
    source.volume = 0.5f;
    source.PlayOneShot(blip, 0.5f);
    // The source volume of 0.5 times the scale of 0.5 gives 0.25, with no frame in between. A
    // stale source volume of 1 would give 0.5.
    EXPECT_FLOAT_EQ(VoicesOf(blip).at(0).volume, 0.25f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    GameObject& object = engine.CreateObject("Music");
    // The object is made inactive before the component is added, so that clip and loop can be set
    // before the first enabling starts the sound.
    object.SetActive(false);
    AudioSource* source = object.AddComponent<AudioSource>();
    source->clip = SilentClip("loop", 1.0f);
    source->loop = true;
    EXPECT_FALSE(source->isPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source->isPlaying());

    object.SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "an inactive object is silent";
    object.SetActive(true);
    EXPECT_TRUE(source->isPlaying());

    // With the flag cleared, disabling still ends the running sound, but enabling again does not
    // bring it back.
    source->playOnAwake = false;
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlay) {
    AudioSource& source = MakeSource("Off");
    source.clip = SilentClip("c", 1.0f);
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(source.clip);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio.Voices().empty());
    // The warning names the object, so a maintainer can find the silent source from the log.
    EXPECT_NE(log.Find(LogLevel::Warning, {"[Audio]", "disabled audio source", "'Off'"}), "");
}

TEST_F(AudioSourceTest, DestroyedObjectStopsItsSoundAndReleasesItsSource) {
    AudioSource& source = MakeSource();
    source.clip = SilentClip("siren", 1.0f);
    source.loop = true;
    source.Play();
    // The clip is a temporary with no other holder, so the test also covers a one-shot that only
    // the audio side keeps alive.
    source.PlayOneShot(SilentClip("bang", 1.0f));
    ASSERT_EQ(system.SourceCount(), 1);
    engine.Destroy(source.gameObject());
    // The two voices are the looping siren and the bang.
    EXPECT_EQ(audio.Voices().size(), 2u) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_TRUE(audio.Voices().empty());
    EXPECT_EQ(system.SourceCount(), 0);
}

TEST_F(AudioSourceTest, ClipsAreUploadedOnceAndReleasedWhenNobodyNeedsThem) {
    AudioSource& a = MakeSource("A");
    AudioSource& b = MakeSource("B");
    const AudioClip shared = SilentClip("shared", 1.0f);
    a.PlayOneShot(shared);
    b.PlayOneShot(shared);
    // Both sources play through one upload; the count is per clip, not per source or per voice.
    EXPECT_EQ(system.UploadedClipCount(), 1);

    // A clip made on the spot must sound to its end even though nobody keeps it.
    a.PlayOneShot(SilentClip("temporary", 0.1f));
    Frames(1);
    EXPECT_EQ(system.UploadedClipCount(), 2);
    // Seven frames in all are about 0.117 s, past the temporary's 0.1 s. The shared clip lasts 1 s
    // and is still held by the test, so it stays.
    Frames(6);
    EXPECT_EQ(system.UploadedClipCount(), 1) << "released once it was over";
}

TEST_F(AudioSourceTest, ReleasingOneClipLeavesTheOthersUploadedUnderTheirIds) {
    AudioSource& speaker = MakeSource();
    const AudioClip before = SilentClip("before", 1.0f);
    const AudioClip after = SilentClip("after", 1.0f);
    // Uploads the clip without playing it. The three uploads are made in this order so that the
    // one released later sits between two that must keep their ids.
    const AudioClipId beforeId = system.ClipId(before);
    speaker.PlayOneShot(SilentClip("between", 0.05f));
    const AudioClipId afterId = system.ClipId(after);
    ASSERT_EQ(system.UploadedClipCount(), 3);

    // Six frames are 0.1 s, twice the length of the middle clip, which nobody else holds.
    Frames(6);
    EXPECT_EQ(system.UploadedClipCount(), 2);
    EXPECT_EQ(system.ClipId(before), beforeId);
    EXPECT_EQ(system.ClipId(after), afterId);
    // Counted again after the two lookups above, since a lookup that failed to recognise its clip
    // would have uploaded it a second time.
    EXPECT_EQ(system.UploadedClipCount(), 2) << "a known clip must not be uploaded again";

    // The same samples made again are a new upload, not the released one.
    const AudioClip again = SilentClip("between", 0.05f);
    const AudioClipId againId = system.ClipId(again);
    // Zero is the id the backend gives for a clip it could not create.
    EXPECT_NE(againId, 0);
    EXPECT_NE(againId, beforeId);
    EXPECT_NE(againId, afterId);
    EXPECT_EQ(system.UploadedClipCount(), 3);
}

TEST_F(AudioSourceTest, MasterSwitchSilencesWithoutStopping) {
    AudioSource& source = MakeSource();
    const AudioClip music = SilentClip("music", 5.0f);
    source.clip = music;
    source.Play();
    ASSERT_EQ(AudioSystem::Current(), &system);
    AudioSystem::Current()->SetMasterEnabled(false);
    Frames(1);
    EXPECT_TRUE(source.isPlaying());
    // Only the heard volume drops to zero. The voice stays in the backend, so the music can go on
    // when the switch is turned back.
    EXPECT_FLOAT_EQ(VoicesOf(music).at(0).volume, 0.0f);
}

// No system is ever added here, so Current() is null and each call on the source has to cope
// without a backend.
TEST(AudioSourceWithoutSystem, EveryOperationIsHarmless) {
    Engine engine{Engine::Services{}};
    AudioSource* source = engine.CreateObject("Lonely").AddComponent<AudioSource>();
    source->clip = SilentClip("c", 1.0f);
    source->Play();
    source->PlayOneShot(source->clip);
    source->Pause();
    source->Stop();
    engine.Frame(kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_EQ(AudioSystem::Current(), nullptr);
}

TEST(AudioSourceSystemGone, SourcesOutliveTheirSystemSafely) {
    NullAudio audio;
    Engine engine{Engine::Services{}};
    auto system = std::make_unique<AudioSystem>(audio);
    engine.AddSystem(*system);
    AudioSource* source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    source->clip = SilentClip("c", 1.0f);
    source->Play();
    // The engine must let go of the system before it is destroyed, or the next frame would use a
    // dead object. The backend is declared first and so outlives both.
    engine.RemoveSystem(*system);
    system.reset();
    EXPECT_TRUE(audio.Voices().empty()) << "the system took its sound with it";
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // finds no system: nothing happens
    // The source is torn down after its system is gone, so its cleanup must not rely on the system
    // it once played through.
    engine.Destroy(source->gameObject());
    engine.Frame(kFrame);
}

}  // namespace
