// Singletons: the kept instance, self-destroying duplicates, scene-bound managers and the
// self-creating variant.
#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "foundation/SelfCreatingSingleton.h"
#include "foundation/Singleton.h"

namespace {

// Loads small scenes into a running engine and checks which manager Instance and InstanceAwake
// hand back afterwards. The fixture registers scenes that place a persistent Keeper and a
// scene-bound manager, and Load requests one of them and runs a frame before the test looks.
// Keeper counts its own awake and destroy steps in two file-wide counters, which shows whether a
// duplicate ran them. Fader covers the self-creating base, whose Instance makes an object when no
// scene has placed one.
int g_Awakened = 0;
int g_Destroyed = 0;

class Keeper : public Singleton<Keeper> {
public:
    // The scenes add Keeper without arguments, so each one here is persistent and belongs to the
    // persistent scene instead of the one that placed it.
    explicit Keeper(bool persistent = true) { _IsPersistent = persistent; }

protected:
    void OnSingletonAwake() override { g_Awakened += 1; }
    void OnSingletonDestroy() override { g_Destroyed += 1; }
};

class SceneManagerOfTest : public Singleton<SceneManagerOfTest> {};

class Fader : public SelfCreatingSingleton<Fader> {};

class SingletonTest : public FoundationTest {
protected:
    SingletonTest() {
        // The counters outlive a test while the fixture is built anew for each, so counts from an
        // earlier test would leak in without this.
        g_Awakened = 0;
        g_Destroyed = 0;
        engine->scenes().Register("First", [](Engine& e, Scene&) {
            e.CreateObject("keeper").AddComponent<Keeper>();
            e.CreateObject("manager").AddComponent<SceneManagerOfTest>();
        });
        engine->scenes().Register("Second", [](Engine& e, Scene&) {
            // The different object name lets a test look for the duplicate itself and see that it
            // is gone.
            e.CreateObject("keeper again").AddComponent<Keeper>();
            e.CreateObject("manager").AddComponent<SceneManagerOfTest>();
        });
        engine->scenes().Register("Empty", [](Engine&, Scene&) {});
    }

    void Load(const std::string& scene) {
        engine->scenes().LoadScene(scene);
        engine->Frame(1.0f / 60);
    }
};

TEST_F(SingletonTest, ASecondPersistentCopyDestroysItselfAndTheFirstStays) {
    Load("First");
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().sceneHandle(), Engine::PersistentSceneHandle);
    EXPECT_NE(log.Find(LogLevel::Info, {"Keeper is ready"}), "");

    Load("Second");
    // Load has already run one frame; this further one gives the duplicate's removal time to
    // finish before the objects are counted.
    engine->Frame(1.0f / 60);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(Keeper::InstanceAwake(), first);
    EXPECT_EQ(engine->FindObjectsOfType<Keeper>(true).size(), 1u);
    EXPECT_EQ(engine->Find("keeper again"), nullptr);
    EXPECT_EQ(g_Awakened, 1);
    EXPECT_EQ(g_Destroyed, 0);  // the copy never ran the manager's own steps
}

TEST_F(SingletonTest, ASceneManagerIsReplacedByTheNextScenesCopy) {
    Load("First");
    SceneManagerOfTest* first = SceneManagerOfTest::Instance();
    ASSERT_NE(first, nullptr);
    Load("Second");
    SceneManagerOfTest* second = SceneManagerOfTest::InstanceAwake();
    ASSERT_NE(second, nullptr);
    // The first manager went with its scene, so its pointer may be compared but no longer
    // dereferenced.
    EXPECT_NE(second, first);
    Load("Empty");
    EXPECT_EQ(SceneManagerOfTest::InstanceAwake(), nullptr);
    EXPECT_NE(Keeper::Instance(), nullptr);
}

TEST_F(SingletonTest, ADuplicateSceneManagerDoesNotTakeTheInstanceWithIt) {
    Load("First");
    SceneManagerOfTest* kept = SceneManagerOfTest::Instance();
    GameObject& extra = engine->CreateObject("extra");
    auto* copy = extra.AddComponent<SceneManagerOfTest>();
    // A duplicate is switched off as soon as it is added, and its whole object is gone after the
    // next frame, so copy must not be used past that point.
    EXPECT_FALSE(copy->enabled());
    engine->Frame(1.0f / 60);
    EXPECT_EQ(engine->Find("extra"), nullptr);
    EXPECT_EQ(SceneManagerOfTest::Instance(), kept);
}

TEST_F(SingletonTest, InstanceAwakeFindsAManagerThatHasNotWokenYet) {
    GameObject& holder = engine->CreateObject("late");
    // Switched off before the component is added, so the manager starts out on an inactive object.
    holder.SetActive(false);
    auto* manager = holder.AddComponent<SceneManagerOfTest>();
    EXPECT_EQ(SceneManagerOfTest::InstanceAwake(), nullptr);  // inactive objects are not seen
    holder.SetActive(true);
    EXPECT_EQ(SceneManagerOfTest::InstanceAwake(), manager);
}

TEST_F(SingletonTest, NoInstanceOutlivesItsEngine) {
    Load("First");
    ASSERT_NE(Keeper::Instance(), nullptr);
    // The fixture's destructor resets the engine again, which does nothing on an empty pointer.
    engine.reset();
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_EQ(Keeper::InstanceAwake(), nullptr);
    // The kept Keeper does run its own destroy step, unlike a discarded duplicate, which leaves
    // this count at 0.
    EXPECT_EQ(g_Destroyed, 1);
}

TEST_F(SingletonTest, TheSelfCreatingBaseFindsOrMakesItsInstance) {
    Load("Empty");
    Fader* made = Fader::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "(singleton) Fader");
    EXPECT_EQ(Fader::Instance(), made);
    EXPECT_NE(log.Find(LogLevel::Info, {"(singleton) Fader"}), "");

    // A made instance goes with its scene; the next scene's own is found.
    engine->scenes().Register(
        "Faded", [](Engine& e, Scene&) { e.CreateObject("placed fader").AddComponent<Fader>(); });
    Load("Faded");
    Fader* placed = Fader::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject().name(), "placed fader");
    EXPECT_NE(
        log.Find(LogLevel::Info, {"[Singleton] Using instance already created: placed fader"}), "");
}

TEST_F(SingletonTest, TwoSelfCreatingInstancesAreReported) {
    engine->CreateObject("one").AddComponent<Fader>();
    engine->CreateObject("two").AddComponent<Fader>();
    // Both objects were placed without asking for Instance, which still returns one of them
    // besides logging the error.
    EXPECT_NE(Fader::Instance(), nullptr);
    EXPECT_EQ(log.Find(LogLevel::Error, {"[Singleton] Something went really wrong  - there should "
                                         "never be more than 1 singleton! Reopening the scene "
                                         "might fix it."})
                  .empty(),
              false);
}

}  // namespace
