// ArtStyle: the one look every picture of the game shares, and the small tools the
// painters draw it with.
//
// The look: bright, slightly top-lit fills, a white gloss on the upper part, a soft
// shadow under things that stand on the board, and one dark ink outline whose width
// follows the picture's size. Painters design on a square of 100 units (Frame) so the
// same recipe draws crisply at any size the renderer asks for.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/PixelCanvas.h"

class ArtStyle {
public:
    static constexpr float DesignSize = 100.0f;

    // Maps design units onto the canvas: uniform scale, centred.
    struct Frame {
        float scale = 1.0f;
        Vec2 origin;

        Vec2 P(float x, float y) const { return {origin.x + x * scale, origin.y + y * scale}; }
        Vec2 P(Vec2 v) const { return P(v.x, v.y); }
        float S(float v) const { return v * scale; }
        Rect R(float x, float y, float w, float h) const {
            return {origin.x + x * scale, origin.y + y * scale, w * scale, h * scale};
        }
        std::vector<Vec2> Poly(std::initializer_list<Vec2> points) const;
        std::vector<Vec2> Poly(const std::vector<Vec2>& points) const;
    };
    // A design area of `width`×`height` units fitted into the canvas.
    static Frame Fit(const PixelCanvas& canvas, float width = DesignSize,
                     float height = DesignSize);

    // Palette shared by every picture.
    static Color Ink() { return Color::FromHex(0x2A2140); }
    static Color Gold() { return Color::FromHex(0xFFC627); }
    static Color Cream() { return Color::FromHex(0xFFF6E0); }
    static Color Glass() { return Color::FromHex(0x8FE3FF); }

    static Color Mix(Color a, Color b, float t);
    static Color Lighter(Color c, float t) { return Mix(c, Color::White(), t); }
    static Color Darker(Color c, float t);
    static Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
    // Hue in degrees, saturation and value in [0, 1].
    static Color Hsv(float hue, float saturation, float value, float alpha = 1.0f);

    // Width of the ink outline for a canvas, in pixels.
    static float InkWidth(const PixelCanvas& canvas);
    // The ink outline around everything painted so far. Its cost grows with the canvas
    // area times the ink width squared: big plain shapes use InkRoundedRect instead.
    static void InkOutline(PixelCanvas& canvas);
    // The ink outline of a rounded rectangle about to be painted, drawn behind it.
    static void InkRoundedRect(PixelCanvas& canvas, const Rect& r, float radius);

    // `layer` painted over `target` (same size), scaled by `opacity`.
    static void Composite(PixelCanvas& target, const PixelCanvas& layer, float opacity = 1.0f);
    // `picture` painted over `target` with its top left corner at `at` (whole pixels).
    static void Stamp(PixelCanvas& target, const PixelCanvas& picture, Vec2 at,
                      float opacity = 1.0f);
    // Keeps `layer` only where `mask` is painted (decals stay on the body they decorate).
    static void KeepInside(PixelCanvas& layer, const PixelCanvas& mask);
    // A soft shadow of `shape`'s silhouette, shifted by `offset` pixels, under `target`'s
    // content.
    static void DropShadow(PixelCanvas& target, const PixelCanvas& shape, Vec2 offset, float alpha,
                           int blur);
    // Softens the alpha of a canvas with a box blur of `radius` pixels.
    static void BlurAlpha(PixelCanvas& canvas, int radius);

    // A rounded block lit from above: darker base, lighter top, gloss band, darker lip.
    static void Block(PixelCanvas& canvas, const Rect& r, float radius, Color color);
    // The white highlight across the upper part of a rounded shape.
    static void Gloss(PixelCanvas& canvas, const Rect& r, float radius, float strength = 0.45f);
    // A shaded disc: darker rim, lit centre, small highlight.
    static void Ball(PixelCanvas& canvas, Vec2 centre, float radius, Color color);

    // Star points (outer and inner radius), first point straight up, turned by `degrees`.
    static std::vector<Vec2> Star(Vec2 centre, float outer, float inner, int points,
                                  float degrees = 0.0f);
    // Regular polygon with one corner straight up, turned by `degrees`.
    static std::vector<Vec2> Regular(Vec2 centre, float radius, int corners, float degrees = 0.0f);
    // A thick polyline with round joints.
    static void Polyline(PixelCanvas& canvas, const std::vector<Vec2>& points, float thickness,
                         const Brush& brush);

    // The round level badge: coloured disc, white ring, the text in the game's digits.
    static void LevelBadge(PixelCanvas& canvas, Vec2 centre, float radius, std::string_view text,
                           Color color);
};
