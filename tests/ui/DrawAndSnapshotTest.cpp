// What the interface hands to the renderer and to the state dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

class DrawAndSnapshotTest : public UiFixture {
protected:
    // AppendDrawItems adds to the list it is given, so a new list holds the items of this call
    // alone.
    DrawList Draw() {
        DrawList list;
        events.AppendDrawItems(list);
        return list;
    }
};

TEST_F(DrawAndSnapshotTest, ImagesAndTextsComeOutInHierarchyOrderOnTheScreenLayer) {
    GameObject& panel = Panel("Panel", {100, 100, 400, 300});
    panel.GetComponent<UIImage>()->texture = "rounded-rect";
    auto* label = Box("Label", {0, 0, 400, 100}, &panel).AddComponent<UIText>();
    label->text = "Shop";
    Panel("Badge", {350, 0, 50, 50}, &panel).GetComponent<UIImage>()->color = Color(1, 0, 0);
    canvas->GetComponent<Canvas>()->sortingOrder = 7;

    DrawList list = Draw();
    ASSERT_EQ(list.sprites.size(), 2u);
    ASSERT_EQ(list.texts.size(), 1u);
    // Sprites and texts sit in separate vectors; this third one keeps the order in which they
    // interleave. Here that is the panel, its label, then the badge: a parent before its children,
    // and siblings as they were created.
    ASSERT_EQ(list.order.size(), 3u);
    EXPECT_EQ(list.order[0].kind, DrawKind::Sprite);
    EXPECT_EQ(list.order[1].kind, DrawKind::Text);
    EXPECT_EQ(list.order[2].kind, DrawKind::Sprite);

    const SpriteDraw& back = list.sprites[0];
    EXPECT_EQ(back.space, DrawSpace::Screen);
    EXPECT_EQ(back.texture, "rounded-rect");
    // The number was set on the canvas, and the items carry it to the renderer.
    EXPECT_EQ(back.sortingOrder, 7);
    // Placed by its top-left pivot.
    EXPECT_EQ(back.position, Vec3(100, 100, 0));
    EXPECT_EQ(back.size, Vec2(400, 300));
    EXPECT_EQ(back.pivot, Vec2(0, 0));

    // The label's box is relative to the panel at (100, 100), so it covers x 100 to 500 and y 100
    // to 200 on the screen. Its centre is (100 + 400 / 2, 100 + 100 / 2) = (300, 150). Sprites are
    // placed by their top-left corner instead.
    const TextDraw& text = list.texts[0];
    EXPECT_EQ(text.text, "Shop");
    EXPECT_EQ(text.position, Vec3(300, 150, 0));  // centre of its box
    EXPECT_EQ(text.boxSize, Vec2(400, 100));
}

TEST_F(DrawAndSnapshotTest, GroupAlphaButtonStateAndScrollClipReachTheItems) {
    GameObject& faded = Box("Faded", {0, 0, 1080, 1920});
    faded.AddComponent<UICanvasGroup>()->alpha = 0.5f;
    GameObject& inner = Box("Inner", {0, 0, 1080, 1920}, &faded);
    inner.AddComponent<UICanvasGroup>()->alpha = 0.5f;
    int clicks = 0;
    UIButton& off = Button("Shop.Buy", {0, 0, 100, 100}, &clicks, &inner);
    // The button's own flag selects its disabled colour, which is then faded by the groups around
    // it.
    off.interactable = false;

    GameObject& listObject = Box("List", {0, 500, 1080, 400});
    listObject.AddComponent<UIScrollList>();
    Panel("Row", {0, 0, 1080, 200}, &listObject);

    GameObject& hidden = Panel("Hidden", {0, 0, 10, 10});
    hidden.AddComponent<UICanvasGroup>()->alpha = 0.0f;

    DrawList list = Draw();
    // Only the button and the row are left: the plain boxes have no picture, and the panel with
    // alpha 0 is skipped. The assertion guards the indexing below.
    ASSERT_EQ(list.sprites.size(), 2u) << "a fully transparent group draws nothing";
    const SpriteDraw& button = list.sprites[0];
    // Nested groups multiply, 0.5 * 0.5 = 0.25, and the result scales the alpha of the disabled
    // colour. The colour channels stay as they are, as the next check shows.
    EXPECT_NEAR(button.tint.a, 0.25f * off.disabledColor.a, 1e-4f);
    EXPECT_NEAR(button.tint.r, off.disabledColor.r, 1e-4f);
    const SpriteDraw& row = list.sprites[1];
    EXPECT_TRUE(row.clip);
    // The clip is the list's own box, not the row's. The extra parentheses keep the macro from
    // splitting the braces at their commas.
    EXPECT_EQ(row.clipRect, (Rect{0, 500, 1080, 400}));
}

TEST_F(DrawAndSnapshotTest, SnapshotListsShownWidgetsWithTheirState) {
    int clicks = 0;
    UIButton& buy = Button("GameManager.MainBuyCar", {100, 1500, 300, 120}, &clicks);
    // The label is a child of the button, so its text shows up twice in the snapshot: as the
    // button's text and as a widget of its own.
    auto* price = Box("Price", {0, 0, 300, 120}, &buy.gameObject()).AddComponent<UIText>();
    price->text = "1.250K";
    GameObject& closed = Box("Closed", {0, 0, 1080, 400});
    auto* group = closed.AddComponent<UICanvasGroup>();
    group->interactable = false;
    group->alpha = 0.5f;
    Button("Panel.Ok", {0, 0, 100, 100}, &clicks, &closed);
    auto* volume = Panel("Settings.Music", {0, 600, 800, 50}).AddComponent<UISlider>();
    volume->SetValue(0.4f);
    GameObject& gone = Panel("Gone", {0, 0, 10, 10});
    gone.SetActive(false);

    events.SetTextMeasurer([](const TextDraw& t) {
        return TextFit{t.text == "1.250K" ? 2 : 0, t.boxSize.x < 1000};
    });
    std::vector<WidgetInfo> shown = events.Snapshot();

    // Returns a pointer into the vector, valid while that is left unchanged, or null when no
    // widget has the name.
    auto find = [&](const std::string& name) -> const WidgetInfo* {
        for (const WidgetInfo& w : shown) {
            if (w.name == name) {
                return &w;
            }
        }
        return nullptr;
    };
    // An inactive object is left out even though it has a picture.
    EXPECT_EQ(find("Gone"), nullptr);
    EXPECT_EQ(find("Closed"), nullptr) << "a plain container is no widget";

    const WidgetInfo* button = find("GameManager.MainBuyCar");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->kind, "button");
    EXPECT_EQ(button->text, "1.250K");
    EXPECT_TRUE(button->interactable);
    EXPECT_FLOAT_EQ(button->opacity, 1.0f);
    EXPECT_EQ(button->rect, (Rect{100, 1500, 300, 120}));

    const WidgetInfo* label = find("Price");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->kind, "text");
    EXPECT_EQ(label->missingGlyphs, 2);
    EXPECT_TRUE(label->overflows);

    const WidgetInfo* ok = find("Panel.Ok");
    ASSERT_NE(ok, nullptr);
    // The button's own flag is still on; the group above it is what turns it off.
    EXPECT_FALSE(ok->interactable);
    // The group's alpha and the disabled tint both fade it.
    EXPECT_NEAR(ok->opacity, 0.5f * 0.502f, 1e-4f);

    const WidgetInfo* slider = find("Settings.Music");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->kind, "slider");
    // The slider reports the value set from code, with no frame or drag in between.
    EXPECT_FLOAT_EQ(slider->value, 0.4f);
}
