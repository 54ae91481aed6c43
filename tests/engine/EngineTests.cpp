// Engine host: call-back order, activation, destruction at the end of the frame, scene
// loading and its timing, look-ups, time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Template.h"

namespace {

// Points at the journal of the running test and is null otherwise. Recorders write through it
// because they hold no link to the fixture.
std::vector<std::string>* g_Journal = nullptr;

void Note(const std::string& s) {
    // Entries are dropped when no journal is set, so call-backs that arrive after TearDown write
    // nowhere.
    if (g_Journal) {
        g_Journal->push_back(s);
    }
}

// Writes its id and the name of each call-back to the journal, so a test can compare the exact
// order of calls. The hooks let a test act from inside Awake, Start or Update; they run after the
// entry is written, so whatever a hook causes appears later in the journal.
class Recorder : public Component {
public:
    explicit Recorder(std::string id) : _Id(std::move(id)) {}
    std::string _Id;
    // Silences the entries of FixedUpdate, Update and LateUpdate, leaving the life-cycle ones. The
    // Update hook still runs when this is false.
    bool _RecordUpdates = true;
    std::function<void(Recorder&)> _OnAwake;
    std::function<void(Recorder&)> _OnStart;
    std::function<void(Recorder&)> _OnUpdate;

protected:
    void Awake() override {
        Note(_Id + ".Awake");
        if (_OnAwake) {
            _OnAwake(*this);
        }
    }
    void OnEnable() override { Note(_Id + ".OnEnable"); }
    void Start() override {
        Note(_Id + ".Start");
        if (_OnStart) {
            _OnStart(*this);
        }
    }
    void FixedUpdate() override {
        if (_RecordUpdates) {
            Note(_Id + ".FixedUpdate");
        }
    }
    void Update() override {
        if (_RecordUpdates) {
            Note(_Id + ".Update");
        }
        if (_OnUpdate) {
            _OnUpdate(*this);
        }
    }
    void LateUpdate() override {
        if (_RecordUpdates) {
            Note(_Id + ".LateUpdate");
        }
    }
    void OnDisable() override { Note(_Id + ".OnDisable"); }
    void OnDestroy() override { Note(_Id + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(_Id + (p ? ".Pause" : ".Resume")); }
    void OnApplicationFocus(bool f) override { Note(_Id + (f ? ".Focus" : ".Blur")); }
};

// Gives each test a fresh engine and journal and drives the engine by hand. A test calls Step to
// let frames pass and reads the journal with Count or compares it whole. Fixtures that override
// SetUp must call this one, or nothing is recorded.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { g_Journal = &journal; }
    // Runs before the fixture's members are destroyed, so the global never points at a dead
    // journal.
    void TearDown() override { g_Journal = nullptr; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The frame time is fixed rather than measured, which makes the number of fixed steps
            // in a test predictable.
            engine.Frame(1.0f / 60.0f);
        }
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    std::vector<std::string> journal;
    // Declared after the journal, so it is destroyed first. Default services are enough, as these
    // tests supply no platform of their own.
    Engine engine{Engine::Services{}};
};

TEST_F(EngineTest, FirstFrameRunsCallbacksInDocumentedOrder) {
    engine.CreateObject("a").AddComponent<Recorder>("a");
    // Awake and OnEnable are expected inside AddComponent itself, before any frame has run; Start
    // waits for the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    // 1/60 s does not yet fill one 0.02 s fixed step.
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();
    // Two frames add up to 0.0333 s, enough for one fixed step of 0.02 s, with 0.0133 s carried
    // over. Start does not come again.
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    auto* r = engine.CreateObject("a").AddComponent<Recorder>("a");
    r->_RecordUpdates = true;
    Step(60);  // one second: fifty 0.02 s steps
    EXPECT_EQ(Count("a.FixedUpdate"), 50);
    // At scale 0 no scaled time builds up, so fixed steps stop while Update goes on once per
    // frame.
    engine.time().timeScale = 0.0f;
    journal.clear();
    Step(60);
    EXPECT_EQ(Count("a.FixedUpdate"), 0);
    EXPECT_EQ(Count("a.Update"), 60);
}

TEST_F(EngineTest, InactiveObjectWakesWhenActivated) {
    GameObject& go = engine.CreateObject("a");
    // Switched off before the component is added, so Awake is held back too and not just OnEnable.
    go.SetActive(false);
    go.AddComponent<Recorder>("a");
    Step();
    EXPECT_TRUE(journal.empty());
    // The held-back calls must come during SetActive, without waiting for a frame.
    go.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    go.SetActive(false);
    EXPECT_EQ(journal.back(), "a.OnDisable");
}

TEST_F(EngineTest, ParentDeactivationReachesChildrenButNotSwitchedOffOnes) {
    GameObject& parent = engine.CreateObject("p");
    GameObject& child = engine.CreateObject("c", &parent.transform());
    GameObject& off = engine.CreateObject("o", &parent.transform());
    child.AddComponent<Recorder>("c");
    off.AddComponent<Recorder>("o");
    // This one is off by its own flag. Clearing the journal afterwards removes its OnDisable, so
    // that only the parent's effect is compared.
    off.SetActive(false);
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched by its parent, which is why switching the parent back on
    // is enough to bring it back.
    EXPECT_TRUE(child.activeSelf());
    journal.clear();
    parent.SetActive(true);
    // No second Awake is expected, and nothing from the object that was switched off itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnEnable"}));
}

// The hierarchy flag is kept, not walked: every way of changing an ancestor or the
// parent must reach it, and with it the enable call-backs.
TEST_F(EngineTest, ActiveInHierarchyFollowsAncestorsAndReparenting) {
    GameObject& root = engine.CreateObject("root");
    GameObject& middle = engine.CreateObject("middle", &root.transform());
    GameObject& leaf = engine.CreateObject("leaf", &middle.transform());
    GameObject& elsewhere = engine.CreateObject("elsewhere");
    leaf.AddComponent<Recorder>("leaf");
    journal.clear();

    root.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // The leaf is already off through the root, so this must not send another OnDisable.
    middle.SetActive(false);
    root.SetActive(true);  // the middle one still holds the leaf off
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(journal == (std::vector<std::string>{"leaf.OnDisable"}));

    // Moving from under an inactive parent to an active one has to enable the leaf, although
    // nobody called SetActive on it.
    leaf.transform().SetParent(&elsewhere.transform());
    EXPECT_TRUE(leaf.activeInHierarchy());
    EXPECT_EQ(journal.back(), "leaf.OnEnable");
    elsewhere.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    leaf.transform().SetParent(&root.transform());
    EXPECT_TRUE(leaf.activeInHierarchy());
    // Counted since the journal was cleared: enabled by the two moves, disabled by the root and
    // then by its new parent.
    EXPECT_EQ(Count("leaf.OnEnable"), 2);
    EXPECT_EQ(Count("leaf.OnDisable"), 2);
}

// Components switched off and on again, in any order, run in the order they were created.
TEST_F(EngineTest, ReEnabledComponentsKeepCreationOrderInEveryPhase) {
    GameObject& a = engine.CreateObject("a");
    GameObject& b = engine.CreateObject("b");
    GameObject& c = engine.CreateObject("c");
    a.AddComponent<Recorder>("a");
    Recorder* rb = b.AddComponent<Recorder>("b");
    c.AddComponent<Recorder>("c");
    // Gets Start out of the way, so that the frame compared later holds nothing but the three
    // update phases.
    Step(2);
    c.SetActive(false);
    rb->SetEnabled(false);
    a.SetActive(false);
    Step();
    // Switched on as c, a, b, which differs from the creation order; a list that merely appended
    // on enabling would run them in that order. One component is switched by its own flag and two
    // through their objects, so both ways are covered.
    c.SetActive(true);
    a.SetActive(true);
    rb->SetEnabled(true);
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate",
                                                 "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                                 "b.LateUpdate", "c.LateUpdate"}));
}

// A component switched on by another one's Update takes part from the next phase on; one
// switched off is not called again.
TEST_F(EngineTest, ComponentsSwitchedDuringUpdateChangeFromTheNextPhase) {
    Recorder* first = engine.CreateObject("first").AddComponent<Recorder>("first");
    Recorder* second = engine.CreateObject("second").AddComponent<Recorder>("second");
    Recorder* third = engine.CreateObject("third").AddComponent<Recorder>("third");
    Step(2);
    second->SetEnabled(false);
    Step();
    // The first recorder runs before the other two, so both changes happen while their turns in
    // this Update phase are still ahead.
    first->_OnUpdate = [&](Recorder&) {
        second->SetEnabled(true);
        third->SetEnabled(false);
    };
    journal.clear();
    Step();
    // Being later in the order does not help a component enabled in mid-phase: it misses this
    // Update but gets the LateUpdate of the same frame. The disabled one loses its turn at once.
    EXPECT_EQ(Count("second.Update"), 0);
    EXPECT_EQ(Count("third.Update"), 0);
    EXPECT_EQ(Count("second.LateUpdate"), 1);
    EXPECT_EQ(Count("third.LateUpdate"), 0);
    // Without the hook the next frame shows the settled state, where the second recorder takes
    // part in Update again.
    first->_OnUpdate = nullptr;
    journal.clear();
    Step();
    EXPECT_EQ(Count("second.Update"), 1);
    EXPECT_EQ(Count("third.Update"), 0);
}

TEST_F(EngineTest, DestroyTakesEffectAtEndOfFrame) {
    GameObject& go = engine.CreateObject("victim");
    auto* r = go.AddComponent<Recorder>("v");
    // A Ref turns false once its target is gone, so it can be asked after the destruction, when
    // the raw pointer may not be used.
    Ref<Recorder> ref(r);
    Step();
    // Destroyed from another component's Update: the victim lives until the frame ends.
    auto* killer = engine.CreateObject("killer").AddComponent<Recorder>("k");
    killer->_RecordUpdates = false;
    killer->_OnUpdate = [&](Recorder&) {
        // Keeps the hook from following the reference once the victim has gone, should it run
        // again.
        if (ref) {
            engine.Destroy(ref->gameObject());
            // Asked right after Destroy, within the same Update: the request is noted but the
            // component must still exist.
            EXPECT_TRUE(static_cast<bool>(ref));
        }
    };
    journal.clear();
    Step();
    EXPECT_FALSE(static_cast<bool>(ref));
    EXPECT_EQ(Count("v.OnDisable"), 1);
    EXPECT_EQ(Count("v.OnDestroy"), 1);
    EXPECT_EQ(engine.Find("victim"), nullptr);
}

TEST_F(EngineTest, DestroyingParentDestroysChildren) {
    GameObject& parent = engine.CreateObject("p");
    GameObject& child = engine.CreateObject("c", &parent.transform());
    Ref<Recorder> childRef(child.AddComponent<Recorder>("c"));
    // Only the parent is named here; the child has to go with it, and the engine's object list
    // must end up empty.
    engine.Destroy(parent);
    Step();
    EXPECT_FALSE(static_cast<bool>(childRef));
    EXPECT_EQ(Count("c.OnDestroy"), 1);
    EXPECT_TRUE(engine.objects().empty());
}

TEST_F(EngineTest, ComponentCreatedInStartGetsItsOwnStartBeforeUpdate) {
    auto* a = engine.CreateObject("a").AddComponent<Recorder>("a");
    a->_RecordUpdates = false;
    // The new component is added while the engine is still working through the pending Starts. Its
    // own Start must follow in the same frame and not wait for the next one.
    a->_OnStart = [](Recorder& self) {
        self.gameObject().AddComponent<Recorder>("b")->_RecordUpdates = false;
    };
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "b.Awake",
                                                 "b.OnEnable", "b.Start"}));
}

TEST_F(EngineTest, PauseAndFocusReachActiveComponentsOnly) {
    engine.CreateObject("a").AddComponent<Recorder>("a");
    GameObject& off = engine.CreateObject("b");
    off.AddComponent<Recorder>("b");
    // The journal is cleared after this, so the OnDisable it causes does not count. The two
    // messages below are delivered during the call, with no frame in between.
    off.SetActive(false);
    Step();
    journal.clear();
    engine.SendApplicationPause(true);
    engine.SendApplicationFocus(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Pause", "a.Blur"}));
}

TEST_F(EngineTest, TemplatesAreCopiedFresh) {
    // A template holds a function that builds the object, and each Instantiate runs it again. The
    // two results are therefore separate objects with a recorder each.
    Template car("car", [](Engine& e, Transform* parent) -> GameObject& {
        GameObject& go = e.CreateObject("car", parent);
        go.AddComponent<Recorder>("car")->_RecordUpdates = false;
        return go;
    });
    GameObject* one = car.Instantiate(engine);
    GameObject* two = car.Instantiate(engine);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(one, two);
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 2u);
    // A default-made template has no builder and must give null instead of calling an empty
    // function.
    EXPECT_EQ(Template().Instantiate(engine), nullptr);
}

TEST_F(EngineTest, TransformHierarchyComposesWorldValues) {
    GameObject& parent = engine.CreateObject("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = engine.CreateObject("c", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // The child's offset is scaled, turned, then moved: (1, 0, 0) becomes (2, 0, 0), then (0, 2,
    // 0), then (10, 2, 0).
    Vec3 w = child.transform().position();
    EXPECT_NEAR(w.x, 10.0f, 1e-4f);
    EXPECT_NEAR(w.y, 2.0f, 1e-4f);
    // Re-parenting keeps the world pose.
    child.transform().SetParent(nullptr);
    // With no second argument SetParent keeps the world pose, so the parent's turn and scale move
    // into the child's local values: scale 2 and 90 degrees. The later tests pass false to keep
    // the local values instead.
    EXPECT_NEAR(child.transform().position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(child.transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(child.transform().eulerAngles().z, 90.0f, 1e-3f);
}

// Levels that neither turn nor scale are passed through quickly; every mix of plain and
// turned or scaled levels must still give the same world values and undo them exactly.
TEST_F(EngineTest, WorldValuesHoldThroughPlainAndTurnedLevels) {
    struct Level {
        float degrees;
        float scale;
    };
    // The first chain is plain throughout; the others put the turned or scaled level at the top,
    // in the middle, at the bottom or everywhere.
    const std::vector<std::vector<Level>> chains = {
        {{0, 1}, {0, 1}, {0, 1}},
        {{90, 1}, {0, 1}, {0, 2}},
        {{0, 1}, {45, 0.5f}, {0, 1}},
        {{30, 3}, {-60, 1}, {90, 0.25f}},
    };
    for (const auto& chain : chains) {
        SCOPED_TRACE(chain.size() * 100 + static_cast<size_t>(chain[0].degrees));
        Transform* parent = nullptr;
        float turned = 0.0f;
        for (const Level& level : chain) {
            GameObject& o = engine.CreateObject("level", parent);
            o.transform().SetLocalPosition({1, 2, 0});
            o.transform().SetLocalEulerAngles({0, 0, level.degrees});
            o.transform().SetLocalScale({level.scale, level.scale, 1});
            parent = &o.transform();
            // All turns are about z and the scale is equal in x and y, so the world turn of the
            // chain is simply the sum of its angles.
            turned += level.degrees;
        }
        GameObject& leaf = engine.CreateObject("leaf", parent);
        // Composed by hand, from the leaf up.
        Vec3 expected{1.0f, 1.0f, 0.0f};
        leaf.transform().SetLocalPosition(expected);
        // Walks from the innermost level to the root, since each parent acts on the result of the
        // one below it. For the second chain the leaf's (1, 1) becomes (3, 4), then (4, 6), and
        // the top's 90 degrees turn that into (-5, 6).
        for (auto level = chain.rbegin(); level != chain.rend(); ++level) {
            const float a = level->degrees * Mathf::Deg2Rad;
            const Vec3 scaled = expected * level->scale;
            expected = Vec3{1.0f + scaled.x * std::cos(a) - scaled.y * std::sin(a),
                            2.0f + scaled.x * std::sin(a) + scaled.y * std::cos(a), 0.0f};
        }
        EXPECT_NEAR(leaf.transform().position().x, expected.x, 1e-4f);
        EXPECT_NEAR(leaf.transform().position().y, expected.y, 1e-4f);

        const Vec3 world{3.5f, -7.25f, 0.0f};
        // Setting a world position must undo all the parents to find the local one; reading it
        // back composes them again, so an error in either direction shows.
        leaf.transform().SetPosition(world);
        const Vec3 back = leaf.transform().position();
        EXPECT_NEAR(back.x, world.x, 1e-4f);
        EXPECT_NEAR(back.y, world.y, 1e-4f);
        const Quat facing = Quat::AngleAxis(15.0f, Vec3::Forward());
        leaf.transform().SetRotation(facing);
        EXPECT_NEAR(Quat::Dot(leaf.transform().rotation(), facing), 1.0f, 1e-5f);
        // The leaf's local turn must cancel its parents: 15 minus their sum, brought into 0 to
        // 360. For the second chain that is 15 - 90 = -75, hence 285.
        const float wanted = std::fmod(std::fmod(15.0f - turned, 360.0f) + 360.0f, 360.0f);
        const float local = leaf.transform().localEulerAngles().z;
        // Compares angles around the circle: the difference is folded into -180 to 180, so 359.99
        // against 0 counts as -0.01 and not as almost a full turn.
        EXPECT_NEAR(std::fmod(local - wanted + 540.0f, 360.0f) - 180.0f, 0.0f, 1e-2f);
    }
}

// A child remembers its world rotation between asks; every way its parents can turn, or
// its chain of parents change, must show in the next ask, however deep it sits.
TEST_F(EngineTest, RememberedWorldRotationFollowsEveryChangeAbove) {
    // Handles to the objects of one case, so that a change can be written as a plain function. The
    // members are references, so a Chain is built anew for each case and must not outlive its
    // objects.
    struct Chain {
        Transform& root;
        Transform& mid;
        Transform& leaf;
        Transform& other;  // a separate, turned root
    };
    struct Case {
        const char* name;
        std::function<void(Chain&)> change;
        // The sum of the local turns from the leaf up to its root. After "root turns" it is 30 +
        // 20 + 5 = 55; in the moves, false keeps local turns, so "mid moves house" gives 40 + 20 +
        // 5 = 65.
        float leafDegrees;  // the leaf's world turn afterwards
    };
    // Before any change: root 10, mid 20, leaf 5; the other root 40.
    const std::vector<Case> cases = {
        {"root turns",
         [](Chain& c) {
             c.root.SetLocalEulerAngles({0, 0, 30});
         },
         55},
        {"mid rotates",
         [](Chain& c) {
             c.mid.Rotate({0, 0, 15});
         },
         50},
        {"mid set in world", [](Chain& c) { c.mid.SetRotation(Quat::Euler(0, 0, 100)); }, 105},
        {"mid set in local", [](Chain& c) { c.mid.SetLocalRotation(Quat::Identity()); }, 15},
        {"leaf moves house", [](Chain& c) { c.leaf.SetParent(&c.other, false); }, 45},
        {"mid moves house", [](Chain& c) { c.mid.SetParent(&c.other, false); }, 65},
        {"root joins a parent", [](Chain& c) { c.root.SetParent(&c.other, false); }, 75},
        {"mid leaves its parent", [](Chain& c) { c.mid.SetParent(nullptr, false); }, 25},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GameObject& root = engine.CreateObject("root");
        GameObject& mid = engine.CreateObject("mid", &root.transform());
        GameObject& leaf = engine.CreateObject("leaf", &mid.transform());
        GameObject& other = engine.CreateObject("other");
        root.transform().SetLocalEulerAngles({0, 0, 10});
        mid.transform().SetLocalEulerAngles({0, 0, 20});
        leaf.transform().SetLocalEulerAngles({0, 0, 5});
        other.transform().SetLocalEulerAngles({0, 0, 40});
        // These two asks are more than a check of the setup: they make the leaf and the middle one
        // remember their rotation, so that a value left stale by the change would be seen.
        ASSERT_NEAR(leaf.transform().eulerAngles().z, 35.0f, 1e-3f);
        ASSERT_NEAR(mid.transform().eulerAngles().z, 30.0f, 1e-3f);

        Chain chain{root.transform(), mid.transform(), leaf.transform(), other.transform()};
        test.change(chain);
        EXPECT_NEAR(leaf.transform().eulerAngles().z, test.leafDegrees, 1e-3f);
        // And a world rotation set now is undone against the parents as they stand.
        leaf.transform().SetRotation(Quat::Euler(0, 0, 80));
        // Setting 80 in the world works only if the leaf's local turn is worked out from its
        // parents after the change; using their old rotation would give another angle here.
        EXPECT_NEAR(leaf.transform().eulerAngles().z, 80.0f, 1e-3f);
        for (GameObject* o : {&root, &other}) {
            engine.Destroy(*o);
        }
        // Destroy takes effect at the end of a frame, so a frame has to pass before the next case
        // starts.
        Step();
    }
}

// Destroying a parent leaves its children as roots whose world rotation is their own.
TEST_F(EngineTest, ChildrenOfADestroyedParentForgetItsTurn) {
    // Owned by the test and not made through CreateObject, so it can be destroyed at once with
    // reset(). Engine::Destroy would take the children along, and they are what is examined here.
    auto parent = std::make_unique<GameObject>(engine, "parent", 0);
    GameObject& top = engine.CreateObject("top");
    parent->transform().SetParent(&top.transform(), false);
    top.transform().SetLocalEulerAngles({0, 0, 30});
    GameObject& child = engine.CreateObject("child", &parent->transform());
    GameObject& grandchild = engine.CreateObject("grandchild", &child.transform());
    child.transform().SetLocalEulerAngles({0, 0, 20});
    // The top's 30 and the child's 20. Asking now makes the grandchild remember 50, which the
    // destruction must then invalidate two levels down.
    ASSERT_NEAR(grandchild.transform().eulerAngles().z, 50.0f, 1e-3f);
    parent.reset();
    EXPECT_EQ(child.transform().parent(), nullptr);
    // The child keeps its local 20 and is now a root, so the 30 that came through the destroyed
    // parent is gone.
    EXPECT_NEAR(grandchild.transform().eulerAngles().z, 20.0f, 1e-3f);
}

// The engine remembers which system answers for a type; a system joining or leaving, even
// one that answers for a type asked for before (a derived one, a second one), must show.
TEST_F(EngineTest, SystemLookupsFollowSystemsJoiningAndLeaving) {
    struct Ticker : IEngineSystem {};
    struct FastTicker : Ticker {
        int Order() const override { return -1; }
    };
    struct Other : IEngineSystem {};
    Ticker ticker;
    FastTicker fast;
    Other other;
    // Asking before any system is there matters: an answer of "none" that was remembered must be
    // dropped when a matching system joins.
    EXPECT_EQ(engine.GetSystem<Ticker>(), nullptr);
    engine.AddSystem(other);
    EXPECT_EQ(engine.GetSystem<Ticker>(), nullptr);
    engine.AddSystem(ticker);
    EXPECT_EQ(engine.GetSystem<Ticker>(), &ticker);
    EXPECT_EQ(engine.GetSystem<Other>(), &other);
    // Ordered first, so it now answers for its base type too.
    engine.AddSystem(fast);
    EXPECT_EQ(engine.GetSystem<Ticker>(), &fast);
    EXPECT_EQ(engine.GetSystem<FastTicker>(), &fast);
    // The base type must fall back to the plain one, while the derived type has nobody left to
    // answer for it.
    engine.RemoveSystem(fast);
    EXPECT_EQ(engine.GetSystem<Ticker>(), &ticker);
    EXPECT_EQ(engine.GetSystem<FastTicker>(), nullptr);
    // The systems are locals of this test while the engine belongs to the fixture and lives
    // longer, so they are taken out before they go out of scope.
    engine.RemoveSystem(ticker);
    engine.RemoveSystem(other);
    EXPECT_EQ(engine.GetSystem<Ticker>(), nullptr);
    EXPECT_EQ(engine.GetSystem<Other>(), nullptr);
}

TEST_F(EngineTest, LookupsByNameTagAndType) {
    GameObject& a = engine.CreateObject("Player");
    a.SetTag("Hero");
    a.AddComponent<Recorder>("a");
    GameObject& b = engine.CreateObject("Hidden");
    b.SetTag("Hero");
    // Shares the tag with the first object but is inactive, so look-ups by name and by tag must
    // pass it over; hence one result below and not two.
    b.SetActive(false);
    EXPECT_EQ(engine.Find("Player"), &a);
    EXPECT_EQ(engine.Find("Hidden"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Hero"), &a);
    EXPECT_EQ(engine.FindGameObjectsWithTag("Hero").size(), 1u);
    EXPECT_NE(engine.FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(EngineTest, RefusedStoreWriteInCallbackIsLoggedAndGameGoesOn) {
    std::vector<std::string> lines;
    // The capture is global and refers to the local list, so it has to be removed before this test
    // returns. That is done ahead of the ASSERT, which could leave the function early.
    Log::SetCapture([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto* r = engine.CreateObject("a").AddComponent<Recorder>("a");
    r->_RecordUpdates = false;
    int updates = 0;
    r->_OnUpdate = [&](Recorder&) {
        // Counted before the throw, so a total of 3 shows that the component was called again in
        // the frames after its first failure.
        ++updates;
        throw PreferenceStoreError();
    };
    Step(3);
    Log::SetCapture(nullptr);
    EXPECT_EQ(updates, 3);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("Could not store preference value"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Scenes
// ---------------------------------------------------------------------------

class SceneTest : public EngineTest {
protected:
    // The base SetUp comes first so that the journal is in place. Scenes are numbered in the order
    // they are registered, which gives Boot build index 0 and Board 1.
    void SetUp() override {
        EngineTest::SetUp();
        engine.scenes().Register("Boot", [](Engine& e, Scene&) {
            e.CreateObject("BootObject").AddComponent<Recorder>("boot")->_RecordUpdates = false;
        });
        engine.scenes().Register("Board", [](Engine& e, Scene&) {
            e.CreateObject("BoardObject").AddComponent<Recorder>("board")->_RecordUpdates = false;
        });
    }
};

TEST_F(SceneTest, LoadReplacesSceneFromNextFrame) {
    // LoadSceneNow switches during the call, so the scene can be asked for at once; LoadScene
    // further down only books the switch for the end of the frame.
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Boot"));
    EXPECT_EQ(engine.scenes().GetActiveScene().name, "Boot");
    EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex, 0);
    Step();
    ASSERT_TRUE(engine.scenes().LoadScene("Board"));
    // Still the old scene until the frame ends.
    EXPECT_NE(engine.Find("BootObject"), nullptr);
    EXPECT_EQ(engine.Find("BoardObject"), nullptr);
    Step();
    EXPECT_EQ(engine.Find("BootObject"), nullptr);
    EXPECT_NE(engine.Find("BoardObject"), nullptr);
    EXPECT_EQ(engine.scenes().GetActiveScene().name, "Board");
    EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex, 1);
    EXPECT_EQ(Count("boot.OnDestroy"), 1);
}

TEST_F(SceneTest, SurvivorsKeepTheirObjectAcrossLoads) {
    engine.scenes().LoadSceneNow("Boot");
    GameObject& keeper = engine.CreateObject("Keeper");
    keeper.AddComponent<Recorder>("keeper")->_RecordUpdates = false;
    // Without this the object would belong to Boot and go with it when Board replaces it.
    engine.DontDestroyOnLoad(keeper);
    engine.scenes().LoadScene("Board");
    Step();
    EXPECT_NE(engine.Find("Keeper"), nullptr);
    EXPECT_EQ(Count("keeper.OnDestroy"), 0);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    engine.scenes().LoadSceneNow("Boot");
    auto op = engine.scenes().LoadSceneAsync("Board");
    ASSERT_TRUE(op);
    // Set before the first frame runs, so the load cannot finish ahead of it. Ten frames are then
    // given to show that progress stops at 0.9 and the old scene stays.
    op->allowSceneActivation = false;
    Step(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.scenes().GetActiveScene().name, "Boot");
    bool completed = false;
    // Attached while the load is held, so it is in place when the next frame completes it.
    op->completed = [&](AsyncOperation&) { completed = true; };
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine.scenes().GetActiveScene().name, "Board");
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithoutHarm) {
    engine.scenes().LoadSceneNow("Boot");
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    // A refused background load gives a null handle, where the plain load gives false. Callers
    // have to check it before setting anything on it.
    EXPECT_EQ(engine.scenes().LoadSceneAsync("Nowhere"), nullptr);
    Step();
    EXPECT_EQ(engine.scenes().GetActiveScene().name, "Boot");
}

// A scene switched from inside an Update destroys the old objects while the phase is
// still walking them: the rest of the frame must neither call nor touch what was freed.
TEST_F(SceneTest, SceneSwitchedInsideUpdateLeavesTheFrameIntact) {
    engine.scenes().Register("Busy", [](Engine& e, Scene&) {
        for (const char* id : {"one", "two", "three"}) {
            e.CreateObject(id).AddComponent<Recorder>(id);
        }
    });
    engine.scenes().LoadSceneNow("Busy");
    Step();
    // This recorder was created first, so when its hook replaces the scene the turns of the other
    // two in this Update are still to come. The hook itself belongs to a component of the scene
    // being removed.
    engine.Find("one")->GetComponent<Recorder>()->_OnUpdate = [this](Recorder&) {
        engine.scenes().LoadSceneNow("Board");
    };
    journal.clear();
    Step();
    EXPECT_EQ(Count("two.Update"), 0);
    EXPECT_EQ(Count("three.LateUpdate"), 0);
    // Exactly one OnDestroy is expected even though the removal happens in mid-phase.
    EXPECT_EQ(Count("three.OnDestroy"), 1);
    // The hook went with its component, so no further switch happens; these frames check that
    // nothing of the old scene is still being called or listed.
    Step(3);
    EXPECT_EQ(engine.scenes().GetActiveScene().name, "Board");
    EXPECT_EQ(engine.Find("two"), nullptr);
    EXPECT_NE(engine.Find("BoardObject"), nullptr);
}

TEST_F(SceneTest, UnloadDestroysOnlyThatScenesObjects) {
    engine.scenes().LoadSceneNow("Boot");
    EXPECT_TRUE(engine.scenes().UnloadScene("Boot"));
    // Registered but not loaded, so there is nothing to unload and the call must be refused.
    EXPECT_FALSE(engine.scenes().UnloadScene("Board"));
    Step();
    EXPECT_EQ(engine.Find("BootObject"), nullptr);
    // Boot was the only scene loaded, so none is active after it has gone.
    EXPECT_FALSE(engine.scenes().GetActiveScene().IsValid());
}

}  // namespace
