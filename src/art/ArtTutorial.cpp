/*
 * Paints the tutorial's hand, board, bubble and arrow. All but the board are first built as a
 * silhouette on a separate layer, then inked and composited onto the caller's canvas, so the
 * outline surrounds the joined shape and not its single parts; creases, shading and gloss go on
 * afterwards. The hand and arrow use the 100-unit Frame, whereas the board and bubble are measured
 * from the canvas's own width and height, which lets them take other proportions than a square.
 */
#include "art/ArtTutorial.h"

#include <algorithm>

#include "art/ArtStyle.h"

namespace {
using Frame = ArtStyle::Frame;

Color Hex(std::uint32_t rgb) {
    return Color::FromHex(rgb);
}

// The glove: one silhouette of palm, cuff and raised index finger, painted on its own
// layer so the ink outline and shadow follow the whole hand.
void PaintGlove(PixelCanvas& layer, const Frame& f) {
    const Color glove = Hex(0xFFFFFF);
    const Color shade = Hex(0xDCE3F2);
    // The index finger, leaning to the top left.
    layer.DrawLine(f.P(22, 10), f.P(44, 46), f.S(17), glove);
    // Palm with the curled fingers.
    layer.FillRoundedRect(f.R(34, 38, 44, 40), f.S(16),
                          Brush::Linear(f.P(0, 38), f.P(0, 78), glove, shade));
    // Three knuckles at x 52, 61 and 70, each two units lower than the last. PaintHand's creases
    // at 56.5 and 65.5 lie midway between them, so the two loops have to change together.
    for (int i = 0; i < 3; ++i) {
        const float x = 52.0f + i * 9.0f;
        layer.FillCircle(f.P(x, 44.0f + i * 2.0f), f.S(8), glove);
    }
    // The thumb, folded over the palm.
    layer.DrawLine(f.P(36, 62), f.P(50, 56), f.S(12), glove);
}

void PaintCuff(PixelCanvas& c, const Frame& f) {
    const Color cuff = Hex(0x3A86FF);
    const Rect r = f.R(50, 74, 34, 20);
    c.FillRoundedRect(r, f.S(6),
                      Brush::Linear(f.P(0, 74), f.P(0, 94), ArtStyle::Lighter(cuff, 0.25f), cuff));
    c.FillRoundedRect(f.R(52, 76, 30, 5), f.S(2.5f), ArtStyle::WithAlpha(Color::White(), 0.5f));
}
}  // namespace

void ArtTutorial::PaintHand(PixelCanvas& c) {
    const Frame f = ArtStyle::Fit(c);
    PixelCanvas glove(c.width(), c.height());
    PaintGlove(glove, f);
    PaintCuff(glove, f);
    glove.Outline(ArtStyle::InkWidth(c), ArtStyle::Ink());
    // The shadow is taken after inking, so it includes the outline's width. At 200 pixels the
    // offset is (6, 8) and the blur 5; the max keeps a blur of 1 on canvases less than 40 pixels
    // wide.
    ArtStyle::DropShadow(c, glove, {f.S(3), f.S(4)}, 0.35f, std::max(1, c.width() / 40));
    ArtStyle::Composite(c, glove);
    // Knuckle creases and a gloss on the finger.
    const Color crease = ArtStyle::WithAlpha(Hex(0x9AA5B8), 0.9f);
    for (int i = 0; i < 2; ++i) {
        const float x = 56.5f + i * 9.0f;
        c.DrawLine(f.P(x, 40), f.P(x, 50), f.S(1.6f), crease);
    }
    c.DrawLine(f.P(25, 16), f.P(33, 29), f.S(4), ArtStyle::WithAlpha(Hex(0xEAF4FF), 0.9f));
}

void ArtTutorial::PaintBoard(PixelCanvas& c) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    const float ink = std::max(2.0f, w / 150.0f);
    const float radius = std::min(w, h) * 0.08f;
    const Rect outer{ink, ink, w - 2 * ink, h - 2 * ink};
    ArtStyle::InkRoundedRect(c, outer, radius);
    const Color frame = Hex(0xFF8C1A);
    c.FillRoundedRect(outer, radius,
                      Brush::Linear({0, 0}, {0, h}, ArtStyle::Lighter(frame, 0.2f), frame));
    const float border = std::min(w, h) * 0.045f;
    // The cream field leaves one border at the sides and bottom but 2.6 at the top, hence 3.6 off
    // the height. The chequers fit into that gap, from 0.4 to 2.0 borders below the frame's edge.
    const Rect body{outer.x + border, outer.y + border * 2.6f, outer.width - 2 * border,
                    outer.height - border * 3.6f};
    c.FillRoundedRect(
        body, radius * 0.7f,
        Brush::Linear({0, body.y}, {0, body.y + body.height}, Hex(0xFFFBF0), Hex(0xFCEBC8)));
    // The chequered band of a finish line across the top of the frame.
    const float cell = border * 0.8f;
    const float top = outer.y + border * 0.4f;
    // Only whole cells between the rounded corners count, and `left` splits the remainder evenly.
    // At 900×760 a cell is 27.36 pixels and 766.4 are free, which gives 28 columns starting at x
    // 66.96.
    const int columns = static_cast<int>((outer.width - 2 * radius) / cell);
    const float left = outer.x + (outer.width - columns * cell) * 0.5f;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < columns; ++col) {
            const bool dark = (row + col) % 2 == 0;
            c.FillRect({left + col * cell, top + row * cell, cell, cell},
                       dark ? ArtStyle::Ink() : Color::White());
        }
    }
    ArtStyle::Gloss(c,
                    {outer.x + radius, outer.y + 2 * ink, outer.width - 2 * radius, border * 2.0f},
                    border, 0.35f);
}

void ArtTutorial::PaintBubble(PixelCanvas& c) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    const float ink = std::max(2.0f, w / 160.0f);
    const float tail = h * 0.16f;
    const Rect r{ink, ink, w - 2 * ink, h - 2 * ink - tail};
    const float radius = r.height * 0.3f;
    PixelCanvas shape(c.width(), c.height());
    shape.FillRoundedRect(r, radius, Color::White());
    // The tail's base lies one pixel inside the body, so the fills overlap and no ink line parts
    // them. At 800×300 the body ends at y 247, the base is at 246 and the tip at 295.
    shape.FillPolygon(
        {{w * 0.18f, r.y + r.height - 1}, {w * 0.34f, r.y + r.height - 1}, {w * 0.14f, h - ink}},
        Color::White());
    PixelCanvas outline = shape;
    outline.Outline(ink, ArtStyle::Ink());
    ArtStyle::Composite(c, outline);
    c.FillRoundedRect({r.x, r.y + r.height * 0.55f, r.width, r.height * 0.45f}, radius,
                      ArtStyle::WithAlpha(Hex(0xE8EEFA), 0.8f));
    ArtStyle::Gloss(c, {r.x + radius, r.y + ink, r.width - 2 * radius, r.height * 0.3f},
                    r.height * 0.15f, 0.5f);
}

void ArtTutorial::PaintArrow(PixelCanvas& c) {
    const Frame f = ArtStyle::Fit(c);
    PixelCanvas arrow(c.width(), c.height());
    arrow.FillPolygon(
        f.Poly({{10, 38}, {56, 38}, {56, 18}, {92, 50}, {56, 82}, {56, 62}, {10, 62}}),
        Brush::Linear(f.P(0, 18), f.P(0, 82), Hex(0xFFE680), ArtStyle::Gold()));
    arrow.Outline(ArtStyle::InkWidth(c), ArtStyle::Ink());
    ArtStyle::Composite(c, arrow);
    ArtStyle::Gloss(c, f.R(12, 40, 44, 10), f.S(5), 0.5f);
}
