// Layout: anchors, pivot, size, the Transform's offset, scale and turn, and the canvas's
// safe area, as the screen rectangles the event system hits and the renderer draws.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

// Places rectangles on a canvas, reads them back in screen pixels and compares them with values
// worked out by hand for a 1080×1920 screen. Anchors, pivots and positions go in with y up, while
// results come out with y down from the top left, so a wrong sign shows as a shifted y. No test
// here runs a frame: a rectangle is read straight after its setters, so it has to reflect the
// current state at once. A failed comparison lets the test go on, and the label names the case.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

}  // namespace

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        const char* what;
        Vec2 anchorMin;
        Vec2 anchorMax;
        Vec2 pivot;
        Vec2 sizeDelta;
        Vec2 position;  // y up
        Rect want;      // y down
    };
    // The centred box starts at 1080/2 - 200/2 = 440 across and 1920/2 - 100/2 = 910 down. With
    // stretched anchors the size is added to the anchor span: -40 and -100 give 1040×1820, and the
    // centre pivot splits the loss into 20 and 50 on each side.
    const Case cases[] = {
        {"centred box",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {440, 910, 200, 100}},
        {"moved up by a positive y",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 50},
         {440, 860, 200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 80}, {10, 20}, {10, 1820, 100, 80}},
        {"top bar stretched across",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 150},
         {0, 0},
         {0, 0, 1080, 150}},
        {"full stretch with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -100},
         {0, 0},
         {20, 50, 1040, 1820}},
    };
    for (const Case& c : cases) {
        GameObject& o = engine.CreateObject(c.what, &canvas->transform());
        auto* rect = o.AddComponent<UIRect>();
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->sizeDelta = c.sizeDelta;
        rect->SetAnchoredPosition(c.position);
        ExpectRect(rect->ScreenRect(), c.want, c.what);
    }
}

TEST_F(LayoutTest, StretchInsetsAreMarginsOnEachSide) {
    GameObject& o = engine.CreateObject("inset", &canvas->transform());
    auto* rect = o.AddComponent<UIRect>();
    rect->SetStretch(10, 20, 30, 40);
    // The insets run left, top, right, bottom: the width loses 10 + 30 and the height 20 + 40.
    ExpectRect(rect->ScreenRect(), {10, 20, 1080 - 40, 1920 - 60}, "stretch");
}

TEST_F(LayoutTest, ChildrenFollowTheParentsScaleAndTurnAboutItsPivot) {
    GameObject& parent = Box("parent", {100, 100, 200, 200});
    GameObject& child = Box("child", {0, 0, 100, 100}, &parent);

    parent.transform().SetLocalScale({2, 2, 1});  // about its top-left pivot
    ExpectRect(child.GetComponent<UIRect>()->ScreenRect(), {100, 100, 200, 200}, "scaled");

    // The scale goes back to 1 first, so the next rectangle shows the turn alone.
    parent.transform().SetLocalScale({1, 1, 1});
    parent.transform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
    // The child's square below-right of the pivot swings to above-right.
    ExpectRect(child.GetComponent<UIRect>()->ScreenRect(), {100, 0, 100, 100}, "turned");
    EXPECT_TRUE(child.GetComponent<UIRect>()->ContainsScreenPoint({150, 50}));
    // This point lay inside the child before the turn, so a hit test that ignored rotation would
    // fail here.
    EXPECT_FALSE(child.GetComponent<UIRect>()->ContainsScreenPoint({150, 150}));
}

TEST_F(LayoutTest, ObjectWithoutRectFillsItsParent) {
    GameObject& parent = Box("parent", {100, 200, 300, 400});
    GameObject& plain = engine.CreateObject("plain", &parent.transform());
    UIPlacement placed = UIRect::PlaceOnScreen(plain);
    ExpectRect(UIRect::Bounds(placed.toParent, placed.local), {100, 200, 300, 400}, "plain");
}

TEST_F(LayoutTest, SafeAreaCanvasKeepsWidgetsClearOfTheNotch) {
    // The safe area leaves 90 px free at the top and 1920 - 90 - 1780 = 50 px at the bottom.
    input.SetSafeArea({0, 90, 1080, 1780});
    GameObject& safe = engine.CreateObject("SafeCanvas");
    safe.AddComponent<Canvas>()->useSafeArea = true;
    GameObject& top = Box("top", {0, 0, 1080, 100}, &safe);
    // With no parent given, this box goes on the fixture's ordinary canvas, which must ignore the
    // safe area.
    GameObject& plainTop = Box("plainTop", {0, 0, 1080, 100});
    ExpectRect(top.GetComponent<UIRect>()->ScreenRect(), {0, 90, 1080, 100}, "safe");
    ExpectRect(plainTop.GetComponent<UIRect>()->ScreenRect(), {0, 0, 1080, 100}, "full screen");
}
