// Timed sequences and delayed calls: where in the frame each wait resumes, game time against
// real time, stopping by handle, by the owner's destruction or deactivation and with the
// scene, nesting, failures inside a body, and Invoke by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/Waits.h"
#include "platform/SeededRandom.h"
#include "platform/headless/ManualClock.h"
#include "platform/memory/MemoryPreferenceStore.h"

namespace {

// Drives an engine through frames of a fixed 1/60 s and compares what coroutine bodies did, and on
// which frame, with exact expectations. Script supplies the bodies and writes notes stamped with
// the frame count into a journal that the SequenceTest fixture owns. A test starts a sequence,
// which runs at once up to its first wait, then calls Step to let the engine resume it, and at
// last reads the journal, the counters or the handle. Notes made before the first Step carry frame
// 0. LogLines stands in for stderr where a test expects a warning or an error.
constexpr float kFrame = 1.0f / 60.0f;

// Writes frame-stamped notes, including from the engine phases around the sequences.
class Script : public Component {
public:
    // Keeps a reference, not a copy, so the journal must outlive the component, including any note
    // written while the engine shuts down.
    explicit Script(std::vector<std::string>& journal) : _Journal(journal) {}

    // The stamp comes first, followed by one space, and tests compare or cut the entry at that
    // space. After 60 frames, Note("game wait over") stores "60 game wait over".
    void Note(const std::string& what) {
        _Journal.push_back(std::to_string(engine().time().frameCount) + " " + what);
    }
    // Off by default, so that tests comparing the whole journal see only the notes of the bodies.
    bool _LogPhases = false;
    // Lets a test run code from inside the Update phase. It is empty unless set, and calling an
    // empty std::function throws, hence the check in Update.
    std::function<void()> _OnUpdate;

    // The bodies under test; each is a member coroutine, as game code writes them.
    Sequence Ticker(int& ticks) {
        // Counts before it waits, so the total is one for the start plus one for each resume: ten
        // frames give 11. The loop has no end of its own, so the counter behind the reference must
        // live until the sequence is stopped.
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Sequence WaitGameSeconds(float s) {
        Note("begin");
        co_await WaitForSeconds(s);
        Note("game wait over");
    }
    Sequence WaitRealSeconds(float s) {
        co_await WaitForSecondsRealtime(s);
        Note("real wait over");
    }
    // Waits before it counts, unlike Ticker, so the start adds nothing and the count equals the
    // number of fixed steps waited for.
    Sequence FixedSteps(int& resumes) {
        while (true) {
            co_await WaitForFixedUpdate();
            ++resumes;
            if (_LogPhases) {
                Note("fixed resume");
            }
        }
    }
    Sequence PhaseProbe() {
        co_await NextFrame();
        Note("after update");
        co_await WaitForEndOfFrame();
        Note("end of frame");
    }
    Sequence Guarded(std::shared_ptr<int> alive) {
        // The frame holds `alive`: it is released exactly when the frame is destroyed.
        Note("guarded begin");
        co_await WaitForSeconds(1.0f);
        Note("guarded end");
        (void)alive;
    }

protected:
    void FixedUpdate() override {
        if (_LogPhases) {
            Note("FixedUpdate");
        }
    }
    void Update() override {
        if (_LogPhases) {
            Note("Update");
        }
        if (_OnUpdate) {
            _OnUpdate();
        }
    }
    void LateUpdate() override {
        if (_LogPhases) {
            Note("LateUpdate");
        }
    }
    void OnDestroy() override {
        if (_LogPhases) {
            Note("OnDestroy");
        }
    }

private:
    std::vector<std::string>& _Journal;
};

// Collects log output for as long as it lives. The capture lambda holds this object's address, so
// the object has to stay where it was created, and the destructor must unhook the lambda before
// the lines are destroyed.
class LogLines {
public:
    LogLines() {
        Log::SetStderr(false);
        // The level becomes a one-letter prefix, and a level that is neither Error nor Warning
        // gets "I ". The text is copied into a std::string because a string_view does not keep its
        // characters alive.
        Log::SetCapture([this](LogLevel level, std::string_view line) {
            lines.emplace_back(std::string(level == LogLevel::Error     ? "E "
                                           : level == LogLevel::Warning ? "W "
                                                                        : "I ") +
                               std::string(line));
        });
    }
    ~LogLines() {
        Log::SetCapture({});
        Log::SetStderr(true);
    }
    bool Has(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    std::vector<std::string> lines;
};

class SequenceTest : public ::testing::Test {
protected:
    // Frame counts add up over the calls in a test: Step(59) followed by Step() ends on frame 60.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kFrame);
        }
    }
    Script& MakeScript(const std::string& name = "script") {
        return *engine.CreateObject(name).AddComponent<Script>(journal);
    }
    // Matches a whole entry, stamp included: "60 game wait over" can be found, "game wait over"
    // alone cannot. Use NotesContaining when the frame is not known.
    bool Noted(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
    std::vector<std::string> NotesContaining(const std::string& text) const {
        std::vector<std::string> out;
        for (const auto& j : journal) {
            if (j.find(text) != std::string::npos) {
                out.push_back(j);
            }
        }
        return out;
    }

    std::vector<std::string> journal;  // before the engine: its shut-down still writes here
    // The engine receives the addresses of these three members. Members are destroyed in reverse
    // order, so declaring the engine last makes it go first, while they still exist.
    ManualClock clock{DateTime::FromFields(2024, 3, 7, 18, 5, 9)};
    SeededRandom random{11};
    MemoryPreferenceStore prefs;
    Engine engine{{&clock, &random, &prefs}};
};

// ---------------------------------------------------------------------------
// Start and resume points
// ---------------------------------------------------------------------------

TEST_F(SequenceTest, BodyRunsAtOnceUpToItsFirstWait) {
    Script& s = MakeScript();
    SequenceHandle h = s.StartSequence(s.WaitGameSeconds(1.0f));
    EXPECT_EQ(journal, (std::vector<std::string>{"0 begin"}));
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(engine.sequences().RunningCount(), 1);
}

TEST_F(SequenceTest, GameTimeWaitEndsOnTheFrameItsTimeIsReached) {
    Script& s = MakeScript();
    SequenceHandle h = s.StartSequence(s.WaitGameSeconds(1.0f));
    // 59 frames make about 0.983 s, just short of the wait; the 60th brings the sum to 1 s.
    // Rounding in the added frame times must not push the resume to frame 61.
    Step(59);
    EXPECT_FALSE(Noted("59 game wait over"));
    Step();
    EXPECT_TRUE(Noted("60 game wait over"));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(engine.sequences().RunningCount(), 0);
}

TEST_F(SequenceTest, TimeScaleZeroHoldsGameTimeWaitsButNotRealTimeWaits) {
    Script& s = MakeScript();
    Time::SetTimeScale(0.0f);
    s.StartSequence(s.WaitGameSeconds(0.5f));
    s.StartSequence(s.WaitRealSeconds(0.5f));
    // Real time reaches 0.5 s on frame 30, while game time stays where it was for all 600 frames.
    // Once the scale is back at 1, the game wait still needs its full 30 frames and ends on 630.
    Step(600);
    EXPECT_EQ(NotesContaining("wait over"), (std::vector<std::string>{"30 real wait over"}));
    Time::SetTimeScale(1.0f);
    Step(30);
    EXPECT_TRUE(Noted("630 game wait over"));
}

TEST_F(SequenceTest, HalfTimeScaleDoublesAGameTimeWait) {
    Script& s = MakeScript();
    Time::SetTimeScale(0.5f);
    s.StartSequence(s.WaitGameSeconds(1.0f));
    // At half scale a frame adds 1/120 s of game time, so 1 s takes 120 frames. The ten extra
    // frames show that the note is written only once.
    Step(130);
    EXPECT_EQ(NotesContaining("wait over"), (std::vector<std::string>{"120 game wait over"}));
}

TEST_F(SequenceTest, NextFrameResumesExactlyOncePerFrameAfterUpdate) {
    Script& s = MakeScript();
    int ticks = 0;
    s.StartSequence(s.Ticker(ticks));
    EXPECT_EQ(ticks, 1);
    Step(10);
    EXPECT_EQ(ticks, 11);

    s._LogPhases = true;
    journal.clear();
    s.StartSequence(s.PhaseProbe());
    Step(1);
    std::vector<std::string> phases;
    // Whether a 0.02 s fixed step falls into this one frame depends on the time left over from
    // earlier frames, so FixedUpdate notes are dropped before the order is compared.
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(phases),
                 [](const std::string& j) { return j.find("Fixed") == std::string::npos; });
    EXPECT_EQ(phases, (std::vector<std::string>{"11 Update", "11 after update", "11 LateUpdate",
                                                "11 end of frame"}));
}

TEST_F(SequenceTest, SequenceStartedInUpdateResumesInTheNextFrameNotThisOne) {
    Script& s = MakeScript();
    s._OnUpdate = [&s] {
        // Update runs on each frame; the test for frame 3 makes the start happen once.
        if (s.engine().time().frameCount != 3) {
            return;
        }
        // A lambda's captures live in the closure object, not in the coroutine frame, and this
        // closure is a temporary. The body uses s after its waits, which is why the lambda goes
        // through Sequence::Of instead of being called on the spot.
        s.StartSequence(Sequence::Of([&s]() -> Sequence {
            s.Note("started");
            co_await NextFrame();
            s.Note("next frame");
            co_await WaitForSeconds(0.0f);
            s.Note("zero seconds");
        }));
    };
    Step(6);
    // The resume pass of frame 3 comes after Update and must pass over a wait that was registered
    // during that same Update, otherwise "next frame" would carry the stamp 3.
    EXPECT_EQ(journal, (std::vector<std::string>{"3 started", "4 next frame", "5 zero seconds"}));
}

TEST_F(SequenceTest, ZeroSecondWaitStillWaitsOneFrame) {
    Script& s = MakeScript();
    s.StartSequence(s.WaitGameSeconds(0.0f));
    EXPECT_FALSE(Noted("0 game wait over"));
    Step();
    EXPECT_TRUE(Noted("1 game wait over"));
}

TEST_F(SequenceTest, FixedUpdateWaitResumesOncePerFixedStepRightAfterFixedUpdate) {
    Script& s = MakeScript();
    int resumes = 0;
    int fixedSteps = 0;
    s.StartSequence(s.FixedSteps(resumes));
    // 60 frames of 1/60 s hold 50 fixed steps of 0.02 s, spread unevenly over the frames.
    Step(60);
    // Rounded to the nearest whole number because the quotient of two floating-point times may
    // come out just below 50, and a plain cast would then give 49.
    fixedSteps = static_cast<int>(std::lround(engine.time().fixedTime / 0.02));
    EXPECT_EQ(fixedSteps, 50);
    EXPECT_EQ(resumes, 50);

    s._LogPhases = true;
    journal.clear();
    Step(6);
    for (size_t i = 0; i < journal.size(); ++i) {
        if (journal[i].find("fixed resume") != std::string::npos) {
            // Guards the i - 1 below, which would wrap round for an unsigned 0.
            ASSERT_GT(i, 0u);
            EXPECT_NE(journal[i - 1].find("FixedUpdate"), std::string::npos) << journal[i - 1];
        }
    }
    // Equal counts rule out a fixed step without a resume. The search is case-sensitive, so
    // "FixedUpdate" does not match "fixed resume".
    EXPECT_EQ(NotesContaining("fixed resume").size(), NotesContaining("FixedUpdate").size());
}

TEST_F(SequenceTest, WaitAfterAFixedStepResumesInThatFramesUpdatePass) {
    // The shape of a lane change: wait for the physics step, then step once per frame.
    Script& s = MakeScript();
    s.StartSequence(Sequence::Of([&s]() -> Sequence {
        co_await WaitForFixedUpdate();
        s.Note("fixed");
        co_await NextFrame();
        s.Note("frame");
        co_await NextFrame();
        s.Note("frame");
    }));
    Step(4);
    std::vector<std::string> notes = journal;
    ASSERT_EQ(notes.size(), 3u);
    // The fixed step and the first frame step land in the same frame.
    EXPECT_EQ(notes[0].substr(0, notes[0].find(' ')), notes[1].substr(0, notes[1].find(' ')));
}

TEST_F(SequenceTest, WaitUntilAndWaitWhileCheckAfterUpdate) {
    Script& s = MakeScript();
    bool open = false;
    int guard = 3;
    s.StartSequence(Sequence::Of([&]() -> Sequence {
        co_await WaitUntil([&] { return open; });
        s.Note("opened");
        // The condition is tested at the await itself and then once per frame: guard falls to 2 on
        // frame 6, to 1 on frame 7 and to 0 on frame 8, where the wait ends.
        co_await WaitWhile([&] { return --guard > 0; });
        s.Note("guard down");
        co_await WaitUntil([] { return true; });  // already true: no wait at all
        s.Note("no wait");
    }));
    Step(5);
    EXPECT_TRUE(journal.empty());
    // Set between frames 5 and 6, so the check on frame 6 is the first to see it.
    open = true;
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"6 opened"}));
    Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"6 opened", "8 guard down", "8 no wait"}));
}

TEST_F(SequenceTest, AwaitingAnotherSequenceRunsItToItsEnd) {
    Script& s = MakeScript();
    // Called directly, without Sequence::Of, because this closure is a named local that outlives
    // the steps below. The parameter n is copied into the coroutine frame.
    auto inner = [&s](int n) -> Sequence {
        for (int i = 0; i < n; ++i) {
            s.Note("inner " + std::to_string(i));
            co_await NextFrame();
        }
    };
    s.StartSequence(Sequence::Of([&]() -> Sequence {
        s.Note("outer begin");
        co_await inner(2);
        s.Note("outer after inner");
        // The co_return is what makes this lambda a coroutine; an empty body would be a plain
        // function that returns no Sequence.
        co_await Sequence::Of([&]() -> Sequence { co_return; });  // ends at once
        s.Note("outer end");
    }));
    Step(3);
    // The outer body goes on in the very frame its inner sequence ends. On frame 2 the loop of
    // inner runs out, and both remaining outer notes follow without another frame passing.
    EXPECT_EQ(journal, (std::vector<std::string>{"0 outer begin", "0 inner 0", "1 inner 1",
                                                 "2 outer after inner", "2 outer end"}));
    EXPECT_EQ(engine.sequences().RunningCount(), 0);
}

// ---------------------------------------------------------------------------
// Stopping
// ---------------------------------------------------------------------------

TEST_F(SequenceTest, StopByHandleDestroysTheFrameAndItNeverResumes) {
    Script& s = MakeScript();
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    // Moving the pointer in leaves the coroutine as its only owner, so watch expires just when the
    // coroutine's frame is destroyed.
    SequenceHandle h = s.StartSequence(s.Guarded(std::move(alive)));
    Step(10);
    EXPECT_FALSE(watch.expired());
    s.StopSequence(h);
    EXPECT_TRUE(watch.expired());  // frame and its locals gone at once
    EXPECT_FALSE(h.IsRunning());
    Step(120);
    EXPECT_FALSE(Noted("60 guarded end"));
    // Stopping again, or through the handle itself, is harmless.
    s.StopSequence(h);
    h.Stop();
}

TEST_F(SequenceTest, StopAllStopsOnlyTheSequencesOfThatComponent) {
    Script& a = MakeScript("a");
    Script& b = MakeScript("b");
    int ticksA = 0;
    int ticksB = 0;
    a.StartSequence(a.Ticker(ticksA));
    a.StartSequence(a.Ticker(ticksA));
    b.StartSequence(b.Ticker(ticksB));
    a.StopAllSequences();
    Step(5);
    // Both tickers of a had counted once when they were stopped, which makes 2. The one of b
    // counts its start and five frames, which makes 6.
    EXPECT_EQ(ticksA, 2);
    EXPECT_EQ(ticksB, 6);
}

TEST_F(SequenceTest, DestroyedOwnerStopsItsSequencesWithoutAnotherResume) {
    Script& s = MakeScript();
    s._LogPhases = true;
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    int ticks = 0;
    s.StartSequence(s.Guarded(std::move(alive)));
    s.StartSequence(s.Ticker(ticks));
    Step(5);
    engine.Destroy(s.gameObject());
    Step();  // still ticks this frame; destroyed at its end
    // One for the start, five for the first frames and one for the frame in which the destruction
    // is carried out.
    EXPECT_EQ(ticks, 7);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(engine.sequences().RunningCount(), 0);
    Step(120);
    EXPECT_EQ(ticks, 7);
}

TEST_F(SequenceTest, SelfStopTakesEffectAtTheNextWait) {
    Script& s = MakeScript();
    SequenceHandle self;
    self = s.StartSequence(Sequence::Of([&]() -> Sequence {
        // This wait has to come first. The body runs to its first wait inside StartSequence,
        // before the returned handle has been assigned to self.
        co_await NextFrame();
        // The body is running at this point, so its frame cannot be destroyed under it. The stop
        // is carried out at the next co_await, and the note in between is still written.
        s.StopSequence(self);
        s.Note("after stop, before the wait");
        co_await NextFrame();
        s.Note("never");
    }));
    Step(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 after stop, before the wait"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(SequenceTest, DeactivatingTheObjectStopsItsSequencesButDisablingTheComponentDoesNot) {
    Script& kept = MakeScript("disabled component");
    Script& lost = MakeScript("inactive object");
    int keptTicks = 0;
    int lostTicks = 0;
    kept.StartSequence(kept.Ticker(keptTicks));
    lost.StartSequence(lost.Ticker(lostTicks));
    kept.SetEnabled(false);
    lost.gameObject().SetActive(false);
    Step(3);
    lost.gameObject().SetActive(true);
    Step(3);
    // The start and six frames make 7 in spite of the disabled component. The other sequence keeps
    // only its start, as it was stopped before the first frame.
    EXPECT_EQ(keptTicks, 7);
    EXPECT_EQ(lostTicks, 1);  // not resumed on reactivation
}

TEST_F(SequenceTest, InactiveObjectCannotStartASequence) {
    LogLines log;
    Script& s = MakeScript("pooled coin");
    s.gameObject().SetActive(false);
    int ticks = 0;
    // Calling Ticker only creates the coroutine. The count of 0 shows that nothing of its body
    // runs before StartSequence accepts it.
    SequenceHandle h = s.StartSequence(s.Ticker(ticks));
    EXPECT_FALSE(h.IsValid());
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log.Has("W [Sequence] Could not start a sequence on \"pooled coin\""));
}

TEST_F(SequenceTest, SequencesEndWithTheirSceneUnlessTheOwnerSurvivesSceneLoads) {
    int sceneTicks = 0;
    int persistentTicks = 0;
    engine.scenes().Register("Scene-Dev", [&](Engine& e, Scene&) {
        auto* s = e.CreateObject("board").AddComponent<Script>(journal);
        s->StartSequence(s->Ticker(sceneTicks));
    });
    engine.scenes().Register("Main", [](Engine&, Scene&) {});
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Scene-Dev"));
    GameObject& app = engine.CreateObject("ApplicationManager");
    // The object is created while Scene-Dev is loaded, so without this call it would go when Main
    // replaces that scene.
    engine.DontDestroyOnLoad(app);
    auto* persistent = app.AddComponent<Script>(journal);
    persistent->StartSequence(persistent->Ticker(persistentTicks));
    Step(2);
    engine.scenes().LoadScene("Main");
    Step(5);
    EXPECT_EQ(sceneTicks, 4);  // start, frames 1 and 2, and the frame of the switch
    EXPECT_EQ(persistentTicks, 8);
}

TEST_F(SequenceTest, SequencesStartedAndStoppedFromOtherSequencesAreSafe) {
    Script& s = MakeScript();
    int ticks = 0;
    SequenceHandle ticker = s.StartSequence(s.Ticker(ticks));
    s.StartSequence(Sequence::Of([&]() -> Sequence {
        co_await NextFrame();
        s.StopSequence(ticker);
        // Started mid-pass: it ran up to its wait, and waits for the next frame.
        s.StartSequence(s.WaitGameSeconds(0.0f));
    }));
    Step(3);
    // The ticker was started first and is resumed first: it counts on frame 1, and the other body
    // stops it later in the same pass.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(NotesContaining("game wait over"), (std::vector<std::string>{"2 game wait over"}));
}

// ---------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------

TEST_F(SequenceTest, RefusedPreferenceWriteEndsOnlyThatSequenceAndIsLogged) {
    LogLines log;
    Script& s = MakeScript();
    prefs.SetFailWrites(true);
    int ticks = 0;
    s.StartSequence(s.Ticker(ticks));
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    // The closure takes its own copy of alive. After the reset below that copy is the last owner,
    // so watch also shows that the closure was released with the failed sequence.
    SequenceHandle failing = s.StartSequence(Sequence::Of([&, alive]() -> Sequence {
        co_await NextFrame();
        // The write throws on frame 2 inside the inner sequence. The exception passes through the
        // co_await into the outer body and ends that too, so neither note is written.
        co_await Sequence::Of([&]() -> Sequence {
            co_await NextFrame();
            prefs.SetInt("PlayerLevel", 3);  // throws: the store refuses
            s.Note("never");
        });
        s.Note("never either");
    }));
    alive.reset();
    EXPECT_NO_THROW(Step(5));
    EXPECT_TRUE(log.Has("E [Engine] Could not store preference value"));
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(ticks, 6);
}

TEST_F(SequenceTest, RefusedWriteDuringTheSynchronousStartIsLoggedToo) {
    LogLines log;
    Script& s = MakeScript();
    prefs.SetFailWrites(true);
    SequenceHandle h;
    EXPECT_NO_THROW(h = s.StartSequence(Sequence::Of([&]() -> Sequence {
        prefs.SetFloat("TotalTimeSpeedUp", 1.0f);
        // Not reached, since the write above throws, but without a co_await the lambda would be no
        // coroutine and the throw would come from a plain call.
        co_await NextFrame();
    })));
    // The sequence was accepted and ended during its start, so the handle is valid but not
    // running. A refused start, as on an inactive object, gives an invalid handle instead.
    EXPECT_TRUE(h.IsValid());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Has("Could not store preference value"));
}

TEST_F(SequenceTest, EmptyOrUnownedSequencesAreHandled) {
    Script& s = MakeScript();
    EXPECT_FALSE(s.StartSequence(Sequence{}).IsValid());
    int ticks = 0;
    // Ticker touches only the caller's counter and no member of the script, so it can go on after
    // its object is destroyed.
    SequenceHandle unowned = engine.sequences().Start(s.Ticker(ticks), nullptr);
    engine.Destroy(s.gameObject());
    Step(3);
    // Owned by nobody: it outlives the object (the body must not touch it, and doesn't).
    EXPECT_TRUE(unowned.IsRunning());
    EXPECT_EQ(ticks, 4);
    engine.sequences().StopAll();
    EXPECT_FALSE(unowned.IsRunning());
}

// ---------------------------------------------------------------------------
// Delayed calls by name
// ---------------------------------------------------------------------------

TEST_F(SequenceTest, InvokeCallsOnceAfterTheDelayAndCancelPreventsIt) {
    Script& s = MakeScript();
    int offers = 0;
    int other = 0;
    s.RegisterInvokable("RandomOpen", [&] {
        s.Note("RandomOpen");
        ++offers;
    });
    s.RegisterInvokable("Other", [&] { ++other; });
    s.Invoke("RandomOpen", 1.5f);
    s.Invoke("Other", 0.5f);
    EXPECT_TRUE(s.IsInvoking("RandomOpen"));
    Step(120);
    EXPECT_EQ(journal, (std::vector<std::string>{"90 RandomOpen"}));
    EXPECT_FALSE(s.IsInvoking("RandomOpen"));

    s.Invoke("RandomOpen", 1.0f);
    s.Invoke("RandomOpen", 2.0f);
    s.CancelInvoke("RandomOpen");  // every pending call of that name
    EXPECT_FALSE(s.IsInvoking("RandomOpen"));
    // Long enough to pass both cancelled times, 60 and 120 frames on, so a call that was left
    // pending would raise offers above 1.
    Step(200);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(other, 1);
}

TEST_F(SequenceTest, InvokeRunsOnGameTime) {
    Script& s = MakeScript();
    int calls = 0;
    s.RegisterInvokable("RandomOpen", [&] { ++calls; });
    s.Invoke("RandomOpen", 0.5f);
    Time::SetTimeScale(0.0f);
    Step(100);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1.0f);
    Step(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, InvokeRepeatingKeepsItsBeatUntilCancelled) {
    Script& s = MakeScript();
    s.RegisterInvokable("Tick", [&] { s.Note("Tick"); });
    s.InvokeRepeating("Tick", 1.0f, 0.5f);
    Step(150);
    // The first call comes after 1 s, on frame 60, and the others follow 0.5 s or 30 frames apart.
    EXPECT_EQ(journal, (std::vector<std::string>{"60 Tick", "90 Tick", "120 Tick", "150 Tick"}));
    s.CancelInvoke();
    Step(100);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(SequenceTest, UnknownOperationOrBadRateIsLoggedAndHarmless) {
    LogLines log;
    Script& s = MakeScript("hud");
    s.Invoke("Nope", 0.1f);
    EXPECT_FALSE(s.IsInvoking("Nope"));
    EXPECT_TRUE(log.Has("W [Sequence] Invoke: \"hud\" has no operation \"Nope\""));
    int calls = 0;
    s.RegisterInvokable("Tick", [&] { ++calls; });
    // A rate of 0 drops only the repeats: the first call still comes after 0.1 s, so calls ends at
    // 1.
    s.InvokeRepeating("Tick", 0.1f, 0.0f);
    EXPECT_TRUE(log.Has("needs a repeat rate above 0"));
    Step(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, DestroyedComponentsPendingCallsNeverRun) {
    Script& s = MakeScript();
    int calls = 0;
    s.RegisterInvokable("RandomOpen", [&] { ++calls; });
    s.Invoke("RandomOpen", 0.5f);
    s.InvokeRepeating("RandomOpen", 0.2f, 0.2f);
    // Destroys the component, not its object, before the first call falls due on frame 12.
    engine.Destroy(s);
    Step(120);
    EXPECT_EQ(calls, 0);
}

TEST_F(SequenceTest, CallThatCancelsAndReschedulesItselfIsSafe) {
    Script& s = MakeScript();
    int calls = 0;
    s.RegisterInvokable("Again", [&] {
        ++calls;
        s.CancelInvoke("Again");
        // This replaces the function that is being executed, so its closure must survive until it
        // returns. The new one runs 0.1 s later and does not reschedule itself: 1 + 100 = 101.
        s.RegisterInvokable("Again", [&] { calls += 100; });  // replaced while running
        s.Invoke("Again", 0.1f);
    });
    s.Invoke("Again", 0.1f);
    Step(20);
    EXPECT_EQ(calls, 101);
}

TEST_F(SequenceTest, PendingCallsDoNotStopWithTheSequences) {
    Script& s = MakeScript();
    int calls = 0;
    s.RegisterInvokable("RandomOpen", [&] { ++calls; });
    s.Invoke("RandomOpen", 0.2f);
    s.StopAllSequences();
    Step(20);
    EXPECT_EQ(calls, 1);
}

}  // namespace
