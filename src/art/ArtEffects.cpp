/*
 * Builds each picture by laying shapes over one another on the given canvas, back to front, so the
 * order of the calls decides what stays visible. Apart from the coin and the speed trail, the
 * painters first ask ArtStyle::Fit for a frame, whose P and S turn layout numbers between 0 and
 * 100 into canvas points and lengths. The merge flash, the shine and the level-up burst share Rays
 * as their background. Nothing is remembered between calls.
 */
#include "art/ArtEffects.h"

#include <cmath>
#include <vector>

#include "art/ArtIcons.h"
#include "art/ArtStyle.h"

namespace {

Color Hex(std::uint32_t hex) {
    return Color::FromHex(hex);
}

// Takes canvas units, and halfWidth in radians to either side of a ray's middle. With 16 rays the
// middles lie about 0.39 apart, so a halfWidth of 0.09 leaves gaps of about 0.21. Keep count even:
// an odd one puts two rays of colour a side by side where the circle closes.
void Rays(PixelCanvas& c, Vec2 centre, float radius, int count, float halfWidth, Color a, Color b) {
    for (int i = 0; i < count; ++i) {
        float angle = i * 2.0f * Mathf::PI / count;
        float a0 = angle - halfWidth;
        float a1 = angle + halfWidth;
        c.FillPolygon({centre, centre + Vec2{std::cos(a0), std::sin(a0)} * radius,
                       centre + Vec2{std::cos(a1), std::sin(a1)} * radius},
                      i % 2 == 0 ? a : b);
    }
}

}  // namespace

void ArtEffects::PaintSpark(PixelCanvas& c) {
    ArtStyle::Frame f = ArtStyle::Fit(c);
    c.FillRadialGlow(f.P(50, 50), f.S(48), ArtStyle::WithAlpha(Hex(0xFFF1A8), 0.8f), 2.0f);
    c.FillPolygon(ArtStyle::Star(f.P(50, 50), f.S(46), f.S(8), 4), Hex(0xFFF6C8));
    // The turn of 45 degrees sets these points halfway between those of the larger star.
    c.FillPolygon(ArtStyle::Star(f.P(50, 50), f.S(26), f.S(5), 4, 45.0f),
                  ArtStyle::WithAlpha(Color::White(), 0.8f));
    c.FillCircle(f.P(50, 50), f.S(8), Color::White());
}

void ArtEffects::PaintStar(PixelCanvas& c) {
    ArtStyle::Frame f = ArtStyle::Fit(c);
    Color gold = ArtStyle::Gold();
    // The larger, darker star sits 2 units lower, so its rim shows most along the bottom.
    c.FillPolygon(ArtStyle::Star(f.P(50, 54), f.S(45), f.S(21), 5), Hex(0xE09A00));
    c.FillPolygon(ArtStyle::Star(f.P(50, 52), f.S(40), f.S(18), 5),
                  Brush::Linear(f.P(0, 12), f.P(0, 88), Hex(0xFFF08A), gold));
    c.FillEllipse(f.P(40, 38), {f.S(6), f.S(4)}, ArtStyle::WithAlpha(Color::White(), 0.8f));
    ArtStyle::InkOutline(c);
}

void ArtEffects::PaintFireworkDot(PixelCanvas& c) {
    ArtStyle::Frame f = ArtStyle::Fit(c);
    c.FillRadialGlow(f.P(50, 50), f.S(50), ArtStyle::WithAlpha(Color::White(), 0.9f), 1.6f);
    c.FillCircle(f.P(50, 50), f.S(16), Color::White());
}

void ArtEffects::PaintMergeFlash(PixelCanvas& c) {
    ArtStyle::Frame f = ArtStyle::Fit(c);
    Vec2 centre = f.P(50, 50);
    Rays(c, centre, f.S(50), 16, 0.09f, ArtStyle::WithAlpha(Hex(0xFFF6C8), 0.75f),
         ArtStyle::WithAlpha(Color::White(), 0.55f));
    c.FillRadialGlow(centre, f.S(40), ArtStyle::WithAlpha(Color::White(), 1.0f), 1.2f);
    c.StrokeEllipse(centre, {f.S(30), f.S(30)}, f.S(3), ArtStyle::WithAlpha(Color::White(), 0.8f));
}

void ArtEffects::PaintCoinFly(PixelCanvas& c) {
    ArtIcons::PaintCoin(c);
}

void ArtEffects::PaintRing(PixelCanvas& c) {
    ArtStyle::Frame f = ArtStyle::Fit(c);
    Vec2 centre = f.P(50, 50);
    // Three faint strokes, 13, 10 and 7 units wide, overlap on the same ellipse, so the halo grows
    // denser towards the solid ring.
    for (int i = 3; i >= 1; --i) {
        c.StrokeEllipse(centre, {f.S(40), f.S(40)}, f.S(4.0f + i * 3.0f),
                        ArtStyle::WithAlpha(Color::White(), 0.15f));
    }
    c.StrokeEllipse(centre, {f.S(40), f.S(40)}, f.S(4.5f), Color::White());
}

void ArtEffects::PaintShine(PixelCanvas& c) {
    ArtStyle::Frame f = ArtStyle::Fit(c);
    Vec2 centre = f.P(50, 50);
    Rays(c, centre, f.S(50), 12, 0.14f, ArtStyle::WithAlpha(Hex(0xFFE066), 0.55f),
         ArtStyle::WithAlpha(Hex(0xFFF6C8), 0.35f));
    c.FillRadialGlow(centre, f.S(32), ArtStyle::WithAlpha(Hex(0xFFF6C8), 0.9f), 1.4f);
}

void ArtEffects::PaintLevelUp(PixelCanvas& c) {
    ArtStyle::Frame f = ArtStyle::Fit(c);
    Vec2 centre = f.P(50, 52);
    Rays(c, centre, f.S(50), 14, 0.12f, ArtStyle::WithAlpha(Hex(0xFFE066), 0.6f),
         ArtStyle::WithAlpha(Hex(0xFFF6C8), 0.4f));
    // The badge gets its own layer so that the ink outline follows the badge alone and leaves the
    // rays and glow without one.
    PixelCanvas badge(c.width(), c.height());
    badge.FillPolygon(ArtStyle::Star(centre, f.S(40), f.S(31), 12), ArtStyle::Gold());
    badge.FillCircle(centre, f.S(27), Hex(0x3CCB6A));
    badge.FillCircle({centre.x, centre.y - f.S(2)}, f.S(24),
                     Brush::Linear(f.P(0, 26), f.P(0, 76), Hex(0x8EF0A4), Hex(0x2DB35E)));
    badge.FillPolygon(
        f.Poly({{50, 32}, {68, 52}, {57, 52}, {57, 70}, {43, 70}, {43, 52}, {32, 52}}),
        Color::White());
    ArtStyle::InkOutline(badge);
    ArtStyle::Composite(c, badge);
    for (auto at : {Vec2{14, 20}, Vec2{86, 18}, Vec2{88, 84}, Vec2{12, 80}}) {
        c.FillPolygon(ArtStyle::Star(f.P(at), f.S(7), f.S(1.8f), 4), Color::White());
    }
}

void ArtEffects::PaintSpeedTrail(PixelCanvas& c) {
    // Works from the raw canvas size instead of a frame, so the streak fills the full height of a
    // tall canvas.
    float w = static_cast<float>(c.width());
    float h = static_cast<float>(c.height());
    c.FillRoundedRect({w * 0.2f, 0, w * 0.6f, h}, w * 0.3f,
                      Brush::Linear({0, 0}, {0, h}, ArtStyle::WithAlpha(Color::White(), 0.9f),
                                    ArtStyle::WithAlpha(Color::White(), 0.0f)));
    // The brighter core has its own gradient and is gone at 80% of the height, before the wide
    // streak ends.
    c.FillRoundedRect({w * 0.4f, 0, w * 0.2f, h * 0.8f}, w * 0.1f,
                      Brush::Linear({0, 0}, {0, h * 0.8f}, Color::White(),
                                    ArtStyle::WithAlpha(Color::White(), 0.0f)));
}
