/*
 * Stacks filled shapes from back to front on the canvas it is handed: ink or a dark body, then a
 * lit face, then often a fading white gloss, so the order of the fills decides what stays visible.
 * Panels and buttons are measured from fixed design sizes through SliceScale and DesignInk.
 * ButtonSlice and PanelSlice give out those same sizes with the borders to keep, so sizes, borders
 * and painters have to change together. The other painters take their measures from the canvas
 * itself. Nothing is kept between calls, and no painter clears its canvas first.
 */
#include "art/ArtPanels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/ArtStyle.h"

namespace {

Color Hex(std::uint32_t hex) {
    return Color::FromHex(hex);
}

// The canvas less a margin for the ink outline.
Rect Inner(const PixelCanvas& c) {
    float ink = ArtStyle::InkWidth(c);
    // The extra pixel keeps the ink off the canvas edge. A 200 by 100 canvas has ink of 2.2, so
    // the margin is 3.2 and the rectangle left is 193.6 by 93.6.
    float m = ink + 1.0f;
    return {m, m, c.width() - 2 * m, c.height() - 2 * m};
}

float Shorter(const Rect& r) {
    return std::min(r.width, r.height);
}

constexpr float kButtonWidth = 360.0f;
constexpr float kButtonHeight = 140.0f;
constexpr float kPanelWidth = 720.0f;
constexpr float kPanelHeight = 960.0f;

// How far a sliced picture's design scales on this canvas: the drawn corners of every
// piece come from paintings at the same scale, so its longer stretches never grow them.
float SliceScale(const PixelCanvas& c, float width, float height) {
    // For a button on a 720 by 140 canvas this is min(2, 1) = 1, so a wider button keeps its
    // corners.
    return std::min(c.width() / width, c.height() / height);
}

// The ink width of the design size.
float DesignInk(float width, float height) {
    // The same rule as ArtStyle::InkWidth, applied to the design size: 3.08 for a button, and the
    // cap of 5 for a panel. InkWidth would misjudge a stretched canvas: a button on 360 by 280 has
    // scale 1, yet it would get ink of 5 around corners drawn for 3.08.
    return Mathf::Clamp(std::min(width, height) * 0.022f, 1.2f, 5.0f);
}

}  // namespace

NineSlice ArtPanels::ButtonSlice() {
    // At scale 1 the body's corners end 4.08 + 55 = 59.08 in from the edge and the top light ends
    // at 4.08 + 56 = 60.08, both within 64. Larger values in PaintButton need larger borders here.
    return {{kButtonWidth, kButtonHeight}, 64, 64, 64, 64};
}

NineSlice ArtPanels::PanelSlice() {
    // At scale 1 the margin is 6, so the frame's light ends 96 from the top and the cream's lower
    // shade starts 91.2 from the bottom. That leaves little to spare.
    return {{kPanelWidth, kPanelHeight}, 96, 120, 96, 96};
}

bool ArtPanels::SliceOf(const std::string& picture, NineSlice& out) {
    if (picture == "panel") {
        out = PanelSlice();
        return true;
    }
    const std::string button = "button-";
    // rfind from position 0 tests the prefix alone. "button-red" passes, while "button-" names
    // nothing after the dash and "button-round-red" has a second dash, so both return false and
    // leave `out` untouched.
    if (picture.rfind(button, 0) == 0 && picture.find('-', button.size()) == std::string::npos &&
        picture.size() > button.size()) {
        out = ButtonSlice();
        return true;
    }
    return false;
}

void ArtPanels::PaintPanel(PixelCanvas& c) {
    float s = SliceScale(c, kPanelWidth, kPanelHeight);
    float ink = DesignInk(kPanelWidth, kPanelHeight) * s;
    float m = ink + 1.0f;
    Rect r{m, m, c.width() - 2 * m, c.height() - 2 * m};
    float radius = 56.0f * s;
    float border = 22.0f * s;
    // The strip of dark body left uncovered below the frame's face, 13.2 at scale 1. The cream
    // body subtracts it too, so the frame shows the same width under the cream as at its sides.
    float lip = border * 0.6f;
    Color frame = Hex(0x5B6CFF);
    c.FillRoundedRect({r.x - ink, r.y - ink, r.width + 2 * ink, r.height + 2 * ink}, radius + ink,
                      ArtStyle::Ink());
    c.FillRoundedRect(r, radius, ArtStyle::Darker(frame, 0.3f));
    Rect top{r.x, r.y, r.width, r.height - lip};
    // The frame's light falls off within the top border; below it the frame is plain.
    c.FillRoundedRect(
        top, radius,
        Brush::Linear({0, r.y}, {0, r.y + 90.0f * s}, ArtStyle::Lighter(frame, 0.2f), frame));
    Rect body{r.x + border, r.y + border, r.width - 2 * border, r.height - 2 * border - lip};
    float inner = std::max(2.0f, radius - border * 0.7f);
    // A warm cream, lighter along the top and darker along the bottom edge only.
    Color cream = Hex(0xFFF8E6);
    float bodyBottom = body.y + body.height;
    c.FillRoundedRect(
        body, inner,
        Brush::Linear({0, bodyBottom - 50.0f * s}, {0, bodyBottom}, cream, Hex(0xFCEBC8)));
    // Taller than its light by the corner radius, so the strip's own lower corners fall in plain
    // cream and show no edge: at scale 1 the light ends after 60 and the strip after 100.6.
    c.FillRoundedRect({body.x, body.y, body.width, std::min(body.height, 60.0f * s + inner)}, inner,
                      Brush::Linear({0, body.y}, {0, body.y + 60.0f * s}, Hex(0xFFFBF0), cream));
    c.StrokeRoundedRect(body, inner, std::max(1.0f, border * 0.25f),
                        ArtStyle::WithAlpha(ArtStyle::Darker(frame, 0.2f), 0.6f));
    Rect gloss{r.x + 60.0f * s, r.y + 6.0f * s, r.width - 120.0f * s, 30.0f * s};
    c.FillRoundedRect(gloss, gloss.height * 0.5f,
                      Brush::Linear({0, gloss.y}, {0, gloss.y + gloss.height},
                                    ArtStyle::WithAlpha(Color::White(), 0.25f),
                                    ArtStyle::WithAlpha(Color::White(), 0.0f)));
}

void ArtPanels::PaintTitleRibbon(PixelCanvas& c) {
    Rect r = Inner(c);
    Color red = Hex(0xF2385A);
    Color tail = ArtStyle::Darker(red, 0.3f);
    float notch = r.height * 0.35f;
    float tailW = std::min(r.width * 0.14f, r.height * 0.8f);
    float y0 = r.y + r.height * 0.25f;
    float y1 = r.y + r.height;
    for (float side : {-1.0f, 1.0f}) {
        float edge = side < 0 ? r.x : r.x + r.width;
        // Subtracting side * length moves inward from either edge, so one polygon serves both
        // tails; the notch point uses the same step.
        float inner = edge - side * tailW;
        c.FillPolygon({{edge, y0},
                       {inner, y0},
                       {inner, y1},
                       {edge, y1},
                       {edge - side * notch, (y0 + y1) * 0.5f}},
                      tail);
    }
    // Starts 0.6 of a tail in and so covers the inner part of both tails. It has to come after
    // them to look as if it lies in front.
    Rect band{r.x + tailW * 0.6f, r.y, r.width - tailW * 1.2f, r.height * 0.8f};
    c.FillRoundedRect(
        band, band.height * 0.18f,
        Brush::Linear({0, band.y}, {0, band.y + band.height}, ArtStyle::Lighter(red, 0.2f), red));
    c.FillRect({band.x + band.height * 0.1f, band.y + band.height * 0.82f,
                band.width - band.height * 0.2f, band.height * 0.1f},
               ArtStyle::Darker(red, 0.2f));
    ArtStyle::Gloss(c, band, band.height * 0.18f, 0.35f);
    ArtStyle::InkOutline(c);
}

void ArtPanels::PaintButton(PixelCanvas& c, Color color) {
    float s = SliceScale(c, kButtonWidth, kButtonHeight);
    float ink = DesignInk(kButtonWidth, kButtonHeight) * s;
    float m = ink + 1.0f;
    Rect r{m, m, c.width() - 2 * m, c.height() - 2 * m};
    // The two halves matter only on tiny canvases, where the margin's fixed pixel leaves less than
    // 55 * s to either side of the middle.
    float radius = std::min({55.0f * s, r.width * 0.5f, r.height * 0.5f});
    float lip = 16.0f * s;
    c.FillRoundedRect({r.x - ink, r.y - ink, r.width + 2 * ink, r.height + 2 * ink}, radius + ink,
                      ArtStyle::Ink());
    c.FillRoundedRect(r, radius, ArtStyle::Darker(color, 0.35f));
    Rect top{r.x, r.y, r.width, r.height - lip};
    // Lit from above: the light fades out within the top border, the rest is plain colour.
    c.FillRoundedRect(
        top, radius,
        Brush::Linear({0, top.y}, {0, top.y + 56.0f * s}, ArtStyle::Lighter(color, 0.25f), color));
    Rect gloss{r.x + 34.0f * s, r.y + 9.0f * s, r.width - 68.0f * s, 44.0f * s};
    if (gloss.width > 0.0f) {
        c.FillRoundedRect(gloss, std::min(radius, gloss.height * 0.5f),
                          Brush::Linear({0, gloss.y}, {0, gloss.y + gloss.height},
                                        ArtStyle::WithAlpha(Color::White(), 0.45f),
                                        ArtStyle::WithAlpha(Color::White(), 0.0f)));
    }
}

void ArtPanels::PaintRoundButton(PixelCanvas& c, Color color) {
    ArtStyle::Frame f = ArtStyle::Fit(c);
    float ink = ArtStyle::InkWidth(c);
    float r = f.S(50) - ink - 1.0f;
    Vec2 centre = f.P(50, 50);
    c.FillCircle(centre, r + ink, ArtStyle::Ink());
    c.FillCircle(centre, r, ArtStyle::Darker(color, 0.35f));
    float lip = r * 0.1f;
    // Shifting up by half the lip and shrinking by the same half keeps the upper edges of both
    // discs together. With r = 100 the face runs from -100 to +90, leaving a lip of 10 at the
    // bottom.
    Vec2 top{centre.x, centre.y - lip * 0.5f};
    float rt = r - lip * 0.5f;
    c.FillCircle(
        top, rt,
        Brush::Linear({0, top.y - rt}, {0, top.y + rt}, ArtStyle::Lighter(color, 0.25f), color));
    c.FillEllipse({top.x, top.y - rt * 0.45f}, {rt * 0.62f, rt * 0.36f},
                  Brush::Linear({0, top.y - rt * 0.8f}, {0, top.y - rt * 0.1f},
                                ArtStyle::WithAlpha(Color::White(), 0.45f),
                                ArtStyle::WithAlpha(Color::White(), 0.0f)));
}

void ArtPanels::PaintBarBack(PixelCanvas& c) {
    Rect r = Inner(c);
    float radius = Shorter(r) * 0.5f;
    ArtStyle::InkRoundedRect(c, r, radius);
    c.FillRoundedRect(r, radius, Hex(0x2E2750));
    c.FillRoundedRect({r.x, r.y, r.width, r.height * 0.45f}, radius,
                      ArtStyle::WithAlpha(Hex(0x1B1533), 0.6f));
}

void ArtPanels::PaintBarFill(PixelCanvas& c, Color color) {
    Rect r{0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())};
    float radius = Shorter(r) * 0.5f;
    c.FillRoundedRect(r, radius, ArtStyle::Darker(color, 0.2f));
    // The blend spans the full height but the face stops at 0.82 of it, so the lowest 0.18 stays
    // dark as a lip. Unlike the bar's back, the fill has no ink and reaches the canvas edges.
    c.FillRoundedRect({r.x, r.y, r.width, r.height * 0.82f}, radius,
                      Brush::Linear({0, 0}, {0, r.height}, ArtStyle::Lighter(color, 0.3f), color));
    c.FillRoundedRect({r.x + radius * 0.5f, r.height * 0.14f, r.width - radius, r.height * 0.22f},
                      r.height * 0.11f, ArtStyle::WithAlpha(Color::White(), 0.45f));
}

void ArtPanels::PaintPopupMessage(PixelCanvas& c) {
    Rect r = Inner(c);
    float radius = Mathf::Clamp(Shorter(r) * 0.3f, 8.0f, 48.0f);
    ArtStyle::InkRoundedRect(c, r, radius);
    c.FillRoundedRect(r, radius, Hex(0x3A2F5C));
    float edge = std::max(1.5f, Shorter(r) * 0.04f);
    Rect in{r.x + edge, r.y + edge, r.width - 2 * edge, r.height - 2 * edge};
    c.StrokeRoundedRect(in, std::max(2.0f, radius - edge), edge,
                        ArtStyle::WithAlpha(Color::White(), 0.35f));
    ArtStyle::Gloss(c, r, radius, 0.12f);
}

void ArtPanels::PaintListRow(PixelCanvas& c) {
    Rect r = Inner(c);
    float radius = Mathf::Clamp(Shorter(r) * 0.18f, 8.0f, 36.0f);
    float lip = std::max(2.0f, r.height * 0.05f);
    ArtStyle::InkRoundedRect(c, r, radius);
    c.FillRoundedRect(r, radius, Hex(0xC9D3F2));
    c.FillRoundedRect({r.x, r.y, r.width, r.height - lip}, radius,
                      Brush::Linear({0, r.y}, {0, r.y + r.height}, Color::White(), Hex(0xEEF2FF)));
}

void ArtPanels::PaintHudPill(PixelCanvas& c) {
    Rect r = Inner(c);
    float radius = Shorter(r) * 0.5f;
    // No ink plate goes under this one: it would show through the 0.6 alpha. A pale stroke marks
    // the rim instead.
    c.FillRoundedRect(r, radius, ArtStyle::WithAlpha(Hex(0x2A2140), 0.6f));
    c.StrokeRoundedRect(r, radius, std::max(1.5f, r.height * 0.05f),
                        ArtStyle::WithAlpha(Color::White(), 0.3f));
}

void ArtPanels::PaintSwitchTrack(PixelCanvas& c, bool on) {
    Rect r = Inner(c);
    float radius = Shorter(r) * 0.5f;
    Color color = on ? Hex(0x3CCB6A) : Hex(0x9AA5B8);
    ArtStyle::InkRoundedRect(c, r, radius);
    c.FillRoundedRect(r, radius, ArtStyle::Darker(color, 0.25f));
    // Sunk into the panel: the shade falls on the upper part of the groove.
    Rect groove{r.x, r.y + r.height * 0.1f, r.width, r.height * 0.9f};
    c.FillRoundedRect(groove, groove.height * 0.5f,
                      Brush::Linear({0, groove.y}, {0, groove.y + groove.height}, color,
                                    ArtStyle::Lighter(color, 0.15f)));
}

void ArtPanels::PaintSwitchKnob(PixelCanvas& c) {
    ArtStyle::Frame f = ArtStyle::Fit(c);
    float ink = ArtStyle::InkWidth(c);
    Vec2 centre = f.P(50, 50);
    float r = f.S(50) - ink - 1.0f;
    c.FillCircle({centre.x, centre.y + r * 0.06f}, r + ink, ArtStyle::Ink());
    c.FillCircle(centre, r, Hex(0xD9DEEA));
    // Raised by 0.06 and shrunk to 0.92, the face reaches 0.98 of r upwards and 0.86 downwards, so
    // the grey disc shows mostly as a lower rim.
    c.FillCircle(
        {centre.x, centre.y - r * 0.06f}, r * 0.92f,
        Brush::Linear({0, centre.y - r}, {0, centre.y + r}, Color::White(), Hex(0xEEF1F7)));
    c.FillEllipse({centre.x - r * 0.25f, centre.y - r * 0.45f}, {r * 0.4f, r * 0.2f},
                  ArtStyle::WithAlpha(Color::White(), 0.8f));
}

void ArtPanels::PaintWheelDisc(PixelCanvas& c, int slots) {
    static const std::uint32_t colors[] = {0xF2385A, 0xFFD23F, 0x3CCB6A, 0x3A86FF,
                                           0xFF8C1A, 0x8E5CF7, 0x2EC4B6, 0xFF70A6};
    // Also keeps the division for `span` away from zero.
    slots = std::max(2, slots);
    ArtStyle::Frame f = ArtStyle::Fit(c);
    Vec2 centre = f.P(50, 50);
    c.FillCircle(centre, f.S(47) + ArtStyle::InkWidth(c), ArtStyle::Ink());
    c.FillCircle(centre, f.S(47), Hex(0xC98B1E));
    c.FillCircle(centre, f.S(45), ArtStyle::Gold());
    float r = f.S(39);
    float span = 360.0f / slots;
    auto slotColor = [&](int i) {
        // Wraps both ways, since the seam blend asks for slot -1 and for slot `slots`.
        i = (i % slots + slots) % slots;
        // With a slot count one past a multiple of the palette, the last slot would match
        // the first beside it.
        if (slots % 8 == 1 && i == slots - 1) {
            return Hex(colors[3]);
        }
        return Hex(colors[i % 8]);
    };
    // One angle per pixel, with the seams between slots shaded by their distance.
    PixelCanvas slices(c.width(), c.height());
    int x0 = std::max(0, static_cast<int>(std::floor(centre.x - r - 1)));
    int x1 = std::min(c.width(), static_cast<int>(std::ceil(centre.x + r + 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(centre.y - r - 1)));
    int y1 = std::min(c.height(), static_cast<int>(std::ceil(centre.y + r + 1)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 d{x + 0.5f - centre.x, y + 0.5f - centre.y};
            float dist = d.Length();
            // Coverage falls from 1 at half a pixel inside the radius to 0 at half a pixel
            // outside, which smooths the rim.
            float rim = Mathf::Clamp01(r - dist + 0.5f);
            if (rim <= 0.0f) {
                continue;
            }
            // atan2 gives -90 straight up, so adding 90 and half a span puts the top in the middle
            // of slot 0. With 8 slots the top gives 22.5 / 45 = 0.5, and the right side gives
            // 112.5 / 45 = 2.5, slot 2: slots run clockwise.
            float degrees = std::atan2(d.y, d.x) * Mathf::Rad2Deg + 90.0f + span * 0.5f;
            float u = Mathf::Repeat(degrees, 360.0f) / span;
            // Rounding could bring `u` up to `slots` just before the full turn, hence the cap.
            int slot = std::min(static_cast<int>(u), slots - 1);
            float within = u - slot;
            // Arc length in pixels to the nearer seam. With 8 slots at distance 100, within =
            // 0.005 gives 0.39, so 0.11 of the neighbour is mixed in. At the seam both sides reach
            // an even half, so the colours meet without a step.
            float toSeam = std::min(within, 1.0f - within) * span * Mathf::Deg2Rad * dist;
            Color color = slotColor(slot);
            if (toSeam < 0.5f) {
                Color next = slotColor(within < 0.5f ? slot - 1 : slot + 1);
                color = Color::Lerp(color, next, 0.5f - toSeam);
            }
            if (within > 0.3f && within < 0.7f) {
                color = ArtStyle::Lighter(color, 0.12f);  // a soft shine down each slot
            }
            color.a = rim;
            slices.SetPixel(x, y, color);
        }
    }
    ArtStyle::Composite(c, slices);
    for (int i = 0; i < slots; ++i) {
        // The same half-span shift as in the pixel loop, so each line falls on a seam.
        float a0 = (i * span - 90.0f - span * 0.5f) * Mathf::Deg2Rad;
        Vec2 d{std::cos(a0), std::sin(a0)};
        c.DrawLine(centre, centre + d * r, f.S(1.2f), ArtStyle::WithAlpha(Color::White(), 0.8f));
    }
    // Twice max(slots, 8) studs in steps of 180 / max(slots, 8) degrees make one full turn: 16
    // studs, 22.5 degrees apart, for 8 slots. The even count lets the two colours alternate
    // without a clash where the ring closes.
    for (int i = 0; i < std::max(slots, 8) * 2; ++i) {
        float a = (i * 180.0f / std::max(slots, 8)) * Mathf::Deg2Rad;
        Vec2 at = centre + Vec2{std::cos(a), std::sin(a)} * f.S(42.5f);
        c.FillCircle(at, f.S(1.9f), i % 2 == 0 ? Color::White() : Hex(0xFFF3B0));
    }
    // The hub comes after the seam lines to cover the point where they meet.
    ArtStyle::Ball(c, centre, f.S(8), ArtStyle::Gold());
    c.StrokeEllipse(centre, {f.S(8), f.S(8)}, ArtStyle::InkWidth(c) * 0.6f, ArtStyle::Ink());
}

void ArtPanels::PaintWheelPointer(PixelCanvas& c) {
    ArtStyle::Frame f = ArtStyle::Fit(c);
    Color red = Hex(0xF2385A);
    // The darker, larger copy goes first and lower, so it shows as a rim around the red shape.
    c.FillCircle(f.P(50, 32), f.S(26), ArtStyle::Darker(red, 0.2f));
    c.FillPolygon(f.Poly({{28, 44}, {72, 44}, {50, 94}}), ArtStyle::Darker(red, 0.2f));
    c.FillCircle(f.P(50, 30), f.S(24), red);
    c.FillPolygon(f.Poly({{30, 42}, {70, 42}, {50, 88}}), red);
    c.FillCircle(f.P(50, 30), f.S(9), ArtStyle::Gold());
    ArtStyle::Gloss(c, f.R(30, 8, 40, 30), f.S(14), 0.45f);
    ArtStyle::InkOutline(c);
}
