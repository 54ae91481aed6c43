// Sliced images: the corners of a button picture keep their size whatever size the button
// is, the edges and middle stretch between them, and the pieces cover the button exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace {

// A 360×140 button picture with 64 px kept on every side, as the game's buttons are.
const NineSlice kButton{{360, 140}, 64, 64, 64, 64};

// Where a screen sprite lands, in reference pixels (y down).
Rect Placed(const SpriteDraw& s) {
    return {s.position.x - s.pivot.x * s.size.x, s.position.y - s.pivot.y * s.size.y, s.size.x,
            s.size.y};
}

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

class NineSliceTest : public UiFixture {
protected:
    // A sliced button of `size` with its top left at (100, 200); returns its pieces in
    // reading order (rows top to bottom, left to right).
    std::vector<SpriteDraw> Button(Vec2 size, NineSlice slice = kButton) {
        GameObject& o = Panel("Button", {100, 200, size.x, size.y});
        o.GetComponent<UIImage>()->SetSliced("button-blue", slice);
        DrawList list;
        events.AppendDrawItems(list);
        o.SetActive(false);  // out of the way of the next one
        return list.sprites;
    }
};

TEST_F(NineSliceTest, CornersKeepTheirSizeAndEdgesStretch) {
    std::vector<SpriteDraw> pieces = Button({760, 160});
    ASSERT_EQ(pieces.size(), 9u);
    for (const SpriteDraw& piece : pieces) {
        EXPECT_EQ(piece.texture, "button-blue");
        EXPECT_EQ(piece.space, DrawSpace::Screen);
    }
    // Rows: 64 kept, 32 stretched from the picture's 12, 64 kept. Columns: 64, 632 from
    // 232, 64.
    const float xs[] = {100, 164, 796};
    const float ws[] = {64, 632, 64};
    const float ys[] = {200, 264, 296};
    const float hs[] = {64, 32, 64};
    // Picture parts, uv from the bottom left: the top row is the picture's top 64 px.
    const float us[] = {0, 64.0f / 360, 296.0f / 360};
    const float uw[] = {64.0f / 360, 232.0f / 360, 64.0f / 360};
    const float vs[] = {76.0f / 140, 64.0f / 140, 0};
    const float vh[] = {64.0f / 140, 12.0f / 140, 64.0f / 140};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            const SpriteDraw& piece = pieces[row * 3 + column];
            ExpectRect(Placed(piece), {xs[column], ys[row], ws[column], hs[row]});
            ExpectRect(piece.uv, {us[column], vs[row], uw[column], vh[row]});
        }
    }
}

TEST_F(NineSliceTest, AMiddleSmallerThanThePicturesShowsACutAtItsOwnSize) {
    // 300×136: the middle is 172×8 where the picture's is 232×12. A squeezed copy would
    // ask the renderer for the picture at another size; a centred cut keeps its scale.
    std::vector<SpriteDraw> pieces = Button({300, 136});
    ASSERT_EQ(pieces.size(), 9u);
    const SpriteDraw& centre = pieces[4];
    ExpectRect(Placed(centre), {164, 264, 172, 8});
    ExpectRect(centre.uv, {94.0f / 360, 66.0f / 140, 172.0f / 360, 8.0f / 140});
    for (const SpriteDraw& piece : pieces) {
        // Every piece shows the picture at its own size: screen size over picture part.
        EXPECT_NEAR(piece.size.x / piece.uv.width, 360.0f, 1e-2f);
        EXPECT_NEAR(piece.size.y / piece.uv.height, 140.0f, 1e-2f);
    }
}

TEST_F(NineSliceTest, AButtonLowerThanItsBordersShrinksEveryCornerAlike) {
    // 110 px high holds 128 px of borders at 110/128 of their size, on both axes so the
    // corners stay round; the corners still show the whole corner of the picture.
    std::vector<SpriteDraw> pieces = Button({220, 110});
    const float f = 110.0f / 128.0f;
    ASSERT_EQ(pieces.size(), 6u);  // no middle row is left
    ExpectRect(Placed(pieces[0]), {100, 200, 64 * f, 64 * f});
    ExpectRect(pieces[0].uv, {0, 76.0f / 140, 64.0f / 360, 64.0f / 140});
    ExpectRect(Placed(pieces[2]), {320 - 64 * f, 200, 64 * f, 64 * f});
    ExpectRect(Placed(pieces[5]), {320 - 64 * f, 310 - 64 * f, 64 * f, 64 * f});
    // The pieces cover the button without gap or overlap.
    float area = 0.0f;
    for (const SpriteDraw& piece : pieces) {
        area += piece.size.x * piece.size.y;
    }
    EXPECT_NEAR(area, 220.0f * 110.0f, 0.5f);
}

TEST_F(NineSliceTest, AScaledButtonScalesItsPiecesAboutItsPivot) {
    GameObject& o = Panel("Button", {100, 200, 400, 140});
    o.GetComponent<UIImage>()->SetSliced("button-blue", kButton);
    o.transform().SetLocalScale({2, 2, 1});
    DrawList list;
    events.AppendDrawItems(list);
    ASSERT_EQ(list.sprites.size(), 9u);
    // Pivot at the top left: the button now covers 800×280 from there, corners 128 px.
    ExpectRect(Placed(list.sprites[0]), {100, 200, 128, 128});
    ExpectRect(Placed(list.sprites[8]), {772, 352, 128, 128});
    for (const SpriteDraw& piece : list.sprites) {
        EXPECT_EQ(piece.position, list.sprites[0].position);
    }
}

TEST_F(NineSliceTest, BordersThatLeaveNoMiddleDrawThePlainPicture) {
    struct Case {
        const char* name;
        NineSlice slice;
    };
    const Case cases[] = {
        {"borders meet across", {{360, 140}, 180, 20, 180, 20}},
        {"no picture size", {{0, 0}, 10, 10, 10, 10}},
        {"negative border", {{360, 140}, -4, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SpriteDraw> pieces = Button({500, 200}, c.slice);
        ASSERT_EQ(pieces.size(), 1u);
        ExpectRect(Placed(pieces[0]), {100, 200, 500, 200});
        ExpectRect(pieces[0].uv, {0, 0, 1, 1});
    }
}

TEST_F(NineSliceTest, SimpleImagesStayOnePieceWithTheirFill) {
    GameObject& o = Panel("Bar", {0, 0, 480, 48});
    auto* image = o.GetComponent<UIImage>();
    image->texture = "button-blue";
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = 0.5f;
    DrawList list;
    events.AppendDrawItems(list);
    ASSERT_EQ(list.sprites.size(), 1u);
    EXPECT_EQ(list.sprites[0].fill, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(list.sprites[0].fillAmount, 0.5f);
}
