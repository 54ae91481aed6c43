/*
 * Maps design coordinates to pixels, derives shades from a base colour and supplies the layer
 * steps painters share: stamping, masking, blurring, shadows, gloss and ink. Everything works on
 * the canvas passed in and keeps no state, so the order of calls is the painter's to choose: ink
 * plates go under their shape, gloss over it. Pixels hold colour not multiplied by alpha, which is
 * why Stamp divides by the resulting alpha and why BlurAlpha can leave colour alone.
 */
#include "art/ArtStyle.h"

#include <algorithm>
#include <cmath>

#include "art/ArtDigits.h"

std::vector<Vec2> ArtStyle::Frame::Poly(std::initializer_list<Vec2> points) const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) {
        out.push_back(P(p));
    }
    return out;
}

std::vector<Vec2> ArtStyle::Frame::Poly(const std::vector<Vec2>& points) const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) {
        out.push_back(P(p));
    }
    return out;
}

ArtStyle::Frame ArtStyle::Fit(const PixelCanvas& canvas, float width, float height) {
    Frame f;
    // One scale for both axes keeps the design's proportions, and the spare room is split evenly.
    // A 100 by 100 design on a 300 by 100 canvas gets scale 1 and origin (100, 0). Neither width
    // nor height may be zero.
    f.scale = std::min(canvas.width() / width, canvas.height() / height);
    f.origin = {(canvas.width() - width * f.scale) * 0.5f,
                (canvas.height() - height * f.scale) * 0.5f};
    return f;
}

Color ArtStyle::Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

Color ArtStyle::Darker(Color c, float t) {
    // Shadows lean towards the ink's violet rather than grey, which keeps colours lively.
    Color shade = Mix(Ink(), Color::Black(), 0.3f);
    Color out = Mix(c, shade, t);
    // Mix blends alpha as well, so without this a translucent colour would drift towards the
    // shade's opacity.
    out.a = c.a;
    return out;
}

Color ArtStyle::Hsv(float hue, float saturation, float value, float alpha) {
    // The hue wraps, so -150 equals 210. With saturation 0.5 and value 0.8 that gives h = 3.5, c =
    // 0.4, x = 0.2 and m = 0.4; sector 3 then yields (0.4, 0.6, 0.8).
    float h = Mathf::Repeat(hue, 360.0f) / 60.0f;
    float s = Mathf::Clamp01(saturation);
    float v = Mathf::Clamp01(value);
    float c = v * s;
    float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    float m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, alpha};
}

float ArtStyle::InkWidth(const PixelCanvas& canvas) {
    // The width follows the shorter side between about 55 and 227 pixels and is fixed beyond
    // either end. ArtPanels repeats these numbers for its design sizes, so change both.
    return Mathf::Clamp(std::min(canvas.width(), canvas.height()) * 0.022f, 1.2f, 5.0f);
}

void ArtStyle::InkOutline(PixelCanvas& canvas) {
    canvas.Outline(InkWidth(canvas), Ink());
}

void ArtStyle::InkRoundedRect(PixelCanvas& canvas, const Rect& r, float radius) {
    float ink = InkWidth(canvas);
    // Adding the ink to the radius keeps the corners concentric with the shape, so the border is
    // equally wide all round. Call this before filling the shape, or the ink covers it.
    canvas.FillRoundedRect({r.x - ink, r.y - ink, r.width + 2 * ink, r.height + 2 * ink},
                           radius + ink, Ink());
}

void ArtStyle::Composite(PixelCanvas& target, const PixelCanvas& layer, float opacity) {
    Stamp(target, layer, {0, 0}, opacity);
}

void ArtStyle::Stamp(PixelCanvas& target, const PixelCanvas& picture, Vec2 at, float opacity) {
    // Whole-pixel placement copies the picture without resampling; whatever falls outside the
    // target is skipped.
    int ox = static_cast<int>(std::lround(at.x));
    int oy = static_cast<int>(std::lround(at.y));
    for (int y = 0; y < picture.height(); ++y) {
        int ty = oy + y;
        if (ty < 0 || ty >= target.height()) {
            continue;
        }
        for (int x = 0; x < picture.width(); ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= target.width()) {
                continue;
            }
            Color s = picture.GetPixel(x, y);
            float sa = s.a * opacity;
            // Also keeps `outA` above zero for the divisions below. With sa = 0.5 over d.a = 0.5,
            // keep is 0.25 and outA 0.75, so the picture's colour weighs two thirds.
            if (sa <= 0.0f) {
                continue;
            }
            Color d = target.GetPixel(tx, ty);
            float outA = sa + d.a * (1.0f - sa);
            float keep = d.a * (1.0f - sa);
            target.SetPixel(tx, ty,
                            {(s.r * sa + d.r * keep) / outA, (s.g * sa + d.g * keep) / outA,
                             (s.b * sa + d.b * keep) / outA, outA});
        }
    }
}

void ArtStyle::KeepInside(PixelCanvas& layer, const PixelCanvas& mask) {
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            Color c = layer.GetPixel(x, y);
            if (c.a <= 0.0f) {
                continue;
            }
            // Multiplying lets soft mask edges carry over: 0.5 under 0.5 leaves 0.25. Pixels pair
            // up by position, so paint the mask on a canvas of the layer's size.
            c.a *= mask.GetPixel(x, y).a;
            layer.SetPixel(x, y, c);
        }
    }
}

// A box average along rows, then along columns, with a running sum, so the cost per pixel does not
// grow with the radius. Samples beyond the canvas count as zero, so shapes touching the edge fade
// there. Only alpha spreads: pixels around the shape show whatever colour they already hold.
void ArtStyle::BlurAlpha(PixelCanvas& canvas, int radius) {
    if (radius <= 0) {
        return;
    }
    int w = canvas.width();
    int h = canvas.height();
    std::vector<float> a(static_cast<std::size_t>(w) * h);
    std::vector<float> tmp(a.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            a[static_cast<std::size_t>(y) * w + x] = canvas.GetPixel(x, y).a;
        }
    }
    float span = 2.0f * radius + 1.0f;
    auto pass = [&](const std::vector<float>& in, std::vector<float>& out, bool horizontal) {
        int n = horizontal ? w : h;
        int lines = horizontal ? h : w;
        for (int line = 0; line < lines; ++line) {
            auto at = [&](int i) -> float {
                if (i < 0 || i >= n) {
                    return 0.0f;
                }
                return horizontal ? in[static_cast<std::size_t>(line) * w + i]
                                  : in[static_cast<std::size_t>(i) * w + line];
            };
            float sum = 0.0f;
            for (int i = -radius; i <= radius; ++i) {
                sum += at(i);
            }
            for (int i = 0; i < n; ++i) {
                float v = sum / span;
                if (horizontal) {
                    out[static_cast<std::size_t>(line) * w + i] = v;
                } else {
                    out[static_cast<std::size_t>(i) * w + line] = v;
                }
                // Moves the window on by one: with radius 1, going from i = 0 to 1 adds sample 2
                // and drops sample -1. It reads old values behind the write position, so `in` and
                // `out` must be different buffers.
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
    };
    pass(a, tmp, true);
    pass(tmp, a, false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color c = canvas.GetPixel(x, y);
            // The running sum gathers rounding error, which could push alpha slightly out of
            // range.
            c.a = Mathf::Clamp01(a[static_cast<std::size_t>(y) * w + x]);
            canvas.SetPixel(x, y, c);
        }
    }
}

void ArtStyle::DropShadow(PixelCanvas& target, const PixelCanvas& shape, Vec2 offset, float alpha,
                          int blur) {
    PixelCanvas shadow(target.width(), target.height());
    Color dark = WithAlpha(Mix(Ink(), Color::Black(), 0.4f), 1.0f);
    int dx = static_cast<int>(std::lround(offset.x));
    int dy = static_cast<int>(std::lround(offset.y));
    for (int y = 0; y < shadow.height(); ++y) {
        for (int x = 0; x < shadow.width(); ++x) {
            float a = shape.GetPixel(x - dx, y - dy).a * alpha;
            if (a > 0.0f) {
                shadow.SetPixel(x, y, WithAlpha(dark, a));
            } else {
                // Empty pixels need the dark colour too, because BlurAlpha will give some of them
                // alpha without changing their colour.
                shadow.SetPixel(x, y, WithAlpha(dark, 0.0f));
            }
        }
    }
    BlurAlpha(shadow, blur);
    // Puts the picture over its shadow, then the result replaces `target`. As `target` is
    // untouched until then, `shape` may be the same canvas.
    Composite(shadow, target);
    target = std::move(shadow);
}

void ArtStyle::Gloss(PixelCanvas& canvas, const Rect& r, float radius, float strength) {
    Rect g{r.x + r.width * 0.1f, r.y + r.height * 0.08f, r.width * 0.8f, r.height * 0.38f};
    canvas.FillRoundedRect(
        g, std::min(radius, g.height * 0.5f),
        Brush::Linear({0, g.y}, {0, g.y + g.height}, WithAlpha(Color::White(), strength),
                      WithAlpha(Color::White(), 0.0f)));
}

void ArtStyle::Block(PixelCanvas& canvas, const Rect& r, float radius, Color color) {
    float lip = std::max(1.0f, r.height * 0.12f);
    canvas.FillRoundedRect(r, radius, Darker(color, 0.35f));
    Rect top{r.x, r.y, r.width, r.height - lip};
    canvas.FillRoundedRect(
        top, radius,
        Brush::Linear({0, top.y}, {0, top.y + top.height}, Lighter(color, 0.25f), color));
    Gloss(canvas, top, radius);
}

void ArtStyle::Ball(PixelCanvas& canvas, Vec2 centre, float radius, Color color) {
    canvas.FillCircle(centre, radius, Darker(color, 0.3f));
    // Moved up and left but small enough to stay inside: its farthest reach is about 0.13 + 0.86 =
    // 0.99 of the radius. The dark disc shows as a crescent at the lower right.
    canvas.FillCircle(
        {centre.x - radius * 0.08f, centre.y - radius * 0.1f}, radius * 0.86f,
        Brush::Linear({0, centre.y - radius}, {0, centre.y + radius}, Lighter(color, 0.3f), color));
    canvas.FillEllipse({centre.x - radius * 0.35f, centre.y - radius * 0.42f},
                       {radius * 0.28f, radius * 0.18f}, WithAlpha(Color::White(), 0.7f));
}

std::vector<Vec2> ArtStyle::Star(Vec2 centre, float outer, float inner, int points, float degrees) {
    std::vector<Vec2> out;
    int n = std::max(2, points) * 2;
    for (int i = 0; i < n; ++i) {
        // The -90 puts the first outer tip straight up, as y grows downwards. Five points give ten
        // corners 36 degrees apart, alternating outer and inner.
        float a = (degrees - 90.0f + 180.0f * i / std::max(2, points)) * Mathf::Deg2Rad;
        float r = (i % 2 == 0) ? outer : inner;
        out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> ArtStyle::Regular(Vec2 centre, float radius, int corners, float degrees) {
    std::vector<Vec2> out;
    int n = std::max(3, corners);
    for (int i = 0; i < n; ++i) {
        float a = (degrees - 90.0f + 360.0f * i / n) * Mathf::Deg2Rad;
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return out;
}

void ArtStyle::Polyline(PixelCanvas& canvas, const std::vector<Vec2>& points, float thickness,
                        const Brush& brush) {
    // Writing i + 1 < size() avoids the unsigned wrap of size() - 1 on an empty list. Fewer than
    // two points draw nothing, and the path is left open.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        canvas.DrawLine(points[i], points[i + 1], thickness, brush);
    }
}

void ArtStyle::LevelBadge(PixelCanvas& canvas, Vec2 centre, float radius, std::string_view text,
                          Color color) {
    // The ink lies outside `radius`, so leave room for it: a radius of 50 reaches 57. Inside, the
    // ball of 41 leaves a white ring 9 wide.
    float ink = std::max(1.0f, radius * 0.14f);
    canvas.FillCircle(centre, radius + ink, Ink());
    canvas.FillCircle(centre, radius, Color::White());
    Ball(canvas, centre, radius * 0.82f, color);
    float height = ArtDigits::FitHeight(text, radius * 1.4f, radius * 1.05f);
    ArtDigits::Draw(canvas, text, {centre.x, centre.y + radius * 0.02f}, height, Color::White(),
                    Ink(), std::max(1.0f, height * 0.09f));
}
