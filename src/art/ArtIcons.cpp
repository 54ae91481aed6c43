/*
 * Draws the game's icons and language flags as layered shapes, later calls covering earlier ones.
 * Apart from the flags and the gift, the painters lay out their shapes on a 0 to 100 grid that the
 * Frame from ArtStyle::Fit converts to canvas units. Small helpers supply parts that several icons
 * share, such as the coin, the round button and the red slash, and leave the outline to their
 * caller. InkOutline therefore comes last, once the whole silhouette is there. Shapes that must be
 * cut to an edge are drawn on a spare canvas, clipped with KeepInside and then composited.
 */
#include "art/ArtIcons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/ArtBoard.h"
#include "art/ArtCars.h"
#include "art/ArtDigits.h"
#include "art/ArtStyle.h"

namespace {

using Frame = ArtStyle::Frame;

Color Hex(std::uint32_t hex) {
    return Color::FromHex(hex);
}

// Returns steps + 1 points, both ends included, already converted to canvas units; centre and
// radius are given in grid units. As y grows downwards, angles run clockwise from the right: 90 is
// down, 180 left and 270 up. steps must be at least 1, because it is the divisor.
std::vector<Vec2> ArcPoints(const Frame& f, Vec2 centre, float radius, float fromDeg, float toDeg,
                            int steps = 24) {
    std::vector<Vec2> out;
    for (int i = 0; i <= steps; ++i) {
        // The cast keeps the division in floating point; with integers, each step before the last
        // would give 0.
        float a = Mathf::Lerp(fromDeg, toDeg, static_cast<float>(i) / steps) * Mathf::Deg2Rad;
        out.push_back(f.P(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)));
    }
    return out;
}

// Round button base shared by the close / check / plus icons.
void RoundBase(PixelCanvas& c, const Frame& f, Color color) {
    // The dark disc lies 4 units below the bright one and shows as a lip along the bottom. Symbols
    // placed on the button are centred on the bright disc at (50, 48), not on the middle of the
    // canvas.
    c.FillCircle(f.P(50, 52), f.S(42), ArtStyle::Darker(color, 0.3f));
    c.FillCircle(f.P(50, 48), f.S(42),
                 Brush::Linear(f.P(0, 6), f.P(0, 90), ArtStyle::Lighter(color, 0.25f), color));
    ArtStyle::Gloss(c, f.R(14, 8, 72, 60), f.S(30), 0.4f);
}

// Takes centre and radius in grid units and derives each part from the radius, so a coin keeps its
// proportions at any size. A radius of 42 gives a face of about 35.3, lifted by about 1.7 so that
// more of the rim shows below. It adds no outline, which lets callers put more shapes beside the
// coin and outline them together.
void PaintCoinAt(PixelCanvas& c, const Frame& f, Vec2 centre, float radius) {
    Color gold = ArtStyle::Gold();
    Color rim = Hex(0xE09A00);
    c.FillCircle(f.P(centre), f.S(radius), rim);
    c.FillCircle(
        f.P(centre.x, centre.y - radius * 0.04f), f.S(radius * 0.84f),
        Brush::Linear(f.P(0, centre.y - radius), f.P(0, centre.y + radius), Hex(0xFFE680), gold));
    c.StrokeEllipse(f.P(centre.x, centre.y - radius * 0.04f),
                    {f.S(radius * 0.68f), f.S(radius * 0.68f)}, f.S(radius * 0.06f),
                    ArtStyle::WithAlpha(rim, 0.8f));
    c.FillPolygon(ArtStyle::Star(f.P(centre.x, centre.y - radius * 0.02f), f.S(radius * 0.45f),
                                 f.S(radius * 0.2f), 5),
                  Hex(0xF0A800));
    c.FillEllipse(f.P(centre.x - radius * 0.4f, centre.y - radius * 0.45f),
                  {f.S(radius * 0.22f), f.S(radius * 0.13f)},
                  ArtStyle::WithAlpha(Color::White(), 0.8f));
}

// half is the reach along each axis, not the length of an arm: 16 around (50, 48) draws from (34,
// 32) to (66, 64) and across the other way.
void Cross(PixelCanvas& c, const Frame& f, Vec2 centre, float half, float thickness, Color color) {
    c.DrawLine(f.P(centre.x - half, centre.y - half), f.P(centre.x + half, centre.y + half),
               f.S(thickness), color);
    c.DrawLine(f.P(centre.x + half, centre.y - half), f.P(centre.x - half, centre.y + half),
               f.S(thickness), color);
}

void Speaker(PixelCanvas& c, const Frame& f, Color color) {
    c.FillRoundedRect(f.R(14, 38, 18, 26), f.S(3), color);
    // The cone starts at x 28, inside the box that ends at 32, so no seam opens between them.
    c.FillPolygon(f.Poly({{28, 38}, {50, 18}, {50, 84}, {28, 64}}), color);
}

void Notes(PixelCanvas& c, const Frame& f, Color color) {
    c.FillEllipse(f.P(30, 74), {f.S(11), f.S(8)}, color);
    c.FillEllipse(f.P(66, 66), {f.S(11), f.S(8)}, color);
    c.DrawLine(f.P(39, 74), f.P(39, 24), f.S(6), color);
    c.DrawLine(f.P(75, 66), f.P(75, 16), f.S(6), color);
    // The beam runs from x 36 to 78, which are the outer edges of the two stems: 39 and 75, each 6
    // wide. Moving a stem means moving the beam as well.
    c.FillPolygon(f.Poly({{36, 20}, {78, 12}, {78, 26}, {36, 34}}), color);
}

void RedSlash(PixelCanvas& c, const Frame& f) {
    // The wider white line leaves 2.5 units on each side of the red one, which keeps the slash
    // apart from the symbol under it.
    c.DrawLine(f.P(18, 86), f.P(84, 14), f.S(13), Color::White());
    c.DrawLine(f.P(18, 86), f.P(84, 14), f.S(8), Hex(0xF2385A));
}

}  // namespace

// ---- currencies ---------------------------------------------------------------------------

void ArtIcons::PaintCoin(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    PaintCoinAt(c, f, {50, 50}, 42);
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintDiamond(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    Color light = Hex(0xBDF4FF);
    Color mid = Hex(0x4CC9F0);
    Color dark = Hex(0x1E8CC8);
    // The full outline goes down first, so no gaps can show between the facets. The lower left
    // facet is not painted again below; it is this colour showing through.
    c.FillPolygon(f.Poly({{28, 22}, {72, 22}, {92, 42}, {50, 90}, {8, 42}}), mid);
    c.FillPolygon(f.Poly({{28, 22}, {72, 22}, {62, 42}, {38, 42}}), light);
    c.FillPolygon(f.Poly({{8, 42}, {28, 22}, {38, 42}}), Hex(0x8DE4FA));
    c.FillPolygon(f.Poly({{92, 42}, {72, 22}, {62, 42}}), Hex(0x35B3E6));
    c.FillPolygon(f.Poly({{38, 42}, {62, 42}, {50, 90}}), Hex(0x6FD8F6));
    c.FillPolygon(f.Poly({{62, 42}, {92, 42}, {50, 90}}), dark);
    c.FillPolygon(ArtStyle::Star(f.P(34, 30), f.S(7), f.S(1.8f), 4), Color::White());
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintCoca(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    Color red = Hex(0xE63946);
    Color silver = Hex(0xD5DBE5);
    c.FillRoundedRect(f.R(26, 14, 48, 76), f.S(10), ArtStyle::Darker(red, 0.25f));
    // The front is 6 units narrower than the dark body, which leaves a shaded strip down the right
    // side.
    c.FillRoundedRect(f.R(26, 14, 42, 76), f.S(10),
                      Brush::Linear(f.P(26, 0), f.P(74, 0), ArtStyle::Lighter(red, 0.2f), red));
    // The white band gets its own layer because it runs from x 20 to 84, wider than the can, and
    // has to be trimmed.
    PixelCanvas wave(c.width(), c.height());
    std::vector<Vec2> band;
    for (int i = 0; i <= 16; ++i) {
        float x = 20 + i * 4.0f;
        band.push_back(f.P(x, 52 + 5 * std::sin(i * 0.7f)));
    }
    // The lower edge is walked back from right to left, so the polygon closes without crossing
    // itself. Its phase is shifted by 0.8, which makes the band swell and narrow along its length.
    for (int i = 16; i >= 0; --i) {
        float x = 20 + i * 4.0f;
        band.push_back(f.P(x, 62 + 5 * std::sin(i * 0.7f + 0.8f)));
    }
    wave.FillPolygon(band, Color::White());
    PixelCanvas mask(c.width(), c.height());
    // This must stay the same rounded rectangle as the can's body, or the band would stick out or
    // stop short of the edge.
    mask.FillRoundedRect(f.R(26, 14, 48, 76), f.S(10), Color::White());
    ArtStyle::KeepInside(wave, mask);
    ArtStyle::Composite(c, wave);
    c.FillRoundedRect(f.R(28, 8, 44, 12), f.S(5), silver);
    c.FillRoundedRect(f.R(42, 5, 16, 6), f.S(3), Hex(0xAEB7C4));
    c.FillRoundedRect(f.R(28, 84, 44, 9), f.S(4), silver);
    ArtStyle::Gloss(c, f.R(30, 20, 12, 64), f.S(6), 0.5f);
    for (Vec2 at : {Vec2{58, 32}, Vec2{52, 40}, Vec2{60, 74}}) {
        c.FillCircle(f.P(at), f.S(2.4f), ArtStyle::WithAlpha(Color::White(), 0.7f));
    }
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintCash(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    Color rim = Hex(0xE09A00);
    // The pile is built from the bottom up, at y 80, 71, 62 and 53, so each coin covers part of
    // the one below. The rim ellipse 3 units lower gives each its thickness.
    for (int i = 0; i < 4; ++i) {
        float y = 80 - i * 9.0f;
        c.FillEllipse(f.P(36, y + 3), {f.S(24), f.S(8)}, rim);
        c.FillEllipse(f.P(36, y), {f.S(24), f.S(8)}, ArtStyle::Gold());
    }
    PaintCoinAt(c, f, {64, 48}, 28);
    ArtStyle::InkOutline(c);
}

// ---- heads-up display ---------------------------------------------------------------------

void ArtIcons::PaintSpeedUp(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    Color orange = Hex(0xFF8C1A);
    // The chevrons start at x 14 and 48. Each is 18 wide along a row, so the step of 34 leaves an
    // even gap of 16 between them.
    for (int i = 0; i < 2; ++i) {
        float x = 14 + i * 34.0f;
        std::vector<Vec2> chevron =
            f.Poly({{x, 18}, {x + 18, 18}, {x + 44, 50}, {x + 18, 82}, {x, 82}, {x + 26, 50}});
        c.FillPolygon(chevron, Brush::Linear(f.P(0, 18), f.P(0, 82), Hex(0xFFD23F), orange));
    }
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintShop(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    c.FillRoundedRect(f.R(16, 40, 68, 48), f.S(5), ArtStyle::Cream());
    c.FillRoundedRect(f.R(42, 58, 18, 30), f.S(3), Hex(0x3A86FF));
    c.FillRoundedRect(f.R(22, 52, 14, 14), f.S(2), ArtStyle::Glass());
    c.FillRoundedRect(f.R(66, 52, 12, 14), f.S(2), ArtStyle::Glass());
    // Striped awning with a scalloped edge.
    for (int i = 0; i < 5; ++i) {
        // Five stripes of 16 fill x 10 to 90. The odd number puts red at both ends, and the
        // circles of half a stripe's width form the scallops, hanging over the top of the wall.
        float x = 10 + i * 16.0f;
        Color stripe = i % 2 == 0 ? Hex(0xF2385A) : Color::White();
        c.FillRect(f.R(x, 16, 16, 22), stripe);
        c.FillCircle(f.P(x + 8, 38), f.S(8), stripe);
    }
    c.FillRoundedRect(f.R(10, 10, 80, 10), f.S(4), Hex(0xC81E43));
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintWheel(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    static const std::uint32_t colors[] = {0xF2385A, 0xFFD23F, 0x3CCB6A, 0x3A86FF,
                                           0xFF8C1A, 0x8E5CF7, 0x2EC4B6, 0xFF70A6};
    Vec2 centre = f.P(50, 52);
    // The centre and r are already canvas values, so the rim points below are added to them
    // directly and must not go through f.P again.
    float r = f.S(38);
    c.FillCircle(centre, f.S(44), ArtStyle::Gold());
    // Slice 0 starts at the top, which is -90 degrees, and the rest follow clockwise. The 45
    // degrees, the loop count and the colour table belong together and have to change together.
    for (int i = 0; i < 8; ++i) {
        float a0 = (i * 45.0f - 90.0f) * Mathf::Deg2Rad;
        float a1 = ((i + 1) * 45.0f - 90.0f) * Mathf::Deg2Rad;
        std::vector<Vec2> slice = {centre};
        // Seven points per slice put a corner every 7.5 degrees, close enough for the rim to look
        // round.
        for (int k = 0; k <= 6; ++k) {
            float a = Mathf::Lerp(a0, a1, k / 6.0f);
            slice.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
        }
        c.FillPolygon(slice, Hex(colors[i]));
    }
    for (int i = 0; i < 8; ++i) {
        // The offset of -67.5 is the top plus half a slice, so each dot sits over the middle of
        // its slice. A radius of 41 places it on the gold rim, between 38 and 44.
        float a = (i * 45.0f - 67.5f) * Mathf::Deg2Rad;
        c.FillCircle(centre + Vec2{std::cos(a), std::sin(a)} * f.S(41), f.S(2.2f), Color::White());
    }
    ArtStyle::Ball(c, centre, f.S(9), ArtStyle::Gold());
    // Drawn after the wheel because its tip reaches over the slices, at the seam between the last
    // and the first.
    c.FillPolygon(f.Poly({{40, 2}, {60, 2}, {50, 20}}), Hex(0xF2385A));
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintMissions(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    c.FillRoundedRect(f.R(16, 12, 68, 82), f.S(8), Hex(0xC98B4E));
    c.FillRoundedRect(f.R(22, 20, 56, 68), f.S(4), Color::White());
    c.FillRoundedRect(f.R(36, 6, 28, 14), f.S(5), Hex(0x8D99AE));
    c.FillRoundedRect(f.R(44, 9, 12, 5), f.S(2), Hex(0x5C677D));
    for (int i = 0; i < 3; ++i) {
        // Rows are centred on y 34, 52 and 70; the first two are ticked and the last stays open.
        float y = 34 + i * 18.0f;
        Rect box = f.R(28, y - 5, 10, 10);
        c.FillRoundedRect(box, f.S(2), Hex(0xE6EAF2));
        if (i < 2) {
            // The tick ends at x 40, past the box edge at 38, so it reaches out over the corner.
            ArtStyle::Polyline(c, {f.P(29, y), f.P(33, y + 4), f.P(40, y - 6)}, f.S(3.5f),
                               Hex(0x2DB35E));
        }
        c.FillRoundedRect(f.R(44, y - 2.5f, 28, 5), f.S(2.5f), Hex(0xB8C1D3));
    }
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintSettings(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    Color steel = Hex(0x8FA3BF);
    std::vector<Vec2> gear;
    constexpr int kTeeth = 8;
    // Each tooth takes four points, 11.25 degrees apart: two at radius 44, then two at 34. The
    // lines joining the pairs form the slanted sides, so 8 teeth need 32 points.
    for (int i = 0; i < kTeeth * 4; ++i) {
        float a = (i * 360.0f / (kTeeth * 4) - 90.0f) * Mathf::Deg2Rad;
        float r = (i % 4 == 0 || i % 4 == 1) ? 44.0f : 34.0f;
        gear.push_back(f.P(50 + r * std::cos(a), 50 + r * std::sin(a)));
    }
    c.FillPolygon(gear, Brush::Linear(f.P(0, 6), f.P(0, 94), Hex(0xC7D3E3), steel));
    c.FillCircle(f.P(50, 50), f.S(22), ArtStyle::Darker(steel, 0.15f));
    // The hole is painted dark instead of being cut out, so nothing behind the icon shows through
    // it.
    c.FillCircle(f.P(50, 50), f.S(12), ArtStyle::Ink());
    c.FillCircle(f.P(50, 50), f.S(8), Hex(0x3B3355));
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintEquipment(PixelCanvas& c) {
    // The head's arc runs clockwise from 5 to 265 degrees. The 100 degrees left open are centred
    // on 315, which gives the mouth its direction.
    Frame f = ArtStyle::Fit(c);
    Color steel = Hex(0xC7D3E3);
    c.DrawLine(f.P(30, 70), f.P(60, 40), f.S(15), steel);
    c.DrawLine(f.P(16, 84), f.P(38, 62), f.S(17), Hex(0xFF8C1A));
    // Open-ended head, its mouth facing up and right.
    ArtStyle::Polyline(c, ArcPoints(f, {66, 34}, 14, 5, 265, 16), f.S(14), steel);
    ArtStyle::Gloss(c, f.R(50, 18, 24, 16), f.S(8), 0.5f);
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintAd(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    Color violet = Hex(0x8E5CF7);
    c.FillRoundedRect(f.R(8, 18, 84, 64), f.S(14), ArtStyle::Darker(violet, 0.3f));
    c.FillRoundedRect(
        f.R(8, 16, 84, 62), f.S(14),
        Brush::Linear(f.P(0, 16), f.P(0, 78), ArtStyle::Lighter(violet, 0.25f), violet));
    // The triangle's centre of mass, about (49.3, 47), is matched to the middle of the front panel
    // at (50, 47). Centring its bounding box instead would make it look shifted to the left.
    c.FillPolygon(f.Poly({{40, 30}, {68, 47}, {40, 64}}), Color::White());
    ArtStyle::Gloss(c, f.R(8, 16, 84, 50), f.S(14), 0.35f);
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintLock(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    std::vector<Vec2> shackle = ArcPoints(f, {50, 40}, 20, 180, 360);
    // The half circle ends at y 40, so a point at y 50 is added on both sides as straight legs.
    // They run behind the body, which starts at y 44, and the body must therefore be painted
    // afterwards.
    shackle.insert(shackle.begin(), f.P(30, 50));
    shackle.push_back(f.P(70, 50));
    ArtStyle::Polyline(c, shackle, f.S(10), Hex(0xB8C1D3));
    ArtStyle::Block(c, f.R(18, 44, 64, 48), f.S(10), ArtStyle::Gold());
    c.FillCircle(f.P(50, 62), f.S(7), ArtStyle::Ink());
    c.FillRoundedRect(f.R(47, 64, 6, 14), f.S(2), ArtStyle::Ink());
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintExp(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    Color violet = Hex(0x9B5DE5);
    // Three stars of shrinking size make the rim, the face and the bright core; the rim sits 2
    // units lower and so looks like thickness.
    c.FillPolygon(ArtStyle::Star(f.P(50, 54), f.S(46), f.S(22), 5), ArtStyle::Darker(violet, 0.2f));
    c.FillPolygon(ArtStyle::Star(f.P(50, 52), f.S(40), f.S(19), 5),
                  Brush::Linear(f.P(0, 12), f.P(0, 90), Hex(0xD0A8FF), violet));
    c.FillPolygon(ArtStyle::Star(f.P(50, 52), f.S(16), f.S(8), 5), Hex(0xF1E4FF));
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintTouchBox(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    RoundBase(c, f, Hex(0x2EC4B6));
    c.StrokeEllipse(f.P(50, 48), {f.S(36), f.S(36)}, f.S(3),
                    ArtStyle::WithAlpha(Color::White(), 0.8f));
    // PaintBox fills a canvas of its own, so the box is drawn on a smaller square and stamped.
    // Stamp takes the top left corner, hence half a side is subtracted from the centre.
    int side = static_cast<int>(f.S(62));
    PixelCanvas box(side, side);
    ArtBoard::PaintBox(box, BoxEnums::BoxId::RandomBox);
    Vec2 at = f.P(50, 50);
    ArtStyle::Stamp(c, box, {at.x - side * 0.5f, at.y - side * 0.5f});
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintGift(PixelCanvas& c) {
    // Reuses the board's reward box, so the icon and the box in play look the same.
    ArtBoard::PaintBox(c, BoxEnums::BoxId::RewardBox);
}

void ArtIcons::PaintChallenge(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    c.FillRoundedRect(f.R(16, 8, 7, 86), f.S(3), Hex(0x8D99AE));
    PixelCanvas flag(c.width(), c.height());
    std::vector<Vec2> shape;
    // The upper edge runs from left to right and the lower one back again. Both use the same
    // phase, so the cloth stays 46 units tall while it waves.
    for (int i = 0; i <= 12; ++i) {
        float x = 23 + i * 5.5f;
        shape.push_back(f.P(x, 12 + 4 * std::sin(i * 0.55f)));
    }
    for (int i = 12; i >= 0; --i) {
        float x = 23 + i * 5.5f;
        shape.push_back(f.P(x, 58 + 4 * std::sin(i * 0.55f)));
    }
    flag.FillPolygon(shape, Color::White());
    // Seven by five squares cover x 23 to 89.5 and y 8 to 63, enough for the highest and lowest
    // points of the wave.
    PixelCanvas squares(c.width(), c.height());
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            if ((x + y) % 2 == 0) {
                squares.FillRect(f.R(23 + x * 9.5f, 8 + y * 11.0f, 9.5f, 11.0f), ArtStyle::Ink());
            }
        }
    }
    // The squares are clipped to the cloth before they are laid on it. In the other order their
    // corners would stick out past the wavy edges.
    ArtStyle::KeepInside(squares, flag);
    ArtStyle::Composite(flag, squares);
    ArtStyle::Composite(c, flag);
    c.FillCircle(f.P(19.5f, 8), f.S(5), ArtStyle::Gold());
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintClose(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    RoundBase(c, f, Hex(0xF2385A));
    // Centred on the bright disc of RoundBase.
    Cross(c, f, {50, 48}, 16, 11, Color::White());
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintCheck(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    RoundBase(c, f, Hex(0x3CCB6A));
    ArtStyle::Polyline(c, {f.P(30, 50), f.P(44, 64), f.P(70, 34)}, f.S(11), Color::White());
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintPlus(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    RoundBase(c, f, Hex(0x3CCB6A));
    // Both bars are 40 long and cross at (50, 48), the middle of the button's bright disc.
    c.DrawLine(f.P(50, 28), f.P(50, 68), f.S(12), Color::White());
    c.DrawLine(f.P(30, 48), f.P(70, 48), f.S(12), Color::White());
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintTimer(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    Color blue = Hex(0x3A86FF);
    c.FillRoundedRect(f.R(42, 4, 16, 10), f.S(3), blue);
    c.FillRoundedRect(f.R(47, 10, 6, 10), f.S(2), Hex(0x8D99AE));
    c.FillCircle(f.P(50, 56), f.S(38), blue);
    c.FillCircle(f.P(50, 56), f.S(30), Color::White());
    // Twelve marks, one every 30 degrees, run from radius 24 to 27 and stay inside the white face
    // of radius 30.
    for (int i = 0; i < 12; ++i) {
        float a = i * 30.0f * Mathf::Deg2Rad;
        Vec2 d{std::cos(a), std::sin(a)};
        c.DrawLine(f.P(50 + d.x * 24, 56 + d.y * 24), f.P(50 + d.x * 27, 56 + d.y * 27), f.S(2.2f),
                   Hex(0xB8C1D3));
    }
    c.DrawLine(f.P(50, 56), f.P(50, 34), f.S(5), ArtStyle::Ink());
    c.DrawLine(f.P(50, 56), f.P(64, 64), f.S(5), Hex(0xF2385A));
    // The hub comes last to cover the joint of the two hands.
    c.FillCircle(f.P(50, 56), f.S(4), ArtStyle::Ink());
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintSound(PixelCanvas& c, bool on) {
    Frame f = ArtStyle::Fit(c);
    Color color = Hex(0x3A86FF);
    Speaker(c, f, color);
    if (on) {
        // The waves open to the right, 45 degrees either side of 0. Their centre at y 51 is the
        // middle of the cone's mouth, which spans 18 to 84.
        ArtStyle::Polyline(c, ArcPoints(f, {50, 51}, 16, -45, 45, 10), f.S(6), color);
        ArtStyle::Polyline(c, ArcPoints(f, {50, 51}, 30, -45, 45, 12), f.S(6), color);
    } else {
        RedSlash(c, f);
    }
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintMusic(PixelCanvas& c, bool on) {
    Frame f = ArtStyle::Fit(c);
    Notes(c, f, Hex(0x8E5CF7));
    // Unlike the sound icon, the symbol itself is the same in both states, and only the slash
    // tells them apart.
    if (!on) {
        RedSlash(c, f);
    }
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintLanguage(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    Color sea = Hex(0x3A86FF);
    c.FillCircle(f.P(50, 50), f.S(42), sea);
    PixelCanvas land(c.width(), c.height());
    land.FillEllipse(f.P(36, 36), {f.S(16), f.S(12)}, Hex(0x3CCB6A));
    land.FillEllipse(f.P(64, 66), {f.S(18), f.S(13)}, Hex(0x3CCB6A));
    land.FillEllipse(f.P(30, 70), {f.S(8), f.S(6)}, Hex(0x3CCB6A));
    PixelCanvas globe(c.width(), c.height());
    // The mask repeats the sea's centre and radius, so land that is moved or enlarged still ends
    // at the globe's edge. Change both circles together.
    globe.FillCircle(f.P(50, 50), f.S(42), Color::White());
    ArtStyle::KeepInside(land, globe);
    ArtStyle::Composite(c, land);
    Color line = ArtStyle::WithAlpha(Color::White(), 0.7f);
    // The half height of 42 equals the globe's radius, so this curve meets the straight vertical
    // line at top and bottom.
    c.StrokeEllipse(f.P(50, 50), {f.S(16), f.S(42)}, f.S(2.5f), line);
    c.DrawLine(f.P(50, 8), f.P(50, 92), f.S(2.5f), line);
    c.DrawLine(f.P(8, 50), f.P(92, 50), f.S(2.5f), line);
    ArtStyle::Gloss(c, f.R(14, 8, 72, 60), f.S(30), 0.35f);
    ArtStyle::InkOutline(c);
}

// ---- rewards and abilities ----------------------------------------------------------------

void ArtIcons::PaintMultiplyCoins(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    PaintCoinAt(c, f, {40, 40}, 32);
    // The label is fixed text and follows no reward value. It may only use glyphs that ArtDigits
    // knows, since others turn into '?'. It is drawn after the coin because it overlaps its lower
    // right part.
    ArtDigits::Draw(c, "x5", f.P(68, 74), f.S(32), Color::White(), ArtStyle::Ink(), f.S(3));
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintEarnCoins(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    PaintCoinAt(c, f, {42, 56}, 34);
    Color green = Hex(0x3CCB6A);
    // The arrow overlaps the right side of the coin and has to follow it.
    c.FillPolygon(f.Poly({{76, 6}, {96, 30}, {84, 30}, {84, 58}, {68, 58}, {68, 30}, {56, 30}}),
                  green);
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintDiscount(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    Color orange = Hex(0xFF8C1A);
    std::vector<Vec2> tag = f.Poly({{40, 8}, {92, 8}, {92, 60}, {48, 94}, {6, 52}});
    c.FillPolygon(tag, Brush::Linear(f.P(0, 8), f.P(0, 94), Hex(0xFFB347), orange));
    // The string hole is a dark dot, not a real opening in the tag.
    c.FillCircle(f.P(78, 22), f.S(6), ArtStyle::Ink());
    ArtDigits::Draw(c, "%", f.P(50, 52), f.S(36), Color::White(), ArtStyle::Ink(), f.S(2.5f));
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintFlight(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    // A paper plane climbing to the upper right.
    c.FillPolygon(f.Poly({{8, 50}, {92, 12}, {44, 62}}), Color::White());
    // The three pieces share the nose at (92, 12) and the fold at (44, 62). The darker one
    // overlaps this wing, so it is painted after it.
    c.FillPolygon(f.Poly({{44, 62}, {92, 12}, {62, 86}}), Hex(0xCDEBFF));
    c.FillPolygon(f.Poly({{44, 62}, {92, 12}, {46, 82}}), Hex(0x9BD3FF));
    for (int i = 0; i < 3; ++i) {
        float y = 72 + i * 8.0f;
        c.DrawLine(f.P(10 + i * 4.0f, y), f.P(26 + i * 4.0f, y - 6), f.S(3.5f),
                   ArtStyle::WithAlpha(Hex(0x9BD3FF), 0.9f));
    }
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintMerge(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    Color green = Hex(0x3CCB6A);
    // The left branch carries on down the stem to y 70, while the right one stops at the junction.
    // The arrowhead starts at 66 and hides the stem's end; one colour throughout makes the
    // overlaps invisible.
    ArtStyle::Polyline(c, {f.P(16, 20), f.P(50, 52), f.P(50, 70)}, f.S(12), green);
    ArtStyle::Polyline(c, {f.P(84, 20), f.P(50, 52)}, f.S(12), green);
    c.FillPolygon(f.Poly({{32, 66}, {68, 66}, {50, 94}}), green);
    ArtStyle::InkOutline(c);
}

void ArtIcons::PaintOwnCar(PixelCanvas& c) {
    ArtCars::PaintTrack(5, c);
    Frame f = ArtStyle::Fit(c);
    // PaintCheck fits and outlines a whole canvas, so the tick is made on a small one and stamped
    // at the lower right. It brings its own outline, and none is added here afterwards.
    int side = static_cast<int>(f.S(44));
    PixelCanvas tick(side, side);
    PaintCheck(tick);
    ArtStyle::Stamp(c, tick, f.P(54, 54));
}

// ---- flags --------------------------------------------------------------------------------

void ArtIcons::PaintFlag(PixelCanvas& c, LanguageEnums::LanguageId id) {
    float ink = ArtStyle::InkWidth(c);
    float w = static_cast<float>(c.width());
    float h = static_cast<float>(c.height());
    // The flag follows the canvas's own proportions. The margin of one ink width plus a pixel
    // leaves room for the outline: with an ink of 3, a 96 by 64 canvas gives an 88 by 56 flag at
    // (4, 4).
    Rect r{ink + 1, ink + 1, w - 2 * ink - 2, h - 2 * ink - 2};
    float radius = std::min(r.width, r.height) * 0.14f;
    PixelCanvas flag(c.width(), c.height());
    auto bandsAcross = [&](std::initializer_list<std::uint32_t> colors) {
        // A flag 56 high with three bands gets a step of about 18.7. Each band is drawn one pixel
        // too tall so that fractional edges leave no gap; the next band covers the extra, and the
        // mask trims it after the last.
        float step = r.height / colors.size();
        int i = 0;
        for (std::uint32_t col : colors) {
            flag.FillRect({r.x, r.y + step * i, r.width, step + 1}, Hex(col));
            ++i;
        }
    };
    auto bandsDown = [&](std::initializer_list<std::uint32_t> colors) {
        float step = r.width / colors.size();
        int i = 0;
        for (std::uint32_t col : colors) {
            flag.FillRect({r.x + step * i, r.y, step + 1, r.height}, Hex(col));
            ++i;
        }
    };
    // Turns fractions of the flag into canvas points, with (0, 0) at its top left and (1, 1) at
    // its bottom right.
    auto at = [&](float u, float v) { return Vec2{r.x + u * r.width, r.y + v * r.height}; };
    switch (id) {
        case LanguageEnums::LanguageId::Chinese: {
            flag.FillRect(r, Hex(0xDE2910));
            Color yellow = Hex(0xFFDE00);
            // Positions scale with both sides, but star sizes use the height alone, so a wider
            // flag does not distort them.
            flag.FillPolygon(
                ArtStyle::Star(at(0.17f, 0.3f), r.height * 0.17f, r.height * 0.068f, 5), yellow);
            const Vec2 small[] = {{0.34f, 0.1f}, {0.41f, 0.22f}, {0.41f, 0.38f}, {0.34f, 0.5f}};
            for (Vec2 s : small) {
                flag.FillPolygon(
                    ArtStyle::Star(at(s.x, s.y), r.height * 0.06f, r.height * 0.024f, 5, 20.0f),
                    yellow);
            }
            break;
        }
        case LanguageEnums::LanguageId::French:
            bandsDown({0x0055A4, 0xFFFFFF, 0xEF4135});
            break;
        case LanguageEnums::LanguageId::German:
            bandsAcross({0x2B2B2B, 0xDD0000, 0xFFCE00});
            break;
        case LanguageEnums::LanguageId::Russian:
            bandsAcross({0xFFFFFF, 0x0039A6, 0xD52B1E});
            break;
        case LanguageEnums::LanguageId::Japanese:
            flag.FillRect(r, Color::White());
            flag.FillCircle(at(0.5f, 0.5f), r.height * 0.3f, Hex(0xBC002D));
            break;
        case LanguageEnums::LanguageId::English:
        default: {
            flag.FillRect(r, Hex(0x1F3A93));
            Color red = Hex(0xD7263D);
            // The order matters: the diagonals, white then red, go under the upright cross, which
            // covers the point where they meet.
            flag.DrawLine(at(0, 0), at(1, 1), r.height * 0.2f, Color::White());
            flag.DrawLine(at(1, 0), at(0, 1), r.height * 0.2f, Color::White());
            flag.DrawLine(at(0, 0), at(1, 1), r.height * 0.07f, red);
            flag.DrawLine(at(1, 0), at(0, 1), r.height * 0.07f, red);
            flag.FillRect({r.x, r.y + r.height * 0.34f, r.width, r.height * 0.32f}, Color::White());
            // The upright bar's width is taken from the flag's height, so both arms of the cross
            // are equally thick on a flag that is not square.
            flag.FillRect(
                {r.x + r.width * 0.5f - r.height * 0.16f, r.y, r.height * 0.32f, r.height},
                Color::White());
            flag.FillRect({r.x, r.y + r.height * 0.4f, r.width, r.height * 0.2f}, red);
            flag.FillRect({r.x + r.width * 0.5f - r.height * 0.1f, r.y, r.height * 0.2f, r.height},
                          red);
            break;
        }
    }
    // The mask rounds the corners and removes whatever ran over the edge, such as the last band's
    // extra pixel. Gloss and outline follow on the real canvas, once the flag has its final shape.
    PixelCanvas mask(c.width(), c.height());
    mask.FillRoundedRect(r, radius, Color::White());
    ArtStyle::KeepInside(flag, mask);
    ArtStyle::Composite(c, flag);
    ArtStyle::Gloss(c, r, radius, 0.3f);
    ArtStyle::InkOutline(c);
}
