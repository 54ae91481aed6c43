/*
 * Draws the board art in code, stacking flat fills from back to front on the canvas the caller
 * passes in. Square pictures are laid out in design units through the Frame from ArtStyle::Fit,
 * while the track, its tile and kerb, the finish band and the slot pill are measured from the
 * canvas width and height so they suit other proportions. The helpers at the top walk a rounded
 * rectangle by distance to lay dashes, and build the box body and lid that the closed and open
 * boxes share. Parts that must be trimmed, or outlined apart from their surroundings, are painted
 * on a spare canvas and merged afterwards. No state is kept between calls, so the picture depends
 * on the arguments and on what the canvas already holds.
 */
#include "art/ArtBoard.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/ArtCars.h"
#include "art/ArtDigits.h"
#include "art/ArtIcons.h"
#include "art/ArtStyle.h"

namespace {

using Frame = ArtStyle::Frame;

Color Hex(std::uint32_t hex) {
    return Color::FromHex(hex);
}

// A point and direction at arc length `s` along a rounded rectangle, clockwise from the
// start of its top edge.
struct PathPoint {
    Vec2 at;
    // Unit vector in the direction of travel; DashAlong turns it a quarter turn to find the
    // outward side.
    Vec2 along;
};

// Walks the outline as eight pieces, four edges and four quarter arcs, taking each piece's length
// off `s` until the rest falls inside one. The radius is first limited to half the shorter side,
// otherwise the straight edges would get negative lengths. `s` wraps round the total, so a dash
// may run past the end of the path.
PathPoint OnRoundedRect(const Rect& r, float radius, float s) {
    radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
    float top = r.width - 2 * radius;
    float side = r.height - 2 * radius;
    float arc = Mathf::PI * 0.5f * radius;
    float total = 2 * top + 2 * side + 4 * arc;
    s = Mathf::Repeat(s, total);
    // `d` is the distance into the quarter arc, turned into an angle: half of `arc` gives 45
    // degrees past `startDeg`. Because y grows downwards, rising angles run clockwise on screen.
    // The lower limit on `arc` avoids a division by zero when the corners are square.
    auto corner = [&](Vec2 centre, float startDeg, float d) {
        float a = (startDeg + 90.0f * d / std::max(arc, 0.001f)) * Mathf::Deg2Rad;
        return PathPoint{centre + Vec2{std::cos(a), std::sin(a)} * radius,
                         {-std::sin(a), std::cos(a)}};
    };
    float x0 = r.x + radius;
    float x1 = r.x + r.width - radius;
    float y0 = r.y + radius;
    float y1 = r.y + r.height - radius;
    if (s < top) {
        return {{x0 + s, r.y}, {1, 0}};
    }
    s -= top;
    if (s < arc) {
        return corner({x1, y0}, -90.0f, s);
    }
    s -= arc;
    if (s < side) {
        return {{r.x + r.width, y0 + s}, {0, 1}};
    }
    s -= side;
    if (s < arc) {
        return corner({x1, y1}, 0.0f, s);
    }
    s -= arc;
    if (s < top) {
        return {{x1 - s, r.y + r.height}, {-1, 0}};
    }
    s -= top;
    if (s < arc) {
        return corner({x0, y1}, 90.0f, s);
    }
    s -= arc;
    if (s < side) {
        return {{r.x, y1 - s}, {0, -1}};
    }
    s -= side;
    // Whatever is left belongs to the top left corner. Having no test here also catches a
    // remainder pushed slightly over by rounding.
    return corner({x0, y0}, 180.0f, s);
}

// Must limit the radius exactly as OnRoundedRect does, or the dashes would not meet at the start.
// The four quarter arcs add up to one full circle: a 100 by 60 rectangle with radius 10 gives 160
// + 80 + 62.8 = 302.8.
float Perimeter(const Rect& r, float radius) {
    radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
    return 2 * (r.width - 2 * radius) + 2 * (r.height - 2 * radius) + 2 * Mathf::PI * radius;
}

// Dashes of `dash` pixels every `period` pixels along a rounded rectangle, offset sideways
// by `offset` (positive is outwards).
template <class ColorOf>
void DashAlong(PixelCanvas& c, const Rect& r, float radius, float offset, float dash, float period,
               float thickness, ColorOf colorOf) {
    float total = Perimeter(r, radius);
    // The period is stretched or squeezed so that a whole number of dashes closes the loop. A
    // length of 302.8 with a period of 10 gives 30 dashes, each 10.09 apart. Short paths still get
    // one dash.
    int count = std::max(1, static_cast<int>(std::round(total / period)));
    float step = total / count;
    for (int i = 0; i < count; ++i) {
        float s0 = i * step;
        // Each dash is three short straight lines, so it bends with the corners instead of cutting
        // across them.
        int pieces = 3;
        Vec2 prev;
        for (int k = 0; k <= pieces; ++k) {
            PathPoint p = OnRoundedRect(r, radius, s0 + dash * k / pieces);
            // Along the top edge the direction is (1, 0) and this gives (0, -1), which is up and
            // therefore outwards. The clockwise walk keeps it outwards on the other sides too.
            Vec2 out{p.along.y, -p.along.x};
            Vec2 at = p.at + out * offset;
            if (k > 0) {
                c.DrawLine(prev, at, thickness, colorOf(i));
            }
            prev = at;
        }
    }
}

// The gift box shape shared by the boxes: body and overhanging lid, front view.
void PaintBoxShape(PixelCanvas& c, const Frame& f, Color body, Color lid, float lidLift,
                   float lidTurn) {
    // The body is a dark slab with a lighter face 54 units wide laid over its 60, which leaves a 6
    // unit shaded strip on the right. `lidLift` raises the lid in design units and `lidTurn` tilts
    // it in degrees, clockwise when positive; with both at 0 the box is closed.
    Rect front = f.R(20, 44, 60, 46);
    c.FillRoundedRect(front, f.S(6), ArtStyle::Darker(body, 0.25f));
    c.FillRoundedRect(f.R(20, 44, 54, 46), f.S(6),
                      Brush::Linear(f.P(0, 44), f.P(0, 90), ArtStyle::Lighter(body, 0.15f), body));
    c.FillRect(f.R(20, 44, 60, 6), ArtStyle::Darker(body, 0.35f));  // shade under the lid
    // The lid spans 30 to 46 in height, so 38 is its middle. The pivot rises with the lid, which
    // lets it tilt about its own centre at any lift.
    Vec2 pivot = f.P(50, 38 - lidLift);
    float a = lidTurn * Mathf::Deg2Rad;
    auto turn = [&](float x, float y) {
        Vec2 d = f.P(x, y - lidLift) - pivot;
        return pivot +
               Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    };
    std::vector<Vec2> lidShape = {turn(14, 30), turn(86, 30), turn(86, 46), turn(14, 46)};
    c.FillPolygon(lidShape, ArtStyle::Darker(lid, 0.2f));
    // The light face stops at 40 while the lid reaches 46, leaving the darker colour as a rim
    // along the lower edge.
    std::vector<Vec2> lidTop = {turn(14, 30), turn(86, 30), turn(86, 40), turn(14, 40)};
    c.FillPolygon(lidTop, ArtStyle::Lighter(lid, 0.15f));
}

}  // namespace

// The lighter slab is 4 units shorter than the dark one beneath it, and that difference shows as a
// thick lower lip. The inset floor, painted bay lines and yellow wheel stop follow, and the
// outline comes last so that it goes round the finished tile.
void ArtBoard::PaintCell(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    c.FillRoundedRect(f.R(3, 3, 94, 94), f.S(15), Hex(0x46557A));
    c.FillRoundedRect(f.R(3, 3, 94, 90), f.S(15),
                      Brush::Linear(f.P(0, 3), f.P(0, 93), Hex(0x7689B4), Hex(0x62739C)));
    c.FillRoundedRect(f.R(9, 9, 82, 78), f.S(11), Hex(0x5A6A92));
    c.FillRoundedRect(f.R(9, 9, 82, 5), f.S(3), ArtStyle::WithAlpha(Hex(0x3F4D70), 0.6f));
    Color paint = ArtStyle::WithAlpha(Hex(0xF4F7FF), 0.85f);
    c.DrawLine(f.P(16, 16), f.P(16, 78), f.S(3.2f), paint);
    c.DrawLine(f.P(84, 16), f.P(84, 78), f.S(3.2f), paint);
    Rect stop = f.R(36, 76, 28, 6);
    c.FillRoundedRect(stop, f.S(3), Hex(0xFFD166));
    // Shades the lower 45 percent of the stop. The offset of 0.55 and the height of 0.45 must add
    // up to 1 to end flush with its lower edge.
    c.FillRoundedRect({stop.x, stop.y + stop.height * 0.55f, stop.width, stop.height * 0.45f},
                      f.S(2), Hex(0xE0A63A));
    ArtStyle::Gloss(c, f.R(3, 3, 94, 40), f.S(15), 0.18f);
    ArtStyle::InkOutline(c);
}

void ArtBoard::PaintCellHighlight(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    Rect r = f.R(6, 6, 88, 88);
    Color glow = Hex(0xFFE24D);
    // Goes from wide and faint to narrow and stronger: widths 11.8, 9.6, 7.4 and 5.2 units with
    // alphas 0.12, 0.17, 0.22 and 0.27. The overlapping strokes build a glow that brightens
    // towards the frame line, which is drawn over them.
    for (int i = 4; i >= 1; --i) {
        c.StrokeRoundedRect(r, f.S(14), f.S(3.0f + i * 2.2f),
                            ArtStyle::WithAlpha(glow, 0.12f + 0.05f * (4 - i)));
    }
    c.FillRoundedRect(r, f.S(14), ArtStyle::WithAlpha(glow, 0.12f));
    c.StrokeRoundedRect(r, f.S(14), f.S(4.5f), glow);
    c.StrokeRoundedRect(r, f.S(14), f.S(1.6f), Color::White());
    for (Vec2 at : {Vec2{12, 12}, Vec2{88, 88}}) {
        c.FillPolygon(ArtStyle::Star(f.P(at), f.S(7), f.S(1.8f), 4), Color::White());
    }
}

void ArtBoard::PaintCellLocked(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    c.FillRoundedRect(f.R(3, 3, 94, 94), f.S(15), Hex(0x3B4257));
    c.FillRoundedRect(f.R(3, 3, 94, 90), f.S(15),
                      Brush::Linear(f.P(0, 3), f.P(0, 93), Hex(0x5C6378), Hex(0x4A5166)));
    c.FillRoundedRect(f.R(9, 9, 82, 78), f.S(11), Hex(0x454C61));
    // Hazard stripes along the bottom.
    PixelCanvas stripes(c.width(), c.height());
    // The stripes are 5 units wide, repeat every 10 and lean 6 units to the right. Starting at -2
    // and ending at 11 puts slanted pieces beyond both ends of the band, so no corner is left bare
    // once the mask cuts them.
    for (int i = -2; i < 12; ++i) {
        float x = 9 + i * 10.0f;
        stripes.FillPolygon(f.Poly({{x, 87}, {x + 5, 87}, {x + 11, 76}, {x + 6, 76}}),
                            Hex(0xFFC23D));
    }
    // Only the coverage of this shape matters: KeepInside uses it to trim the stripes to a rounded
    // band before they are blended over the tile.
    PixelCanvas band(c.width(), c.height());
    band.FillRoundedRect(f.R(9, 76, 82, 11), f.S(4), Color::White());
    ArtStyle::KeepInside(stripes, band);
    ArtStyle::Composite(c, stripes, 0.8f);
    ArtStyle::InkOutline(c);
    // The lock gets its own square canvas of 52 units, rounded down to whole pixels, and is
    // stamped after the tile is outlined. Subtracting half a side turns the centre point (50, 44)
    // into the top left corner that Stamp takes.
    int side = static_cast<int>(f.S(52));
    PixelCanvas lock(side, side);
    ArtIcons::PaintLock(lock);
    ArtStyle::Stamp(c, lock, {f.P(50, 44).x - side * 0.5f, f.P(50, 44).y - side * 0.5f});
}

void ArtBoard::PaintTrashCan(PixelCanvas& c, bool open) {
    Frame f = ArtStyle::Fit(c);
    Color body = Hex(0xFF5A6E);
    Color dark = ArtStyle::Darker(body, 0.3f);
    std::vector<Vec2> can = f.Poly({{22, 36}, {78, 36}, {72, 90}, {28, 90}});
    c.FillPolygon(can, dark);
    c.FillPolygon(f.Poly({{24, 36}, {72, 36}, {67, 88}, {30, 88}}),
                  Brush::Linear(f.P(22, 0), f.P(78, 0), ArtStyle::Lighter(body, 0.2f), body));
    // The ribs lean inwards with the tapering can. The one at 38 ends at 39.8, the one at 62 ends
    // at 60.2 and the middle one stays upright.
    for (float x : {38.0f, 50.0f, 62.0f}) {
        c.DrawLine(f.P(x, 44), f.P(x - (x - 50) * 0.15f, 82), f.S(4.0f), dark);
    }
    c.FillRoundedRect(f.R(20, 36, 60, 6), f.S(2), ArtStyle::Darker(body, 0.45f));
    if (open) {
        // The mouth is open and the lid swings up to the left.
        c.FillEllipse(f.P(50, 37), {f.S(27), f.S(5)}, Hex(0x2A2140));
        // The hinge sits near the lid's left end. A negative angle lifts the right end because y
        // grows downwards: the corner (84, 34) lands at about (80, 11.4).
        Vec2 pivot = f.P(18, 34);
        float a = -20.0f * Mathf::Deg2Rad;
        auto turn = [&](float x, float y) {
            Vec2 d = f.P(x, y) - pivot;
            return pivot + Vec2{d.x * std::cos(a) - d.y * std::sin(a),
                                d.x * std::sin(a) + d.y * std::cos(a)};
        };
        c.FillPolygon({turn(16, 25), turn(84, 25), turn(84, 34), turn(16, 34)},
                      ArtStyle::Darker(body, 0.15f));
        c.FillPolygon({turn(40, 25), turn(60, 25), turn(58, 19), turn(42, 19)},
                      ArtStyle::Darker(body, 0.35f));
        for (Vec2 at : {Vec2{80, 20}, Vec2{90, 34}}) {
            c.FillPolygon(ArtStyle::Star(f.P(at), f.S(6), f.S(1.6f), 4), Color::White());
        }
    } else {
        c.FillRoundedRect(f.R(16, 26, 68, 11), f.S(4),
                          Brush::Linear(f.P(0, 26), f.P(0, 37), ArtStyle::Lighter(body, 0.25f),
                                        ArtStyle::Darker(body, 0.1f)));
        c.FillRoundedRect(f.R(40, 17, 20, 10), f.S(4), ArtStyle::Darker(body, 0.35f));
        c.FillRoundedRect(f.R(44, 21, 12, 6), f.S(2), Hex(0x2A2140));
    }
    ArtStyle::Gloss(c, f.R(26, 40, 14, 44), f.S(6), 0.4f);
    ArtStyle::InkOutline(c);
}

// Sizes follow the shorter side, so the road keeps its proportions on a wide or tall canvas.
// Painting order matters: grass, kerbs, asphalt, then centre dashes, because the asphalt has to
// hide the inner part of the kerb dashes.
void ArtBoard::PaintTrack(PixelCanvas& c) {
    float w = static_cast<float>(c.width());
    float h = static_cast<float>(c.height());
    float unit = std::min(w, h);
    c.Fill(Brush::Linear({0, 0}, {0, h}, Hex(0x8BD45E), Hex(0x6FBF4A)));
    // Mowing stripes.
    float stripe = unit * 0.16f;
    for (int i = 1; i * stripe < w; i += 2) {
        c.FillRect({i * stripe, 0, stripe, h}, ArtStyle::WithAlpha(Color::White(), 0.06f));
    }
    float ribbon = unit * 0.26f;
    float margin = unit * 0.05f + ribbon * 0.5f;
    Rect line{margin, margin, w - 2 * margin, h - 2 * margin};
    // Half the shorter side turns the two short ends into full half circles.
    float radius = std::min(line.width, line.height) * 0.5f;
    float kerb = ribbon * 0.1f;
    // The outer kerb is centred slightly beyond the asphalt's edge and is thicker than what stays
    // visible, so no grass shows between kerb and road. The second call mirrors the offset to the
    // inner edge and swaps the two colours.
    DashAlong(c, line, radius, ribbon * 0.5f + kerb * 0.3f, unit * 0.05f, unit * 0.1f, kerb * 2.0f,
              [](int i) { return i % 2 == 0 ? Hex(0xF24B4B) : Color::White(); });
    DashAlong(c, line, radius, -ribbon * 0.5f - kerb * 0.3f, unit * 0.05f, unit * 0.1f, kerb * 2.0f,
              [](int i) { return i % 2 == 0 ? Color::White() : Hex(0xF24B4B); });
    c.StrokeRoundedRect(line, radius, ribbon, Hex(0x5A5F73));
    // The narrower, lighter stroke leaves a darker edge of 7 percent of the ribbon on each side.
    c.StrokeRoundedRect(line, radius, ribbon * 0.86f, Hex(0x676C82));
    DashAlong(c, line, radius, 0.0f, unit * 0.05f, unit * 0.11f, std::max(1.5f, unit * 0.012f),
              [](int) { return ArtStyle::WithAlpha(Color::White(), 0.85f); });
}

void ArtBoard::PaintTrackTile(PixelCanvas& c) {
    float w = static_cast<float>(c.width());
    float h = static_cast<float>(c.height());
    c.Fill(Hex(0x676C82));
    // A fixed scatter of grit; positions wrap so the tile repeats without seams.
    for (int i = 0; i < 24; ++i) {
        // Multiplying by a fixed step and keeping the remainder scatters the dots without random
        // numbers, so each call paints the same tile. For i = 3, 111.9 leaves 11.9, which is 0.119
        // of the width.
        float x = std::fmod(i * 37.3f, 100.0f) / 100.0f * w;
        float y = std::fmod(i * 61.7f, 100.0f) / 100.0f * h;
        c.FillCircle({x, y}, std::max(0.8f, w * 0.012f),
                     ArtStyle::WithAlpha(i % 2 == 0 ? Hex(0x7C8199) : Hex(0x585C70), 0.9f));
    }
    // The dash covers the middle half of the height. Stacked tiles therefore alternate half a tile
    // of dash with half a tile of gap. An outline is left out, as it would show at each join.
    c.FillRoundedRect({w * 0.46f, h * 0.25f, w * 0.08f, h * 0.5f}, w * 0.03f,
                      ArtStyle::WithAlpha(Color::White(), 0.85f));
}

// One red half and one white half make a full period, so copies set side by side keep alternating.
// The dark strip shades the lowest fifth.
void ArtBoard::PaintTrackKerb(PixelCanvas& c) {
    float w = static_cast<float>(c.width());
    float h = static_cast<float>(c.height());
    c.FillRect({0, 0, w * 0.5f, h}, Hex(0xF24B4B));
    c.FillRect({w * 0.5f, 0, w * 0.5f, h}, Color::White());
    c.FillRect({0, h * 0.8f, w, h * 0.2f}, ArtStyle::WithAlpha(Hex(0x2A2140), 0.25f));
}

void ArtBoard::PaintStartMarker(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    c.FillEllipse(f.P(34, 88), {f.S(16), f.S(6)}, Hex(0x8D99AE));
    c.FillRoundedRect(f.R(30, 10, 7, 80), f.S(3), Hex(0xD9DEE8));
    c.FillCircle(f.P(33.5f, 10), f.S(5), Hex(0xFFD166));
    std::vector<Vec2> flag = {f.P(37, 14), f.P(62, 10), f.P(88, 18),
                              f.P(86, 44), f.P(62, 38), f.P(37, 44)};
    c.FillPolygon(flag, Brush::Linear(f.P(37, 0), f.P(88, 0), Hex(0x3CCB6A), Hex(0x27A653)));
    for (int i = 0; i < 2; ++i) {
        float x = 52 + i * 14;
        ArtStyle::Polyline(c, {f.P(x, 20), f.P(x + 8, 28), f.P(x, 36)}, f.S(4.5f), Color::White());
    }
    ArtStyle::InkOutline(c);
}

void ArtBoard::PaintFinishMarker(PixelCanvas& c) {
    float w = static_cast<float>(c.width());
    float h = static_cast<float>(c.height());
    // Keeping one pixel more than the ink width free on each side leaves the outline room within
    // the canvas.
    float ink = ArtStyle::InkWidth(c);
    Rect band{ink + 1, ink + 1, w - 2 * ink - 2, h - 2 * ink - 2};
    float radius = band.height * 0.2f;
    c.FillRoundedRect(band, radius, Color::White());
    PixelCanvas squares(c.width(), c.height());
    int rows = 2;
    float side = band.height / rows;
    // Two rows fix the size of a square, and rounding the column count up covers the whole width.
    // The last column may stick out past the band, which the mask below then trims together with
    // the rounded corners.
    int cols = std::max(2, static_cast<int>(std::ceil(band.width / side)));
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            if ((x + y) % 2 == 0) {
                squares.FillRect({band.x + x * side, band.y + y * side, side, side}, Hex(0x4A4F60));
            }
        }
    }
    PixelCanvas mask(c.width(), c.height());
    mask.FillRoundedRect(band, radius, Color::White());
    ArtStyle::KeepInside(squares, mask);
    ArtStyle::Composite(c, squares);
    ArtStyle::InkOutline(c);
}

void ArtBoard::PaintSlotMarker(PixelCanvas& c, bool used) {
    float w = static_cast<float>(c.width());
    float h = static_cast<float>(c.height());
    float ink = ArtStyle::InkWidth(c);
    Rect pill{ink + 1, ink + 1, w - 2 * ink - 2, h - 2 * ink - 2};
    float radius = pill.height * 0.5f;
    // A free slot stays see-through with a white ring and returns before the ink outline, which
    // only a used slot gets.
    if (!used) {
        c.FillRoundedRect(pill, radius, ArtStyle::WithAlpha(Color::White(), 0.25f));
        c.StrokeRoundedRect(pill, radius, std::max(1.5f, h * 0.1f), Color::White());
        return;
    }
    c.FillRoundedRect(
        pill, radius,
        Brush::Linear({0, pill.y}, {0, pill.y + pill.height}, Color::White(), Hex(0xD5DAE6)));
    // A little car driving to the right.
    Color car = Hex(0x3A3F4B);
    float cx = w * 0.5f;
    float cy = h * 0.5f;
    // The car's length is limited by both sides of the pill, so it fits long and short ones. A
    // pill of 60 by 20 gives min(30, 26) = 26 long and 13 wide.
    float len = std::min(pill.width * 0.5f, pill.height * 1.3f);
    float wid = len * 0.5f;
    // The wheels come first because the body, reaching 0.45 of the width from the centre, covers
    // their inner part and leaves the outer part showing.
    for (float dx : {-0.28f, 0.28f}) {
        for (float dy : {-0.5f, 0.5f}) {
            c.FillRoundedRect({cx + dx * len - len * 0.11f, cy + dy * wid - wid * 0.16f,
                               len * 0.22f, wid * 0.32f},
                              wid * 0.1f, car);
        }
    }
    c.FillRoundedRect({cx - len * 0.5f, cy - wid * 0.45f, len, wid * 0.9f}, wid * 0.3f, car);
    // Placing the window right of the centre is what makes the car face right.
    c.FillRoundedRect({cx + len * 0.02f, cy - wid * 0.3f, len * 0.2f, wid * 0.6f}, wid * 0.12f,
                      Hex(0xBFE9FF));
    ArtStyle::InkOutline(c);
}

void ArtBoard::PaintBackMarker(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    Color blue = Hex(0x3A86FF);
    c.FillCircle(f.P(50, 50), f.S(40), ArtStyle::WithAlpha(Color::White(), 0.92f));
    c.StrokeEllipse(f.P(50, 50), {f.S(40), f.S(40)}, f.S(5), blue);
    std::vector<Vec2> arc;
    // Twenty-one points sweep 250 degrees clockwise from the upper right (-60) past the bottom to
    // just above the left side (190), leaving a gap at the top left.
    for (int i = 0; i <= 20; ++i) {
        float a = (-60.0f + 250.0f * i / 20.0f) * Mathf::Deg2Rad;
        arc.push_back(f.P(50 + 22 * std::cos(a), 52 + 22 * std::sin(a)));
    }
    ArtStyle::Polyline(c, arc, f.S(8), blue);
    // The arrowhead is placed around the last arc point with fixed offsets. Changing the sweep
    // moves it along but does not turn it, so the offsets need adjusting as well.
    Vec2 tip = arc.back();
    c.FillPolygon(
        {tip + Vec2{f.S(-4), f.S(-13)}, tip + Vec2{f.S(13), f.S(-2)}, tip + Vec2{f.S(-6), f.S(9)}},
        blue);
    ArtStyle::InkOutline(c);
}

void ArtBoard::PaintBox(PixelCanvas& canvas, BoxEnums::BoxId id) {
    Frame f = ArtStyle::Fit(canvas);
    // The box is built on its own canvas so that its outline and gloss leave out the ground
    // shadow, which goes onto the target first and ends up behind the box.
    PixelCanvas c(canvas.width(), canvas.height());
    switch (id) {
        case BoxEnums::BoxId::RewardBox: {
            Color red = Hex(0xF2385A);
            PaintBoxShape(c, f, red, red, 0, 0);
            Color gold = ArtStyle::Gold();
            // The ribbon runs from 30 to 90, the full height of closed lid and body. This lines up
            // only because both lift and turn are 0 here.
            c.FillRect(f.R(44, 30, 12, 60), gold);
            c.FillRect(f.R(44, 30, 4, 60), ArtStyle::Lighter(gold, 0.4f));
            c.FillEllipse(f.P(38, 24), {f.S(12), f.S(7)}, gold);
            c.FillEllipse(f.P(62, 24), {f.S(12), f.S(7)}, gold);
            c.FillEllipse(f.P(38, 24), {f.S(5), f.S(3)}, ArtStyle::Darker(gold, 0.3f));
            c.FillEllipse(f.P(62, 24), {f.S(5), f.S(3)}, ArtStyle::Darker(gold, 0.3f));
            c.FillCircle(f.P(50, 27), f.S(6), ArtStyle::Darker(gold, 0.1f));
            break;
        }
        case BoxEnums::BoxId::ShopBox: {
            Color card = Hex(0xD9A066);
            PaintBoxShape(c, f, card, card, 0, 0);
            c.FillRect(f.R(42, 30, 16, 16), Hex(0xF3D39B));
            c.FillRect(f.R(44, 46, 12, 8), Hex(0xF3D39B));
            Vec2 at = f.P(50, 69);
            c.FillCircle(at, f.S(13), Hex(0x3A86FF));
            c.FillPolygon(ArtStyle::Star(at, f.S(10), f.S(4.2f), 5), Color::White());
            break;
        }
        case BoxEnums::BoxId::RandomBox:
        default: {
            Color purple = Hex(0x8E5CF7);
            PaintBoxShape(c, f, purple, Hex(0x7A47E6), 0, 0);
            c.FillRect(f.R(20, 38, 60, 4), ArtStyle::Gold());
            ArtDigits::Draw(c, "?", f.P(50, 67), f.S(30), ArtStyle::Gold(), ArtStyle::Ink(),
                            f.S(2.2f));
            for (Vec2 at : {Vec2{28, 56}, Vec2{72, 80}}) {
                c.FillPolygon(ArtStyle::Star(f.P(at), f.S(5), f.S(1.5f), 4), Color::White());
            }
            break;
        }
    }
    ArtStyle::Gloss(c, f.R(22, 46, 18, 40), f.S(5), 0.35f);
    ArtStyle::InkOutline(c);
    canvas.FillEllipse(f.P(50, 91), {f.S(34), f.S(5)}, ArtStyle::WithAlpha(ArtStyle::Ink(), 0.25f));
    ArtStyle::Composite(canvas, c);
}

void ArtBoard::PaintBoxOpen(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    Vec2 centre = f.P(50, 46);
    // Seven rays stand 23 degrees apart from -160 to -22 degrees. Negative angles point up, so the
    // fan opens over the box. Each ray is a thin triangle reaching 0.12 radians to either side.
    for (int i = 0; i < 7; ++i) {
        float a = (-160.0f + i * 23.0f) * Mathf::Deg2Rad;
        float a0 = a - 0.12f;
        float a1 = a + 0.12f;
        float r = f.S(48);
        c.FillPolygon({centre, centre + Vec2{std::cos(a0), std::sin(a0)} * r,
                       centre + Vec2{std::cos(a1), std::sin(a1)} * r},
                      ArtStyle::WithAlpha(Hex(0xFFF1A8), 0.7f));
    }
    c.FillRadialGlow(centre, f.S(30), ArtStyle::WithAlpha(Color::White(), 0.9f), 1.5f);
    PixelCanvas box(c.width(), c.height());
    Color purple = Hex(0x8E5CF7);
    // Lifts the lid by 14 units and tilts it 18 degrees anticlockwise. The dark ellipse painted
    // next covers the body's top edge and becomes the open mouth.
    PaintBoxShape(box, f, purple, Hex(0x7A47E6), 14, -18);
    box.FillEllipse(f.P(50, 45), {f.S(28), f.S(4)}, Hex(0x3B2466));
    ArtStyle::InkOutline(box);
    c.FillEllipse(f.P(50, 91), {f.S(34), f.S(5)}, ArtStyle::WithAlpha(ArtStyle::Ink(), 0.25f));
    // The outlined box is merged over the rays, glow and ground shadow, so none of those receives
    // an ink line.
    ArtStyle::Composite(c, box);
    for (Vec2 at : {Vec2{18, 30}, Vec2{84, 22}, Vec2{76, 54}}) {
        c.FillPolygon(ArtStyle::Star(f.P(at), f.S(6), f.S(1.6f), 4), Color::White());
    }
}

void ArtBoard::PaintBonusCar(PixelCanvas& c) {
    // This has to come first, since painting a car replaces the whole canvas. PaintTrack draws the
    // car without its level badge, leaving the picture free for the gift.
    ArtCars::PaintTrack(2, c);
    Frame f = ArtStyle::Fit(c);
    int side = static_cast<int>(f.S(40));
    PixelCanvas gift(side, side);
    PaintBox(gift, BoxEnums::BoxId::RewardBox);
    Vec2 at = f.P(50, 52);
    ArtStyle::Stamp(c, gift, {at.x - side * 0.5f, at.y - side * 0.5f});
    for (Vec2 p : {Vec2{18, 18}, Vec2{82, 30}, Vec2{80, 80}}) {
        c.FillPolygon(ArtStyle::Star(f.P(p), f.S(6), f.S(1.6f), 4), ArtStyle::Gold());
    }
}
