/*
 * Draws short texts of digits and a few signs as thick lines, without a font. Each glyph is a set
 * of polylines in a box one unit tall, made once and looked up by character. Measure adds up the
 * glyph widths, Draw uses that to centre the text and FitHeight to find the largest height that
 * fits. DrawStrokes advances by the same widths and gap as Measure, so the two must change
 * together or the text drifts off centre.
 */
#include "art/ArtDigits.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Glyphs live in a box one unit tall, y down; strokes are polylines through the box.
using Stroke = std::vector<Vec2>;

struct Glyph {
    float width = 0.6f;
    std::vector<Stroke> strokes;
};

// Half of this, 0.085, lies on either side of a line, so a bar at y = 0.1 is inked from about
// 0.015, just inside the box.
constexpr float kStroke = 0.17f;  // stroke thickness, in glyph heights
constexpr float kGap = 0.07f;     // space between glyphs, in glyph heights

// Part of an ellipse, from `from` to `to` degrees (0 = right, 90 = down).
Stroke Arc(Vec2 centre, Vec2 radii, float from, float to) {
    Stroke out;
    // About one segment per 12 degrees: a full circle gets 30, and a short arc still gets 4.
    // Angles may pass 360, so 195 to 385 runs over the top and ends at 25 degrees.
    int steps = std::max(4, static_cast<int>(std::fabs(to - from) / 12.0f));
    for (int i = 0; i <= steps; ++i) {
        float a = Mathf::Lerp(from, to, static_cast<float>(i) / steps) * Mathf::Deg2Rad;
        out.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
    }
    return out;
}

// The last point of a and the first of b become neighbours, so a straight line links them; this is
// what draws the diagonal of the '2'.
Stroke Join(Stroke a, const Stroke& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Glyph MakeGlyph(char c) {
    switch (c) {
        case '0':
            return {0.6f, {Arc({0.3f, 0.5f}, {0.22f, 0.39f}, 0, 360)}};
        case '1':
            return {0.46f, {{{0.08f, 0.26f}, {0.28f, 0.1f}, {0.28f, 0.9f}}}};
        case '2':
            return {0.6f,
                    {Join(Arc({0.3f, 0.32f}, {0.21f, 0.21f}, 195, 385),
                          {{0.09f, 0.9f}, {0.52f, 0.9f}})}};
        case '3':
            // The upper bowl ends at its lowest point, y = 0.49, and the lower one starts at its
            // highest, y = 0.48, so they meet in the middle.
            return {0.6f,
                    {Arc({0.29f, 0.3f}, {0.19f, 0.19f}, 200, 450),
                     Arc({0.29f, 0.69f}, {0.22f, 0.21f}, 270, 520)}};
        case '4':
            return {0.62f, {{{0.43f, 0.9f}, {0.43f, 0.1f}, {0.07f, 0.64f}, {0.56f, 0.64f}}}};
        case '5':
            return {0.6f,
                    {Join({{0.5f, 0.1f}, {0.15f, 0.1f}, {0.12f, 0.47f}},
                          Arc({0.3f, 0.64f}, {0.22f, 0.26f}, 222, 515))}};
        case '6':
            return {0.6f,
                    {{{0.47f, 0.11f}, {0.3f, 0.2f}, {0.16f, 0.38f}, {0.1f, 0.62f}},
                     Arc({0.31f, 0.65f}, {0.21f, 0.25f}, 0, 360)}};
        case '7':
            return {0.58f, {{{0.06f, 0.1f}, {0.52f, 0.1f}, {0.21f, 0.9f}}}};
        case '8':
            return {0.6f,
                    {Arc({0.3f, 0.29f}, {0.18f, 0.19f}, 0, 360),
                     Arc({0.3f, 0.7f}, {0.22f, 0.21f}, 0, 360)}};
        case '9':
            return {0.6f,
                    {Arc({0.29f, 0.35f}, {0.21f, 0.25f}, 0, 360),
                     {{0.5f, 0.38f}, {0.45f, 0.62f}, {0.32f, 0.8f}, {0.13f, 0.89f}}}};
        case 'x':
            return {0.5f, {{{0.08f, 0.38f}, {0.42f, 0.9f}}, {{0.42f, 0.38f}, {0.08f, 0.9f}}}};
        case '+':
            return {0.6f, {{{0.3f, 0.26f}, {0.3f, 0.8f}}, {{0.05f, 0.53f}, {0.55f, 0.53f}}}};
        case '/':
            return {0.45f, {{{0.38f, 0.08f}, {0.07f, 0.92f}}}};
        case '%':
            return {0.72f,
                    {Arc({0.17f, 0.25f}, {0.1f, 0.13f}, 0, 360),
                     {{0.6f, 0.1f}, {0.12f, 0.9f}},
                     Arc({0.55f, 0.75f}, {0.1f, 0.13f}, 0, 360)}};
        default:  // '?'
            // The dot is a very short line rather than one point, because DrawStrokes draws only
            // between pairs of points.
            return {0.56f,
                    {Join(Arc({0.28f, 0.3f}, {0.2f, 0.2f}, 190, 440), {{0.28f, 0.62f}}),
                     {{0.28f, 0.88f}, {0.28f, 0.89f}}}};
    }
}

const Glyph& GlyphOf(char c) {
    // The glyphs are stored in this order, so an index here is an index there. Keep '?' last, as
    // unknown characters fall back to the last glyph, and give a new character its own case in
    // MakeGlyph too.
    static const std::string_view known = "0123456789x+/%?";
    static const std::vector<Glyph> glyphs = [] {
        std::vector<Glyph> all;
        for (char k : known) {
            all.push_back(MakeGlyph(k));
        }
        return all;
    }();
    std::size_t i = known.find(c);
    return glyphs[i == std::string_view::npos ? known.size() - 1 : i];
}

void DrawStrokes(PixelCanvas& canvas, std::string_view text, Vec2 topLeft, float height,
                 float thickness, const Brush& brush) {
    float x = topLeft.x;
    for (char c : text) {
        const Glyph& g = GlyphOf(c);
        for (const Stroke& s : g.strokes) {
            for (std::size_t i = 0; i + 1 < s.size(); ++i) {
                canvas.DrawLine({x + s[i].x * height, topLeft.y + s[i].y * height},
                                {x + s[i + 1].x * height, topLeft.y + s[i + 1].y * height},
                                thickness, brush);
            }
        }
        x += (g.width + kGap) * height;
    }
}

}  // namespace

float ArtDigits::Measure(std::string_view text, float height) {
    if (text.empty()) {
        return 0.0f;
    }
    // Starting one gap below zero cancels the gap after the last glyph: "12" gives 0.46 + 0.07 +
    // 0.6 = 1.13 heights. The outline is not counted.
    float units = -kGap;
    for (char c : text) {
        units += GlyphOf(c).width + kGap;
    }
    return units * height;
}

void ArtDigits::Draw(PixelCanvas& canvas, std::string_view text, Vec2 centre, float height,
                     Color fill, Color ink, float outline) {
    if (text.empty() || height <= 0.0f) {
        return;
    }
    Vec2 topLeft{centre.x - Measure(text, height) * 0.5f, centre.y - height * 0.5f};
    float thickness = std::max(1.0f, kStroke * height);
    // The ink goes under the whole text first, so no glyph's outline covers its neighbour's fill.
    // It grows on both sides of the line, hence twice the outline.
    if (outline > 0.0f) {
        DrawStrokes(canvas, text, topLeft, height, thickness + 2.0f * outline, ink);
    }
    DrawStrokes(canvas, text, topLeft, height, thickness, fill);
}

float ArtDigits::FitHeight(std::string_view text, float maxWidth, float maxHeight) {
    // Width grows in step with height, so the width at height 1 is enough: "12" in a width of 56.5
    // may be 50 high. Empty text measures 0 and takes maxHeight, which avoids dividing by zero.
    float perHeight = Measure(text, 1.0f);
    if (perHeight <= 0.0f) {
        return maxHeight;
    }
    return std::min(maxHeight, maxWidth / perHeight);
}
