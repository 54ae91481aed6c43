// Widgets worked by the finger: slider, toggle, scroll list with reused rows, text field.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"

// Works the widgets through scripted input and checks both their state and what their callbacks
// heard. A test queues a pointer or text event and then runs a frame, which delivers it; calls
// that name a widget go through the event system and take effect without a frame. The scroll list
// and text field fixtures below build on this one and finish their setup with a frame, so the
// tests start from a settled widget.
class WidgetsTest : public UiFixture {};

// ---------------------------------------------------------------------------
// Slider and toggle
// ---------------------------------------------------------------------------

TEST_F(WidgetsTest, SliderFollowsTheFingerAndReportsEachChange) {
    GameObject& o = Panel("Settings.MusicVolume", {140, 900, 800, 60});
    auto* slider = o.AddComponent<UISlider>();
    GameObject& fill = Panel("Fill", {0, 0, 800, 60}, &o);
    // The fill has to span the slider through its anchors, because the slider shows its value by
    // moving the right anchor.
    fill.GetComponent<UIRect>()->SetStretch();
    slider->fillRect = fill.GetComponent<UIRect>();
    std::vector<float> heard;
    slider->onValueChanged.push_back([&](float v) { heard.push_back(v); });
    Frame();

    // The value is the distance from the slider's left edge over its width: (340 - 140) / 800 =
    // 0.25.
    input.PointerDown({140 + 200, 930});  // a quarter along
    Frame();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    input.PointerMove({140 + 600, 930});
    Frame();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    input.PointerMove({2000, 930});  // past the end
    Frame();
    input.PointerUp({2000, 930});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(fill.GetComponent<UIRect>()->anchorMax.x, 1.0f);
    // Three reports: the press, the move to 0.75 and the move past the end, held at 1. The release
    // at the same point adds none.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(heard.back(), 1.0f);
}

TEST_F(WidgetsTest, SliderWithWholeStepsRoundsAndClamps) {
    auto* slider = Panel("Swing.SfxVolume", {0, 0, 800, 60}).AddComponent<UISlider>();
    slider->minValue = 0;
    slider->maxValue = 20;
    slider->wholeNumbers = true;
    struct Case {
        float set;
        float want;
    };
    // Rounding goes to the nearest step, 4.4 to 4 and 4.6 to 5, and values outside 0 to 20 stop at
    // the nearer end.
    for (Case c : {Case{4.4f, 4}, Case{4.6f, 5}, Case{-3, 0}, Case{99, 20}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.want) << c.set;
    }
    // Setting by name follows the same rounding, so 7.2 becomes 7.
    EXPECT_EQ(events.SetValueNamed("Swing.SfxVolume", 7.2f), PressResult::Pressed);
    EXPECT_FLOAT_EQ(slider->value(), 7);
}

TEST_F(WidgetsTest, ToggleFlipsOnEachClickAndShowsItsMark) {
    GameObject& o = Panel("Settings.Sound", {100, 100, 200, 100});
    auto* toggle = o.AddComponent<UIToggle>();
    GameObject& mark = Panel("Mark", {0, 0, 50, 50}, &o);
    toggle->checkmark = &mark;
    std::vector<bool> heard;
    toggle->onValueChanged.push_back([&](bool on) { heard.push_back(on); });
    // A silent start keeps the list of heard values empty until the first tap.
    toggle->SetIsOnWithoutNotify(false);
    Frame();
    EXPECT_FALSE(mark.activeSelf());

    Tap({150, 150});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark.activeSelf());
    EXPECT_EQ(events.PressNamed("Settings.Sound"), PressResult::Pressed);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// ---------------------------------------------------------------------------
// Scroll list
// ---------------------------------------------------------------------------

class ScrollListTest : public WidgetsTest {
protected:
    // Five rows fill the window and the sixth covers a partly scrolled view: at offset 500, items
    // 2 and 7 are both half visible, which takes six rows.
    static constexpr int Rows = 6;
    static constexpr int Items = 100;
    static constexpr float RowHeight = 200;

    void SetUp() override {
        GameObject& o = Box("Shop.List", {0, 400, 1080, 1000});  // five rows tall
        list = o.AddComponent<UIScrollList>();
        list->rowHeight = RowHeight;
        // Without inertia the list moves exactly as far as the finger, so offsets can be checked
        // as plain sums.
        list->inertia = false;
        // The binder is in place before rows and items are added, so the count includes the very
        // first binding. Binding a row again overwrites its entry, as the row object is the key.
        list->rowBinder = [this](int index, GameObject& row) {
            ++binds;
            shown[&row] = index;
            row.GetComponentInChildren<UIText>()->text = "Car " + std::to_string(index);
        };
        for (int i = 0; i < Rows; ++i) {
            GameObject& row = engine.CreateObject("Row", &o.transform());
            row.AddComponent<UIImage>();
            Box("Label", {0, 0, 500, 100}, &row).AddComponent<UIText>();
            list->AddRow(row);
        }
        list->SetItemCount(Items);
        Frame();
    }

    // The item each shown row says it holds must be the one at its place on screen.
    void ExpectRowsMatchTheirPlaces() {
        int shownRows = 0;
        for (const auto& [row, index] : shown) {
            // A hidden row keeps the entry of its last binding, which says nothing about the
            // screen any more.
            if (!row->activeSelf()) {
                continue;
            }
            ++shownRows;
            float top = row->GetComponent<UIRect>()->ScreenRect().y;
            // The window's top is at 400, so at offset 500 item 2 starts at 400 + 400 - 500 = 300,
            // half above the window.
            EXPECT_NEAR(top, 400 + index * RowHeight - list->scrollOffset(), 0.01f) << index;
            EXPECT_EQ(row->GetComponentInChildren<UIText>()->text, "Car " + std::to_string(index));
        }
        // All six rows must be active, so this check suits only lists with at least six items.
        EXPECT_EQ(shownRows, Rows);
    }

    UIScrollList* list = nullptr;
    std::map<GameObject*, int> shown;
    int binds = 0;
};

TEST_F(ScrollListTest, ReusesItsFixedRowsWhileScrollingThroughManyItems) {
    EXPECT_EQ(binds, Rows);
    ExpectRowsMatchTheirPlaces();

    // Drag up by two and a half rows, in small steps.
    Drag({540, 1300}, {540, 1300 - 2.5f * RowHeight}, 10);
    // The items on the rows go from 0–5 to 2–7, so only 6 and 7 need binding, on the rows that 0
    // and 1 gave up.
    EXPECT_NEAR(list->scrollOffset(), 2.5f * RowHeight, 0.01f);
    EXPECT_EQ(list->rowCount(), Rows);
    EXPECT_EQ(binds, Rows + 2) << "only the rows that came into view are bound again";
    ExpectRowsMatchTheirPlaces();

    // Far down the list: the last items, and never beyond them.
    for (int i = 0; i < 40; ++i) {
        // Forty drags of 800 px ask for 32000 px, well past the end of the list.
        Drag({540, 1300}, {540, 500}, 4);
    }
    // The last offset puts the end of item 99 on the window's bottom edge: 100 × 200 - 1000 =
    // 19000.
    EXPECT_FLOAT_EQ(list->scrollOffset(), Items * RowHeight - 1000);
    EXPECT_EQ(list->rowCount(), Rows);
    // The canvas and the list, plus a row and a label for each of the six: 14 objects, so
    // scrolling has created none.
    EXPECT_EQ(static_cast<int>(engine.objects().size()), 2 + 2 * Rows);
    ExpectRowsMatchTheirPlaces();
    int last = 0;
    for (int r = 0; r < Rows; ++r) {
        last = std::max(last, list->IndexOfRow(r));
    }
    EXPECT_EQ(last, Items - 1);
}

TEST_F(ScrollListTest, FewerItemsThanRowsHidesTheSpareRows) {
    list->SetItemCount(3);
    int visible = 0;
    for (int r = 0; r < Rows; ++r) {
        // A row without an item reports a negative index.
        visible += list->IndexOfRow(r) >= 0 ? 1 : 0;
    }
    EXPECT_EQ(visible, 3);
    // Three rows take 600 px of a 1000 px window, so the limit must stop at 0 and not fall to
    // -400.
    EXPECT_FLOAT_EQ(list->maxScrollOffset(), 0);
    Drag({540, 1300}, {540, 500}, 4);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
}

TEST_F(ScrollListTest, DragStartedOnARowButtonScrollsInsteadOfClicking) {
    int clicks = 0;
    GameObject* firstRow = nullptr;
    // The map is ordered by row address, not by item, so the row has to be searched for by its
    // index.
    for (const auto& [row, index] : shown) {
        if (index == 0) {
            firstRow = row;
        }
    }
    // A null parent would put the button on the canvas instead of in the list, so the test stops
    // here.
    ASSERT_NE(firstRow, nullptr);
    Button("Row.Buy", {800, 50, 200, 100}, &clicks, firstRow);
    Frame();

    // The button covers 800–1000 across and 450–550 down, so the press lands on it.
    Drag({900, 500}, {900, 300}, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(list->scrollOffset(), 200, 0.01f);

    // The button belongs to the row object, not to item 0, so the tap below also needs that row to
    // hold item 0 again.
    list->SetScrollOffset(0);
    Frame();
    Tap({900, 500});
    EXPECT_EQ(clicks, 1) << "a tap without moving still clicks";
}

TEST_F(ScrollListTest, RowsOutsideTheWindowCannotBePressed) {
    int clicks = 0;
    GameObject* lastShown = nullptr;
    for (const auto& [row, index] : shown) {
        if (index == Rows - 1) {
            lastShown = row;  // the sixth row hangs below the five-row window
        }
    }
    ASSERT_NE(lastShown, nullptr);
    Button("Row.Hidden", {0, 0, 1080, 200}, &clicks, lastShown);
    Frame();
    // The tap at y 1500 is inside the button, which spans 1400 to 1600, and still on the screen;
    // only the window's bottom edge at 1400 keeps it from being pressed.
    Tap({540, 400 + 5 * RowHeight + 100});
    EXPECT_EQ(clicks, 0);
    // The button is found by name but cannot be reached, which is a different answer from a name
    // that does not exist.
    EXPECT_EQ(events.PressNamed("Row.Hidden"), PressResult::Covered);
}

TEST_F(ScrollListTest, InertiaCoastsAfterAFlingAndStops) {
    list->inertia = true;
    Drag({540, 1300}, {540, 700}, 6);
    float released = list->scrollOffset();
    Frames(10);
    EXPECT_GT(list->scrollOffset(), released);
    // Ten seconds of frames let the coasting die out; the speed must then be zero, not just small,
    // and a further frame must not move the list.
    Frames(600);
    EXPECT_FLOAT_EQ(list->velocity(), 0.0f);
    float settled = list->scrollOffset();
    Frame();
    EXPECT_FLOAT_EQ(list->scrollOffset(), settled);
}

// ---------------------------------------------------------------------------
// Text field
// ---------------------------------------------------------------------------

class InputFieldTest : public WidgetsTest {
protected:
    void SetUp() override {
        GameObject& o = Panel("Profile.Name", {100, 100, 600, 100});
        field = o.AddComponent<UIInputField>();
        field->characterLimit = 5;
        field->textComponent = Box("Text", {0, 0, 600, 100}, &o).AddComponent<UIText>();
        // Each finished edit is recorded, so tests can tell one report from two or none.
        field->onEndEdit.push_back([this](const std::string& t) { ended.push_back(t); });
        Frame();
    }
    UIInputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ClickFocusesTypingEditsAndReturnEndsTheEdit) {
    Tap({400, 150});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(input.textInputActive());

    input.PushTextEdit({TextEdit::Type::Insert, "Zoë"});
    Frame();
    input.PushTextEdit({TextEdit::Type::Backspace, {}});  // takes the whole "ë"
    // Both edits arrive in one frame and apply in order: "Zoë" becomes "Zo", then "Zoe", and the
    // limit of five leaves room for two of the four marks. The newline inside the text does not
    // end the edit.
    input.PushTextEdit({TextEdit::Type::Insert, "e\n!!!!"});
    Frame();
    EXPECT_EQ(field->text(), "Zoe!!") << "limit counts characters; control characters dropped";
    EXPECT_EQ(field->textComponent->text, "Zoe!!");

    input.PushTextEdit({TextEdit::Type::Submit, {}});
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input.textInputActive());
    // Exactly one report, from the submit.
    EXPECT_EQ(ended, (std::vector<std::string>{"Zoe!!"}));
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEdit) {
    Tap({400, 150});
    ASSERT_TRUE(field->isFocused());
    // Nothing lies under this point, so a press on empty canvas has to take the focus away too.
    Tap({540, 1500});
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input.textInputActive());
    // The edit is reported even though nothing was typed.
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, ScriptSetsTheWholeTextAsIfTyped) {
    // One call does the whole edit: it cuts the text to five characters, reports the end once and
    // leaves text input off.
    EXPECT_EQ(events.SetTextNamed("Profile.Name", "Alexander"), PressResult::Pressed);
    EXPECT_EQ(field->text(), "Alexa");
    EXPECT_EQ(ended, (std::vector<std::string>{"Alexa"}));
    EXPECT_FALSE(input.textInputActive());
    EXPECT_EQ(events.SetTextNamed("Nobody", "x"), PressResult::NotFound);
}

// Runs without the fixture, since cleaning needs only a string and a limit.
TEST(InputFieldClean, KeepsOnlyPrintableValidUtf8) {
    struct Case {
        const char* what;
        std::string in;
        // Zero means no limit, and other values count characters, not bytes: three Japanese
        // characters are nine bytes.
        int limit;
        std::string out;
    };
    // Broken sequences are dropped whole while the valid text around them stays. The stray byte
    // case is split into two literals because the "b" would otherwise be read as part of the hex
    // escape.
    const Case cases[] = {
        {"plain", "Lapyard", 0, "Lapyard"},
        {"control characters", "a\tb\r\nc\x7f", 0, "abc"},
        {"stray continuation byte",
         "a\x80"
         "b",
         0, "ab"},
        {"cut-off sequence", "ok\xE2\x82", 0, "ok"},
        {"overlong slash", "\xC0\xAF", 0, ""},
        {"surrogate", "\xED\xA0\x80x", 0, "x"},
        {"limit in characters", "日本語テキスト", 3, "日本語"},
        {"arabic kept whole", "مرحبا", 2, "مر"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIInputField::Clean(c.in, c.limit), c.out) << c.what;
    }
}
