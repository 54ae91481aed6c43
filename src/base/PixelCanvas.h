// PixelCanvas: an RGBA picture in memory that code paints into: every car, icon and panel
// of the game is drawn this way at the size it is shown at.
//
// Coordinates are pixels, x right and y down, with pixel (i, j) covering [i, i+1)×[j, j+1),
// so a circle centred on (w/2, h/2) is centred on the canvas. Shapes are anti-aliased by
// their coverage of each pixel and composited over what is already there.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Brush.h"
#include "base/Math.h"

class PixelCanvas {
public:
    PixelCanvas() = default;
    // Transparent. Sizes below 1 become 1.
    PixelCanvas(int width, int height);

    int width() const { return _Width; }
    int height() const { return _Height; }
    Vec2 size() const { return {static_cast<float>(_Width), static_cast<float>(_Height)}; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // 0xAARRGGBB per pixel, rows top to bottom, the layout textures are uploaded in.
    std::vector<std::uint32_t> ToArgb() const;

    // Whole-canvas operations.
    void Clear(Color c = Color::Clear());
    void Fill(const Brush& brush);

    // Filled shapes.
    void FillRect(const Rect& r, const Brush& brush);
    void FillRoundedRect(const Rect& r, float radius, const Brush& brush);
    void FillEllipse(Vec2 centre, Vec2 radii, const Brush& brush);
    void FillCircle(Vec2 centre, float radius, const Brush& brush) {
        FillEllipse(centre, {radius, radius}, brush);
    }
    // Any simple or self-crossing polygon (non-zero winding); fewer than 3 points draws nothing.
    void FillPolygon(const std::vector<Vec2>& points, const Brush& brush);
    // Colour falling off from the centre to transparent at `radius` (glows, soft dots).
    void FillRadialGlow(Vec2 centre, float radius, Color inner, float falloff = 2.0f);

    // Strokes of the given thickness, centred on the outline.
    void StrokeRoundedRect(const Rect& r, float radius, float thickness, const Brush& brush);
    void StrokeEllipse(Vec2 centre, Vec2 radii, float thickness, const Brush& brush);
    // A thick line with round ends.
    void DrawLine(Vec2 a, Vec2 b, float thickness, const Brush& brush);

    // Draws a band of `thickness` pixels around everything painted so far, behind it.
    void Outline(float thickness, Color c);

private:
    // Calls cover(p) → coverage in [0, 1] for every pixel centre of the box, and paints.
    template <class Coverage>
    void Paint(float x0, float y0, float x1, float y1, const Brush& brush, Coverage cover);
    void Blend(int x, int y, Color c, float coverage);

    int _Width = 0;
    int _Height = 0;
    std::vector<Color> _Pixels;  // straight alpha
};
