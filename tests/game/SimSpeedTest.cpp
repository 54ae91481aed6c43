// What the balance simulator's speed rests on: remembered component look-ups that follow
// every added and removed component, the interface tree's canvases in creation order, and
// sleeping through a strategy's quiet times deciding exactly as asking every frame.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITree.h"
#include "sim/ProgressCsv.h"
#include "sim/Simulator.h"

namespace {

// ---- Remembered look-ups ------------------------------------------------------------------

TEST(RememberedLookups, FollowComponentsAddedAndDestroyed) {
    Engine engine{Engine::Services{}};
    GameObject& first = engine.CreateObject("First");
    // Asked before there is one: the "none" must not outlive the component's arrival.
    EXPECT_EQ(first.GetComponent<Canvas>(), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<Canvas>().empty());

    auto* firstCanvas = first.AddComponent<Canvas>();
    EXPECT_EQ(first.GetComponent<Canvas>(), firstCanvas);
    GameObject& second = engine.CreateObject("Second");
    auto* image = second.AddComponent<UIImage>();
    auto* secondCanvas = second.AddComponent<Canvas>();
    // Found as a base class too, and by the same object asked for another type.
    EXPECT_EQ(second.GetComponent<UIGraphic>(), image);
    EXPECT_EQ(engine.FindObjectsOfType<Canvas>(),
              (std::vector<Canvas*>{firstCanvas, secondCanvas}));

    // Destroyed components stay until the end of the frame, then are gone from both.
    engine.Destroy(*firstCanvas);
    EXPECT_EQ(engine.FindObjectsOfType<Canvas>().size(), 2u);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(first.GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Canvas>(), std::vector<Canvas*>{secondCanvas});
    EXPECT_EQ(engine.FindObjectOfType<Canvas>(), secondCanvas);

    // A new one on the first object comes after the second in creation order.
    auto* again = first.AddComponent<Canvas>();
    EXPECT_EQ(engine.FindObjectsOfType<Canvas>(), (std::vector<Canvas*>{secondCanvas, again}));
    // Switched off: found only when asked for inactive ones as well.
    first.SetActive(false);
    EXPECT_EQ(engine.FindObjectsOfType<Canvas>(), std::vector<Canvas*>{secondCanvas});
    EXPECT_EQ(engine.FindObjectsOfType<Canvas>(true), (std::vector<Canvas*>{secondCanvas, again}));

    // A whole object destroyed takes its components out of the lists.
    engine.Destroy(second);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(engine.FindObjectsOfType<Canvas>(true), std::vector<Canvas*>{again});
    EXPECT_TRUE(engine.FindObjectsOfType<UIImage>(true).empty());
}

// ---- The interface tree's canvases --------------------------------------------------------

class CanvasOrder : public ::testing::Test {
protected:
    static constexpr Vec2 kScreen{1080, 1920};

    GameObject& MakeCanvas(const std::string& name, int order, Transform* parent = nullptr) {
        GameObject& o = engine.CreateObject(name, parent);
        o.AddComponent<Canvas>()->sortingOrder = order;
        if (parent) {
            o.AddComponent<UIRect>();  // stretched over its parent
        }
        return o;
    }
    // A full-screen picture that catches touches.
    GameObject& Cover(GameObject& canvas) {
        GameObject& o = engine.CreateObject(canvas.name() + "Cover", &canvas.transform());
        o.AddComponent<UIRect>();
        o.AddComponent<UIImage>();
        return o;
    }
    UITree Tree() const { return UITree::Build(engine, kScreen, {0, 0, kScreen.x, kScreen.y}); }
    std::vector<std::string> Roots() const {
        std::vector<std::string> names;
        const UITree tree = Tree();
        for (const UINode& node : tree.nodes()) {
            if (node.parent < 0) {
                names.push_back(node.object->name());
            }
        }
        return names;
    }
    std::string TopAt(Vec2 at) const {
        UITree tree = Tree();
        const int hit = tree.Raycast(at);
        return hit < 0 ? "" : tree.nodes()[static_cast<size_t>(hit)].object->name();
    }

    Engine engine{Engine::Services{}};
};

TEST_F(CanvasOrder, TiesGoByCreationAndTheListFollowsChanges) {
    GameObject& a = MakeCanvas("A", 0);
    Cover(a);
    GameObject& b = MakeCanvas("B", 0);
    Cover(b);
    const Vec2 middle{540, 960};
    EXPECT_EQ(Roots(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(TopAt(middle), "BCover");  // the later canvas draws and catches on top

    // A canvas made after the tree was first built is seen, in its place by order.
    GameObject& low = MakeCanvas("Low", -1);
    Cover(low);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Low", "A", "B"}));

    // Moved under A, B is a nested canvas inside A's tree, no longer a root; A's cover
    // comes before B in A's children, so B still lies on top.
    b.transform().SetParent(&a.transform(), false);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Low", "A"}));
    EXPECT_EQ(TopAt(middle), "BCover");

    // With A's canvas switched off, B stands on its own again.
    a.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Low", "B"}));
    EXPECT_EQ(TopAt(middle), "BCover");

    // Destroyed, a canvas leaves the tree at once, before the end of the frame tidies up.
    engine.Destroy(b);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Low"}));
    EXPECT_EQ(TopAt(middle), "LowCover");
}

// ---- Sleeping through quiet times ---------------------------------------------------------

struct SimRecord {
    std::string csv;
    std::map<int, double> carLevelTimes;
    std::vector<std::pair<int, bool>> purchases;
};

SimRecord Simulate(const std::string& strategy, double hours, bool askEveryFrame) {
    SimulatorSettings settings;
    settings.hours = hours;
    settings.strategy = strategy;
    settings.seed = 3;
    settings.askEveryFrame = askEveryFrame;
    Simulator simulator(settings);
    std::string error;
    EXPECT_TRUE(simulator.Run(error)) << error;
    SimRecord record;
    for (const ProgressRow& row : simulator.Rows()) {
        record.csv += ProgressCsv::Format(row) + "\n";
    }
    record.carLevelTimes = simulator.CarLevelTimes();
    for (const SimPurchase& p : simulator.Purchases()) {
        record.purchases.emplace_back(p.level, p.shop);
    }
    return record;
}

TEST(SimulatorQuiet, SleepingDecidesExactlyAsAskingEveryFrame) {
    struct Case {
        std::string strategy;
        double hours;
        size_t carLevels;  // reached at least, so the run really played
    };
    // Casual is away most of the day: its hours pass quickly and span two absences.
    const std::vector<Case> cases{{"steady", 1.0, 12}, {"casual", 14.0, 8}, {"idle", 0.5, 1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Simulator::SleepsThroughQuiet(c.strategy)) << c.strategy;
        const SimRecord asked = Simulate(c.strategy, c.hours, true);
        const SimRecord slept = Simulate(c.strategy, c.hours, false);
        EXPECT_GE(asked.carLevelTimes.size(), c.carLevels) << c.strategy;
        EXPECT_EQ(asked.csv, slept.csv) << c.strategy;
        EXPECT_EQ(asked.carLevelTimes, slept.carLevelTimes) << c.strategy;
        EXPECT_EQ(asked.purchases, slept.purchases) << c.strategy;
    }
    // Not shown to decide alike yet: asked every frame.
    EXPECT_FALSE(Simulator::SleepsThroughQuiet("greedy"));
}

}  // namespace
