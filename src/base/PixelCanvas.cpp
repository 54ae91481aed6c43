/*
 * Rasterizes shapes into an array of colours by asking, for each pixel centre, how much of the
 * pixel the shape covers. Each shape method supplies a bounding box and a coverage function,
 * usually built on a signed distance that is negative inside; Paint walks the box, samples the
 * brush at the same point and passes both to Blend. Blend composites over the stored pixel, so the
 * order of drawing calls decides what ends up on top. Outline instead reads the alpha already
 * painted and rebuilds the picture over a band, so it has to follow the shapes it should surround.
 */
#include "base/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// A ramp one pixel wide, centred on the outline: distance -0.5 or less is fully covered, 0 is half
// covered, and 0.5 or more is empty.
float Coverage(float signedDistance) {
    return Mathf::Clamp01(0.5f - signedDistance);
}

// Measures to an inner box shrunk by the radius, then subtracts the radius. For a 20×10 rectangle
// at the origin with radius 2, point (22, 5) gives qx = 12 - 8 = 4 and qy = -3, hence 4 - 2 = 2.
// The radius is limited to half the shorter side.
float RoundedRectDistance(Vec2 p, const Rect& r, float radius) {
    Vec2 half{r.width * 0.5f, r.height * 0.5f};
    radius = Mathf::Clamp(radius, 0.0f, std::min(half.x, half.y));
    Vec2 c = r.Center();
    float qx = std::fabs(p.x - c.x) - (half.x - radius);
    float qy = std::fabs(p.y - c.y) - (half.y - radius);
    float outside = Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Length();
    // `outside` is zero within the inner box; the min term supplies the negative depth there.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Close to the true distance near the outline, which is all anti-aliasing needs.
float EllipseDistance(Vec2 p, Vec2 centre, Vec2 radii) {
    float rx = std::max(radii.x, 0.01f);
    float ry = std::max(radii.y, 0.01f);
    Vec2 d = p - centre;
    // k0 is 1 on the outline, and k1 turns the excess into pixels. For a circle of radius r at
    // distance d this reduces to exactly d - r.
    float k0 = Vec2(d.x / rx, d.y / ry).Length();
    float k1 = Vec2(d.x / (rx * rx), d.y / (ry * ry)).Length();
    // At the centre the quotient would be 0 / 0; the nearest outline point lies along the shorter
    // radius.
    if (k1 < Mathf::Epsilon) {
        return -std::min(rx, ry);
    }
    return k0 * (k0 - 1.0f) / k1;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = Vec2::Dot(ab, ab);
    // Clamping t to the ends is what rounds a line's caps. A segment of no length is treated as a
    // point, so DrawLine then paints a round dot.
    float t = len2 < Mathf::Epsilon ? 0.0f : Mathf::Clamp01(Vec2::Dot(p - a, ab) / len2);
    return Vec2::Distance(p, a + ab * t);
}

// Counts the edges crossing a horizontal line to the right of p, +1 or -1 by direction; zero means
// outside. The half-open y tests count a vertex shared by two edges once and skip horizontal
// edges.
int Winding(Vec2 p, const std::vector<Vec2>& pts) {
    int winding = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i];
        Vec2 b = pts[(i + 1) % pts.size()];
        float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        if (a.y <= p.y && b.y > p.y && side > 0) {
            ++winding;
        } else if (a.y > p.y && b.y <= p.y && side < 0) {
            --winding;
        }
    }
    return winding;
}

}  // namespace

PixelCanvas::PixelCanvas(int width, int height)
    : _Width(std::max(width, 1)),
      _Height(std::max(height, 1)),
      _Pixels(static_cast<std::size_t>(_Width) * _Height, Color::Clear()) {}

// Reading beyond the border gives transparency, which lets Outline search around edge pixels
// without its own bounds checks.
Color PixelCanvas::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _Width || y >= _Height) {
        return Color::Clear();
    }
    return _Pixels[static_cast<std::size_t>(y) * _Width + x];
}

void PixelCanvas::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _Width || y >= _Height) {
        return;
    }
    _Pixels[static_cast<std::size_t>(y) * _Width + x] = c;
}

std::vector<std::uint32_t> PixelCanvas::ToArgb() const {
    std::vector<std::uint32_t> out(_Pixels.size());
    for (std::size_t i = 0; i < _Pixels.size(); ++i) {
        const Color& c = _Pixels[i];
        // Widening before the shift keeps alpha out of a signed int's top bit. Opaque red becomes
        // 0xFFFF0000.
        out[i] = (std::uint32_t{c.A8()} << 24) | (std::uint32_t{c.R8()} << 16) |
                 (std::uint32_t{c.G8()} << 8) | std::uint32_t{c.B8()};
    }
    return out;
}

void PixelCanvas::Clear(Color c) {
    std::fill(_Pixels.begin(), _Pixels.end(), c);
}

// Composites over the existing picture, unlike Clear, so a translucent brush lets the old pixels
// show through.
void PixelCanvas::Fill(const Brush& brush) {
    FillRect({0, 0, static_cast<float>(_Width), static_cast<float>(_Height)}, brush);
}

// Does no bounds check: x and y must lie on the canvas, which Paint's clipping and Outline's loops
// ensure.
void PixelCanvas::Blend(int x, int y, Color c, float coverage) {
    Color& d = _Pixels[static_cast<std::size_t>(y) * _Width + x];
    float sa = c.a * coverage;
    if (sa <= 0.0f) {
        return;
    }
    float outA = sa + d.a * (1.0f - sa);
    if (outA < Mathf::Epsilon) {
        d = Color::Clear();
        return;
    }
    // Stored colours aren't multiplied by alpha, so the weighted sum is divided by the new alpha.
    // Over an empty pixel `keep` is 0 and c's colour survives undimmed; white at half coverage
    // over opaque black gives 0.5 grey with alpha 1.
    float keep = d.a * (1.0f - sa);
    d = {(c.r * sa + d.r * keep) / outA, (c.g * sa + d.g * keep) / outA,
         (c.b * sa + d.b * keep) / outA, outA};
}

template <class Coverage>
void PixelCanvas::Paint(float x0, float y0, float x1, float y1, const Brush& brush,
                        Coverage cover) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    int ix1 = std::min(_Width, static_cast<int>(std::ceil(x1)));
    int iy1 = std::min(_Height, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float c = cover(p);
            if (c > 0.0f) {
                Blend(x, y, brush.At(p), c);
            }
        }
    }
}

void PixelCanvas::FillRect(const Rect& r, const Brush& brush) {
    // Partial coverage of the edge pixels keeps fractional rectangles honest.
    Paint(r.x, r.y, r.x + r.width, r.y + r.height, brush, [&](Vec2 p) {
        // Length of overlap between pixel and rectangle on each axis. With x = 2.25 and width 3,
        // pixel 2 gets 0.75 and pixel 5 gets 0.25; the product of both axes is the covered area.
        float cx = Mathf::Clamp01(std::min(p.x + 0.5f, r.x + r.width) - std::max(p.x - 0.5f, r.x));
        float cy = Mathf::Clamp01(std::min(p.y + 0.5f, r.y + r.height) - std::max(p.y - 0.5f, r.y));
        return cx * cy;
    });
}

void PixelCanvas::FillRoundedRect(const Rect& r, float radius, const Brush& brush) {
    // The extra pixel on each side leaves room for the anti-aliasing ramp, which extends half a
    // pixel beyond the outline.
    Paint(r.x - 1, r.y - 1, r.x + r.width + 1, r.y + r.height + 1, brush,
          [&](Vec2 p) { return Coverage(RoundedRectDistance(p, r, radius)); });
}

void PixelCanvas::StrokeRoundedRect(const Rect& r, float radius, float thickness,
                                    const Brush& brush) {
    float half = thickness * 0.5f;
    Paint(r.x - half - 1, r.y - half - 1, r.x + r.width + half + 1, r.y + r.height + half + 1,
          brush,
          [&](Vec2 p) { return Coverage(std::fabs(RoundedRectDistance(p, r, radius)) - half); });
}

void PixelCanvas::FillEllipse(Vec2 centre, Vec2 radii, const Brush& brush) {
    Paint(centre.x - radii.x - 1, centre.y - radii.y - 1, centre.x + radii.x + 1,
          centre.y + radii.y + 1, brush,
          [&](Vec2 p) { return Coverage(EllipseDistance(p, centre, radii)); });
}

void PixelCanvas::StrokeEllipse(Vec2 centre, Vec2 radii, float thickness, const Brush& brush) {
    float half = thickness * 0.5f;
    float ex = radii.x + half + 1;
    float ey = radii.y + half + 1;
    Paint(centre.x - ex, centre.y - ey, centre.x + ex, centre.y + ey, brush,
          [&](Vec2 p) { return Coverage(std::fabs(EllipseDistance(p, centre, radii)) - half); });
}

void PixelCanvas::DrawLine(Vec2 a, Vec2 b, float thickness, const Brush& brush) {
    float half = thickness * 0.5f;
    Paint(std::min(a.x, b.x) - half - 1, std::min(a.y, b.y) - half - 1,
          std::max(a.x, b.x) + half + 1, std::max(a.y, b.y) + half + 1, brush,
          [&](Vec2 p) { return Coverage(SegmentDistance(p, a, b) - half); });
}

void PixelCanvas::FillPolygon(const std::vector<Vec2>& points, const Brush& brush) {
    if (points.size() < 3) {
        return;
    }
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (Vec2 p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Paint(x0 - 1, y0 - 1, x1 + 1, y1 + 1, brush, [&](Vec2 p) {
        // Distance to the nearest edge carries no sign, so Winding decides inside or outside.
        // Every pixel of the box visits every edge, so cost grows with area times point count.
        float nearest = 1e9f;
        for (std::size_t i = 0; i < points.size(); ++i) {
            nearest =
                std::min(nearest, SegmentDistance(p, points[i], points[(i + 1) % points.size()]));
        }
        bool inside = Winding(p, points) != 0;
        return Coverage(inside ? -nearest : nearest);
    });
}

void PixelCanvas::FillRadialGlow(Vec2 centre, float radius, Color inner, float falloff) {
    if (radius <= 0.0f) {
        return;
    }
    Paint(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, inner,
          [&](Vec2 p) {
              // t runs from 1 at the centre to 0 at the radius. Halfway out, a falloff of 2 gives
              // 0.25; higher values concentrate the glow.
              float t = 1.0f - Mathf::Clamp01(Vec2::Distance(p, centre) / radius);
              return std::pow(t, falloff);
          });
}

void PixelCanvas::Outline(float thickness, Color c) {
    if (thickness <= 0.0f) {
        return;
    }
    // A fully opaque pixel contributes only while its distance is below thickness + 1, so a wider
    // search would find nothing more.
    int reach = static_cast<int>(std::ceil(thickness + 1.0f));
    // The band is collected separately because painting it straight into the canvas would make
    // later pixels treat it as part of the shape.
    std::vector<float> band(_Pixels.size(), 0.0f);
    for (int y = 0; y < _Height; ++y) {
        for (int x = 0; x < _Width; ++x) {
            float best = 0.0f;
            for (int dy = -reach; dy <= reach && best < 1.0f; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    float a = GetPixel(x + dx, y + dy).a;
                    if (a <= 0.0f) {
                        continue;
                    }
                    // A partly covered neighbour has the shape's edge that much closer
                    // to its far side.
                    float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    // With thickness 2 and an opaque neighbour, distance 2 gives full strength, a
                    // (1, 2) offset about 0.76, and distance 3 nothing.
                    best = std::max(best, Mathf::Clamp01(thickness + a - dist));
                }
            }
            band[static_cast<std::size_t>(y) * _Width + x] = best;
        }
    }
    std::vector<Color> painted = std::move(_Pixels);
    // The moved-from vector has no dependable contents, so it is rebuilt at full size before Blend
    // indexes it.
    _Pixels.assign(painted.size(), Color::Clear());
    for (int y = 0; y < _Height; ++y) {
        for (int x = 0; x < _Width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * _Width + x;
            // Band first, picture second: the band also lies beneath the shape, so its colour
            // shows through translucent parts.
            Blend(x, y, c, band[i]);
            Blend(x, y, painted[i], 1.0f);
        }
    }
}
