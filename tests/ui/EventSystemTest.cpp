// The event system: clicks from the finger, what catches a press, what the world is told
// to ignore, and pressing widgets by name from a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "base/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIText.h"

class EventSystemTest : public UiFixture {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        // Refused presses write to the log, and tests read them from this vector. The callback
        // points at the fixture, so TearDown has to detach it before the fixture is destroyed.
        Log::SetCapture([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetCapture({});
        Log::SetStderr(true);
    }
    std::vector<std::string> lines;
};

TEST_F(EventSystemTest, ButtonClickedByTheFingerFiresOnce) {
    int clicks = 0;
    Button("GameManager.MainBuyCar", {400, 1500, 280, 120}, &clicks);
    Frame();

    // Input is queued here and takes effect in the next Frame(), so each step of the touch gets a
    // frame of its own.
    input.PointerDown({540, 1560});
    Frame();
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    input.PointerUp({540, 1560});
    Frame();
    EXPECT_EQ(clicks, 1);
    // Further frames without input must not repeat the click.
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    struct Case {
        const char* what;
        Vec2 down;
        Vec2 up;
        int clicks;
    };
    // The button covers x 400 to 680 and y 1500 to 1620, so (450, 1550) and (620, 1600) lie inside
    // it and (540, 1000) lies above it. The first case also shows that the finger may wander
    // within the button.
    const Case cases[] = {
        {"inside, then inside", {450, 1550}, {620, 1600}, 1},
        {"inside, slid off before lifting", {450, 1550}, {540, 1000}, 0},
        {"outside, slid onto it", {540, 1000}, {540, 1560}, 0},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        UIButton& button = Button("Shop.Buy", {400, 1500, 280, 120}, &clicks);
        Frame();
        input.PointerDown(c.down);
        Frame();
        // The move has its own frame, so the system sees the finger at its new place before it
        // lifts.
        input.PointerMove(c.up);
        Frame();
        input.PointerUp(c.up);
        Frame();
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // The button counts into a local of this round, so it has to go before that local does. It
        // would also lie under the next round's button on the same spot.
        engine.Destroy(button.gameObject());
        Frame();
    }
}

TEST_F(EventSystemTest, ButtonUnderNonInteractableGroupDoesNothingButStillCatchesThePress) {
    int clicks = 0;
    GameObject& panel = Box("Panel", {0, 0, 1080, 1920});
    auto* group = panel.AddComponent<UICanvasGroup>();
    group->interactable = false;
    UIButton& button = Button("Panel.Close", {400, 800, 280, 120}, &clicks, &panel);
    Frame();

    input.PointerDown({540, 860});
    Frame();
    // The press is still caught, so the world behind a disabled panel does not react to it.
    EXPECT_TRUE(Input::IsPointerOverUI());
    EXPECT_FALSE(button.isPressed());
    input.PointerUp({540, 860});
    Frame();
    EXPECT_EQ(clicks, 0);

    // The group is asked again at each press: the same button works as soon as the flag is back
    // on.
    group->interactable = true;
    Tap({540, 860});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, GroupThatDoesNotBlockLetsPressesThroughToWhatLiesBehind) {
    int behind = 0;
    int onTop = 0;
    Button("Behind", {400, 800, 280, 120}, &behind);
    GameObject& overlay = Box("Overlay", {0, 0, 1080, 1920});
    overlay.AddComponent<UIImage>();
    // The flag covers the whole subtree, both the overlay's picture and the button on it. That
    // button has the same box as the one behind and was created later, so without the flag it
    // would take the tap.
    overlay.AddComponent<UICanvasGroup>()->blocksRaycasts = false;
    Button("Overlay.Button", {400, 800, 280, 120}, &onTop, &overlay);
    Frame();
    Tap({540, 860});
    EXPECT_EQ(onTop, 0);
    EXPECT_EQ(behind, 1);
}

TEST_F(EventSystemTest, PressOnWidgetBlocksTheWorldAndPressOnEmptySpaceDoesNot) {
    int clicks = 0;
    Button("Hud.OpenShop", {900, 100, 150, 150}, &clicks);
    auto* label = Box("Hud.Title", {0, 300, 1080, 100}).AddComponent<UIText>();
    label->text = "Level 3";
    Frame();

    struct Case {
        const char* what;
        Vec2 at;
        bool overUI;
    };
    // The label's box covers y 300 to 400, so (540, 350) is on it. Text alone does not catch a
    // press, and the world gets it just like one on the empty board.
    const Case cases[] = {
        {"button", {975, 175}, true},
        {"empty board", {540, 1000}, false},
        {"plain label", {540, 350}, false},
    };
    for (const Case& c : cases) {
        input.PointerDown(c.at);
        Frame();
        EXPECT_EQ(Input::IsPointerOverUI(), c.overUI) << c.what << " (press)";
        input.PointerUp(c.at);
        Frame();
        // The answer must still hold in the frame of the release, when the finger is already up,
        // because world code may act on that edge.
        EXPECT_EQ(Input::IsPointerOverUI(), c.overUI) << c.what << " (release)";
    }
}

TEST_F(EventSystemTest, TouchThatBeganOnTheWorldStaysTheWorldsOverWidgets) {
    int clicks = 0;
    Button("Hud.OpenShop", {900, 100, 150, 150}, &clicks);
    Frame();
    input.PointerDown({540, 1000});
    Frame();
    input.PointerMove({975, 175});  // a car dragged under the button
    Frame();
    // Who owns the touch is decided where it begins. Later moves over a widget do not change it,
    // and neither does the release, so the button gets no click.
    EXPECT_FALSE(Input::IsPointerOverUI());
    input.PointerUp({975, 175});
    Frame();
    EXPECT_FALSE(Input::IsPointerOverUI());
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TopMostOfOverlappingButtonsGetsTheClick) {
    int first = 0;
    int second = 0;
    Button("First", {300, 800, 400, 200}, &first);
    Button("Second", {400, 850, 400, 200}, &second);  // later sibling: on top
    Frame();
    // The first button covers x 300 to 700 and y 800 to 1000, the second x 400 to 800 and y 850 to
    // 1050. The point (500, 900) is in both, while (320, 820) below is in the first alone.
    Tap({500, 900});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    Tap({320, 820});  // only the first is there
    EXPECT_EQ(first, 1);

    // A canvas of higher sorting order lies above, whatever the creation order.
    canvas->GetComponent<Canvas>()->sortingOrder = 5;
    GameObject& lowCanvas = engine.CreateObject("LowCanvas");
    lowCanvas.AddComponent<Canvas>()->sortingOrder = 1;
    int low = 0;
    // It fills the screen and is the newest widget, so by creation order alone it would win
    // everywhere. With sorting order 1 against 5 it only gets the tap at (100, 100), where the
    // other canvas has nothing.
    Button("Low", {0, 0, 1080, 1920}, &low, &lowCanvas);
    Frame();
    Tap({500, 900});
    EXPECT_EQ(second, 2);
    EXPECT_EQ(low, 0);
    Tap({100, 100});
    EXPECT_EQ(low, 1);
}

TEST_F(EventSystemTest, PressOnChildPictureReachesTheButtonAbove) {
    int clicks = 0;
    UIButton& button = Button("Shop.Open", {100, 100, 300, 300}, &clicks);
    Panel("Icon", {50, 50, 100, 100}, &button.gameObject());
    Frame();
    // The icon covers 150 to 250 on both axes and is hit first. It is no button, so the press is
    // passed to its parent.
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ClickHandlerThatDestroysItsButtonIsSafe) {
    UIButton* button = nullptr;
    int clicks = 0;
    button = &Button("Dialog.Close", {100, 100, 300, 300}, &clicks);
    // The listener runs in the middle of the click and removes the very object that is calling it.
    // It is added after the counting one, and the count of 1 shows that both did their work.
    button->AddListener([&] { engine.Destroy(button->gameObject()); });
    Frame();
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    // The pointer is not used after the tap; the object is looked up by name instead.
    EXPECT_EQ(engine.Find("Dialog.Close"), nullptr);
}

TEST_F(EventSystemTest, PressNamedAnswersLikeAFinger) {
    int ready = 0;
    int locked = 0;
    int grouped = 0;
    int hidden = 0;
    int covered = 0;
    Button("GameManager.MainBuyCar", {100, 1500, 200, 100}, &ready);
    Button("Shop.Locked", {400, 1500, 200, 100}, &locked).interactable = false;
    GameObject& closed = Box("ClosedPanel", {0, 1000, 1080, 300});
    closed.AddComponent<UICanvasGroup>()->interactable = false;
    Button("Panel.Ok", {100, 100, 200, 100}, &grouped, &closed);
    GameObject& off = Box("OffPanel", {0, 0, 1080, 300});
    Button("Panel.Hidden", {0, 0, 200, 100}, &hidden, &off);
    off.SetActive(false);
    Button("Hud.Under", {700, 1500, 200, 100}, &covered);
    // Covers x 650 to 950 and y 1450 to 1650, which takes in the whole of Hud.Under, and is
    // created after it. The other buttons lie outside.
    Panel("Popup", {650, 1450, 300, 200});
    Frame();

    struct Case {
        const char* name;
        PressResult result;
    };
    const Case cases[] = {
        {"GameManager.MainBuyCar", PressResult::Pressed},
        {"Shop.Locked", PressResult::NotInteractable},
        {"Panel.Ok", PressResult::NotInteractable},
        {"Panel.Hidden", PressResult::Hidden},
        {"Hud.Under", PressResult::Covered},
        {"Nobody.Here", PressResult::NotFound},
        {"Popup", PressResult::NotFound},  // a picture, nothing to press
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the count below belongs to this press alone.
        lines.clear();
        EXPECT_EQ(events.PressNamed(c.name), c.result) << c.name;
        if (c.result != PressResult::Pressed) {
            ASSERT_EQ(lines.size(), 1u) << c.name;
            // A refusal writes exactly one line, and it names the widget so that a script's author
            // can find it.
            EXPECT_NE(lines[0].find(c.name), std::string::npos) << lines[0];
        }
    }
    EXPECT_EQ(ready, 1);
    // No refused press may reach a handler, whatever the reason for the refusal.
    EXPECT_EQ(locked + grouped + hidden + covered, 0);
}

TEST_F(EventSystemTest, PressNamedPicksTheShownOneOfSameNamedWidgets) {
    int hiddenCopy = 0;
    int shownCopy = 0;
    GameObject& off = Box("Off", {0, 0, 1080, 300});
    // The hidden copy comes first, so a search that stopped at the first match would answer
    // Hidden.
    Button("Row.Buy", {0, 0, 200, 100}, &hiddenCopy, &off);
    off.SetActive(false);
    Button("Row.Buy", {0, 500, 200, 100}, &shownCopy);
    Frame();
    EXPECT_EQ(events.PressNamed("Row.Buy"), PressResult::Pressed);
    EXPECT_EQ(hiddenCopy, 0);
    EXPECT_EQ(shownCopy, 1);
}

TEST_F(EventSystemTest, InputFacadeWithoutSystemsAnswersNothing) {
    input.PointerDown({10, 10});
    input.PressKey(KeyCode::Back);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The finger acts as mouse button 0; no other button is ever down.
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Back));
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 10));
    EXPECT_EQ(Input::screenSize(), Vec2(1080, 1920));

    // With both systems gone, the calls that have just answered fall back to false or zero.
    engine.RemoveSystem(inputSystem);
    engine.RemoveSystem(events);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Back));
    EXPECT_FALSE(Input::IsPointerOverUI());
    EXPECT_EQ(Input::screenSize(), Vec2(0, 0));
    EXPECT_EQ(Input::mousePosition(), Vec2(0, 0));
}

TEST_F(EventSystemTest, SharedHandlerTellsWhichButtonWasPressed) {
    std::vector<std::string> chosen;
    // One handler serves both buttons and takes no argument, so it asks the event system who was
    // pressed. That only works if the selection is set before the listeners run.
    auto handler = [&] {
        GameObject* pressed = EventSystem::current()->currentSelectedGameObject();
        chosen.push_back(pressed ? pressed->name() : "none");
    };
    int unused = 0;
    Button("Default_Player", {0, 0, 200, 200}, &unused).AddListener(handler);
    Button("NonDefaultPlayer3", {300, 0, 200, 200}, &unused).AddListener(handler);
    Frame();
    Tap({400, 100});
    // A press by name sets the selection just as a tap does.
    EXPECT_EQ(events.PressNamed("Default_Player"), PressResult::Pressed);
    EXPECT_EQ(chosen, (std::vector<std::string>{"NonDefaultPlayer3", "Default_Player"}));
    // A tap on empty space clears the selection.
    Tap({540, 1500});
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}
