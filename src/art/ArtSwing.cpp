/*
 * Paints the swing challenge's pictures with independent painters that share no state beyond the
 * colour table. Figures are laid out on the 100-unit Frame, while the wall and the sky work in
 * canvas pixels so that they fill any shape. Where a figure is inked, the outline comes last,
 * because it follows whatever has been painted up to then. Rocket serves both PaintLook and the
 * tutorial.
 */
#include "art/ArtSwing.h"

#include <cmath>

#include "art/ArtStyle.h"

namespace {
using Frame = ArtStyle::Frame;

Color Hex(std::uint32_t hex) {
    return Color::FromHex(hex);
}

constexpr std::uint32_t kLookColours[ArtSwing::LookCount] = {0xFF8C1A, 0x3A86FF, 0x3CCB6A,
                                                             0xF2385A, 0x8E5CF7, 0xFFC627};

// The hull ellipse spans 30–70 by 10–90 and has to come after the fins and flame, whose inner ends
// it hides: the flame starts at y 84, six units above the hull's lower tip. InkOutline takes in
// the whole canvas, so the rocket needs one with nothing else on it.
void Rocket(PixelCanvas& c, const Frame& f, Color body) {
    // Fins, then the body, the window and the flame.
    c.FillPolygon(f.Poly({{30, 62}, {14, 84}, {36, 78}}), ArtStyle::Darker(body, 0.3f));
    c.FillPolygon(f.Poly({{70, 62}, {86, 84}, {64, 78}}), ArtStyle::Darker(body, 0.3f));
    c.FillPolygon(f.Poly({{44, 84}, {56, 84}, {50, 98}}), Hex(0xFFC627));
    c.FillEllipse(f.P(50, 50), {f.S(20), f.S(40)},
                  Brush::Linear(f.P(30, 0), f.P(70, 0), ArtStyle::Lighter(body, 0.25f),
                                ArtStyle::Darker(body, 0.15f)));
    c.FillCircle(f.P(50, 40), f.S(9), ArtStyle::Glass());
    c.FillCircle(f.P(47, 37), f.S(3), Color::White());
    ArtStyle::Gloss(c, f.R(34, 14, 32, 40), f.S(14), 0.35f);
    ArtStyle::InkOutline(c);
}
}  // namespace

void ArtSwing::PaintLook(PixelCanvas& c, int look) {
    // Looks outside the table fall back to the first colour: -1 and 6 both give index 0.
    const int index = look < 0 || look >= LookCount ? 0 : look;
    Rocket(c, ArtStyle::Fit(c), Hex(kLookColours[index]));
}

void ArtSwing::PaintAnchor(PixelCanvas& c, int kind) {
    Frame f = ArtStyle::Fit(c);
    if (kind == 1) {
        c.FillPolygon(ArtStyle::Star(f.P(50, 50), f.S(46), f.S(22), 5), Hex(0xFFF6E0));
        c.FillCircle(f.P(50, 50), f.S(14), Hex(0xD5DBE5));
    } else if (kind == 2) {
        c.StrokeEllipse(f.P(50, 50), {f.S(40), f.S(40)}, f.S(14), Hex(0xFFF6E0));
        c.FillCircle(f.P(50, 50), f.S(12), Hex(0xD5DBE5));
    } else {
        ArtStyle::Ball(c, f.P(50, 50), f.S(44), Hex(0xFFF6E0));
    }
    ArtStyle::InkOutline(c);
}

void ArtSwing::PaintGem(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    c.FillPolygon(f.Poly({{28, 22}, {72, 22}, {92, 42}, {50, 90}, {8, 42}}), Hex(0xB86BFF));
    c.FillPolygon(f.Poly({{28, 22}, {72, 22}, {62, 42}, {38, 42}}), Hex(0xE6C8FF));
    c.FillPolygon(f.Poly({{62, 42}, {92, 42}, {50, 90}}), Hex(0x7A3FC4));
    c.FillPolygon(ArtStyle::Star(f.P(34, 30), f.S(7), f.S(1.8f), 4), Color::White());
    ArtStyle::InkOutline(c);
}

void ArtSwing::PaintDot(PixelCanvas& c) {
    Frame f = ArtStyle::Fit(c);
    c.FillCircle(f.P(50, 50), f.S(40), Color(1, 1, 1, 0.85f));
}

void ArtSwing::PaintWall(PixelCanvas& c) {
    c.Clear(Color::White());
    const float w = static_cast<float>(c.width());
    // Slanted bands that drop by one canvas width from left to right. At 32×256 they start 32
    // pixels apart, so each reaches the right edge at the height where the next one starts on the
    // left.
    for (int i = 0; i < 8; ++i) {
        const float y = static_cast<float>(c.height()) * i / 8.0f;
        c.FillPolygon({{0, y}, {w, y + w}, {w, y + w * 1.6f}, {0, y + w * 0.6f}},
                      Color(0.85f, 0.85f, 0.9f, 1));
    }
}

void ArtSwing::PaintSky(PixelCanvas& c) {
    const float h = static_cast<float>(c.height());
    c.Fill(Brush::Linear({0, 0}, {0, h}, Hex(0x1B2550), Hex(0x3C5BA8)));
    // Steps of 97 and 151 wrapped by the canvas size scatter the dots without a random source, so
    // the sky is the same on each paint. At 270×480, i = 3 gives x = 291 − 270 = 21 and y = 453.
    for (int i = 0; i < 40; ++i) {
        const float x = std::fmod(i * 97.0f, static_cast<float>(c.width()));
        const float y = std::fmod(i * 151.0f, h);
        c.FillCircle({x, y}, 1.5f + (i % 3), Color(1, 1, 1, 0.5f));
    }
}

void ArtSwing::PaintLock(PixelCanvas& c, bool open) {
    Frame f = ArtStyle::Fit(c);
    const Color metal = open ? Hex(0x3CCB6A) : Hex(0x9AA5B8);
    c.StrokeEllipse(f.P(open ? 62 : 50, 38), {f.S(18), f.S(20)}, f.S(8), Hex(0xD5DBE5));
    ArtStyle::Block(c, f.R(24, 44, 52, 42), f.S(8), metal);
    c.FillCircle(f.P(50, 62), f.S(6), ArtStyle::Ink());
    ArtStyle::InkOutline(c);
}

void ArtSwing::PaintTutorial(PixelCanvas& c, int frame) {
    Frame f = ArtStyle::Fit(c);
    c.FillRoundedRect(f.R(4, 4, 92, 92), f.S(10), Hex(0x24315E));
    ArtStyle::Ball(c, f.P(50, 30), f.S(6), Hex(0xFFF6E0));
    if (frame == 0) {
        c.DrawLine(f.P(50, 30), f.P(30, 62), f.S(2), Hex(0xFFF6E0));
        c.StrokeEllipse(f.P(50, 30), {f.S(37), f.S(37)}, f.S(1.2f), Color(1, 1, 1, 0.5f));
        // The rocket gets its own canvas so that its ink does not run round the panel. The 22-unit
        // stamp at (19, 51) is centred on (30, 62), the rope's end, so the two must move together.
        PixelCanvas ship(static_cast<int>(f.S(22)), static_cast<int>(f.S(22)));
        Rocket(ship, ArtStyle::Fit(ship), Hex(kLookColours[0]));
        ArtStyle::Stamp(c, ship, f.P(19, 51));
        c.FillCircle(f.P(72, 82), f.S(8), Hex(0xFFC627));
    } else {
        PixelCanvas ship(static_cast<int>(f.S(22)), static_cast<int>(f.S(22)));
        Rocket(ship, ArtStyle::Fit(ship), Hex(kLookColours[0]));
        ArtStyle::Stamp(c, ship, f.P(58, 12));
        c.DrawLine(f.P(40, 66), f.P(62, 30), f.S(1.5f), Color(1, 1, 1, 0.4f));
        c.StrokeEllipse(f.P(72, 82), {f.S(8), f.S(8)}, f.S(2), Hex(0xFFC627));
    }
}
