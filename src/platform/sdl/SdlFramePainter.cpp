/*
 * Draws a frame's draw list with an SDL renderer. Paint stores the canvas, its bounds and the
 * camera view that the other methods read, sorts the items into _Keys with world items before
 * screen items, lays down either a baked layer or the background, and draws what is left. Items
 * are placed in output pixels by Place, limited by UseClip, and end as a rectangle fill, a texture
 * copy or triangles passed to SubmitGeometry. _Clip mirrors the renderer's clip rectangle, so code
 * that changes one must leave both equal. _Vertices and _Indices are shared scratch lists that
 * each draw empties before filling.
 */
#include "platform/sdl/SdlFramePainter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kNoRotation = 0.01f;  // degrees
constexpr int kMaxTiles = 64;
constexpr int kMaxTextBox = 4096;

SDL_Color ToSdl(const Color& c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

// Brings an angle into one turn. fmod keeps the sign of its input, so -90 stays -90 and needs the
// added 360 to become 270.
float NormalizedDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// Angles just below a full turn count as upright too: -0.005 becomes 359.995, which is past
// 359.99. Upright sprites can then take the axis-aligned paths.
bool IsRotated(float degrees) {
    float d = NormalizedDegrees(degrees);
    return d > kNoRotation && d < 360.0f - kNoRotation;
}

// Turns a point of the sprite's frame counter-clockwise on screen (y down).
SDL_FPoint Turn(SDL_FPoint p, float cosA, float sinA) {
    // With a quarter turn (cosine 0, sine 1) the point (1, 0) goes to (0, -1): right becomes up,
    // as y grows downwards.
    return {p.x * cosA + p.y * sinA, -p.x * sinA + p.y * cosA};
}

// The colour and alpha mods stay on the texture after a draw, so every path has to set them again
// before it uses the texture.
void Modulate(SDL_Texture* texture, const Color& tint) {
    SDL_SetTextureColorMod(texture, tint.R8(), tint.G8(), tint.B8());
    SDL_SetTextureAlphaMod(texture, tint.A8());
}

int RoundPixels(float v) {
    return static_cast<int>(std::lround(v));
}

// A destination within a pixel of its source's size takes the source's size.
void SnapToSource(const SDL_Rect& src, SDL_Rect& dst) {
    if (std::abs(dst.w - src.w) <= 1) {
        dst.w = src.w;
    }
    if (std::abs(dst.h - src.h) <= 1) {
        dst.h = src.h;
    }
}

// Start directions of the radial fill: 0 top, 1 right, 2 bottom, 3 left (y down).
SDL_FPoint RadialStart(int origin) {
    // The second modulo handles negative origins: -1 % 4 is -1, and adding 4 turns it into 3.
    switch (((origin % 4) + 4) % 4) {
        case 1:
            return {1, 0};
        case 2:
            return {0, 1};
        case 3:
            return {-1, 0};
        default:
            return {0, -1};
    }
}

// The angle from `start` to `d` in the sweep direction, in [0, 2π).
float SweepAngle(SDL_FPoint start, SDL_FPoint d, bool clockwise) {
    // With y down, a positive cross product means clockwise on screen. From top (0, -1) to right
    // (1, 0) the cross is 1 and the dot 0: a quarter turn clockwise, or three quarters the other
    // way once 2π is added to the negative angle.
    float cross = start.x * d.y - start.y * d.x;
    float dot = start.x * d.x + start.y * d.y;
    float a = std::atan2(clockwise ? cross : -cross, dot);
    return a < 0.0f ? a + 2.0f * Mathf::PI : a;
}

// The inverse of SweepAngle: top (0, -1) swept clockwise by π/2 gives (1, 0), the right. Both must
// agree on the sign of the angle, or the fan's corners would miss the rectangle's.
SDL_FPoint SweepDirection(SDL_FPoint start, float angle, bool clockwise) {
    float s = std::sin(clockwise ? angle : -angle);
    float c = std::cos(angle);
    return {start.x * c - start.y * s, start.x * s + start.y * c};
}
}  // namespace

SdlFramePainter::SdlFramePainter(SDL_Renderer* renderer, SdlTextureCache& pictures,
                                 SdlTextTextures& texts)
    : _Renderer(renderer), _Pictures(pictures), _Texts(texts) {}

void SdlFramePainter::Paint(const DrawList& list, const CanvasMapping& canvas, int outputWidth,
                            int outputHeight) {
    _Canvas = canvas;
    _Bounds = canvas.Bounds();
    _View.emplace(list.camera);

    // Has to come before the steady layer, which is chosen by looking at the sorted _Keys.
    CollectItems(list);
    // The result is the number of leading items already on screen. Zero also means that no
    // background has been laid down, so the next step paints it.
    _LastSteady = _UseSteady ? PaintSteadyLayer(list, outputWidth, outputHeight) : 0;
    if (_LastSteady == 0) {
        PaintBackground(list, outputWidth, outputHeight);
    }
    if (_LastSteady == 0 && !list.meshes.empty()) {
        // This reorders the world part of _Keys and draws it, so the following range starts right
        // behind it and holds just the screen items.
        DrawWorldAmongMeshes(list);
        DrawItems(list, _WorldKeys.size(), _Keys.size());
        return;
    }
    DrawItems(list, _LastSteady, _Keys.size());
}

void SdlFramePainter::PaintBackground(const DrawList& list, int outputWidth, int outputHeight) {
    // A clip left by an earlier draw would cut the background fill below.
    SDL_RenderSetClipRect(_Renderer, nullptr);
    // On a 1920×1080 output the canvas is 608 pixels wide from x 656, so the bars beside it are
    // cleared to black. A canvas that covers the output needs no clear.
    bool letterboxed =
        _Bounds.x > 0 || _Bounds.y > 0 || _Bounds.w < outputWidth || _Bounds.h < outputHeight;
    if (letterboxed) {
        SDL_SetRenderDrawColor(_Renderer, 0, 0, 0, 255);
        SDL_RenderClear(_Renderer);
    }
    // Without blending and with alpha 255 the fill replaces the old pixels, whatever alpha the
    // camera's background has.
    SDL_SetRenderDrawBlendMode(_Renderer, SDL_BLENDMODE_NONE);
    Color bg = list.camera.background;
    SDL_SetRenderDrawColor(_Renderer, bg.R8(), bg.G8(), bg.B8(), 255);
    SDL_RenderFillRect(_Renderer, &_Bounds);
    _Clip = _Bounds;
    SDL_RenderSetClipRect(_Renderer, &_Clip);
}

std::size_t SdlFramePainter::PaintSteadyLayer(const DrawList& list, int outputWidth,
                                              int outputHeight) {
    SdlStaticLayer::Context context{list.camera, _Canvas, outputWidth, outputHeight,
                                    _Pictures.libraryChanges()};
    std::size_t steady = _Static.Observe(context, list, _Keys);
    if (steady == 0) {
        return 0;
    }
    // Baking starts again from item 0 when the steady run has grown past what the layer holds;
    // otherwise the layer is copied as it stands.
    if (steady > _Static.bakedCount()) {
        // Drawn with the frame's own calls onto the frame's own background, so copying it
        // gives the pixels drawing the items would have given.
        SDL_Texture* frame = SDL_GetRenderTarget(_Renderer);
        SDL_Texture* layer = _Static.BeginBake(_Renderer);
        // When the layer cannot be drawn to, the frame becomes the target again and the zero makes
        // Paint draw everything directly.
        if (!layer || SDL_SetRenderTarget(_Renderer, layer) != 0) {
            SDL_SetRenderTarget(_Renderer, frame);
            return 0;
        }
        PaintBackground(list, outputWidth, outputHeight);
        DrawItems(list, 0, steady);
        // The frame must be the target again before the copy below, since a texture cannot be read
        // while it is being drawn to.
        SDL_SetRenderTarget(_Renderer, frame);
        _Static.EndBake(steady);
    }
    // The layer includes the bars, so it is copied without a clip. Afterwards the clip is set
    // outright and not through UseClip, which would compare against a _Clip that no longer matches
    // the renderer.
    SDL_RenderSetClipRect(_Renderer, nullptr);
    SDL_RenderCopy(_Renderer, _Static.texture(), nullptr, nullptr);
    _Clip = _Bounds;
    SDL_RenderSetClipRect(_Renderer, &_Clip);
    // This is the index of the first item that still has to be drawn, because the copied layer
    // already shows the ones before it.
    return _Static.bakedCount();
}

// ---------------------------------------------------------------------------
// Ordering
// ---------------------------------------------------------------------------

void SdlFramePainter::CollectItems(const DrawList& list) {
    const std::size_t counts[4] = {list.sprites.size(), list.particles.size(), list.ribbons.size(),
                                   list.texts.size()};
    constexpr std::uint32_t kUnset = 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k) {
        _Sequence[k].assign(counts[k], kUnset);
    }
    for (std::uint32_t i = 0; i < list.order.size(); ++i) {
        const DrawItemRef& ref = list.order[i];
        auto& seq = _Sequence[static_cast<int>(ref.kind)];
        // An index beyond its list is ignored, and an item named twice keeps its first place in
        // the order.
        if (ref.index < seq.size() && seq[ref.index] == kUnset) {
            seq[ref.index] = i;
        }
    }
    // Items pushed without Add() follow, kind by kind.
    std::uint32_t next = static_cast<std::uint32_t>(list.order.size());
    for (auto& seq : _Sequence) {
        for (std::uint32_t& s : seq) {
            if (s == kUnset) {
                s = next;
            }
            // Advances for numbered items too, which leaves gaps but keeps the numbers unique.
            // With three order entries and two sprites, of which only the first is named, the
            // second gets 4.
            ++next;
        }
    }

    _WorldKeys.clear();
    _ScreenKeys.clear();
    auto add = [&](DrawKind kind, std::uint32_t index, DrawSpace space, int order) {
        SortKey key{order, _Sequence[static_cast<int>(kind)][index], kind, index};
        (space == DrawSpace::World ? _WorldKeys : _ScreenKeys).push_back(key);
    };
    for (std::uint32_t i = 0; i < list.sprites.size(); ++i) {
        add(DrawKind::Sprite, i, list.sprites[i].space, list.sprites[i].sortingOrder);
    }
    for (std::uint32_t i = 0; i < list.particles.size(); ++i) {
        add(DrawKind::Particles, i, list.particles[i].space, list.particles[i].sortingOrder);
    }
    for (std::uint32_t i = 0; i < list.ribbons.size(); ++i) {
        add(DrawKind::Ribbon, i, list.ribbons[i].space, list.ribbons[i].sortingOrder);
    }
    for (std::uint32_t i = 0; i < list.texts.size(); ++i) {
        add(DrawKind::Text, i, list.texts[i].space, list.texts[i].sortingOrder);
    }
    // Sequence numbers are unique, so no two keys compare equal and the unstable std::sort still
    // gives the same order each time.
    auto byOrder = [](const SortKey& a, const SortKey& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                : a.sequence < b.sequence;
    };
    std::sort(_WorldKeys.begin(), _WorldKeys.end(), byOrder);
    std::sort(_ScreenKeys.begin(), _ScreenKeys.end(), byOrder);
    // The space outranks sortingOrder: a screen item of order -5 is still drawn over a world item
    // of order 100.
    _Keys.assign(_WorldKeys.begin(), _WorldKeys.end());
    _Keys.insert(_Keys.end(), _ScreenKeys.begin(), _ScreenKeys.end());
}

// Draws the half-open range [first, end) of positions in _Keys, so callers can split a frame at
// any item without drawing one twice.
void SdlFramePainter::DrawItems(const DrawList& list, std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
        const SortKey& key = _Keys[i];
        switch (key.kind) {
            case DrawKind::Sprite:
                DrawSprite(list.sprites[key.index]);
                break;
            case DrawKind::Particles:
                DrawParticles(list.particles[key.index]);
                break;
            case DrawKind::Ribbon:
                DrawRibbon(list.ribbons[key.index]);
                break;
            case DrawKind::Text:
                DrawText(list.texts[key.index]);
                break;
        }
    }
}

// ---------------------------------------------------------------------------
// Placement and clipping
// ---------------------------------------------------------------------------

bool SdlFramePainter::Place(DrawSpace space, const Vec3& position, Placement& out) const {
    // Screen items are given in reference pixels, so one unit is simply the canvas scale and the
    // depth plays no part.
    if (space == DrawSpace::Screen) {
        SDL_FPoint p = _Canvas.ToOutput(position.x, position.y);
        out = {p.x, p.y, _Canvas.scale};
        return true;
    }
    Vec3 s = _View->WorldToScreen(position);
    const CameraDraw& camera = _View->camera();
    // A point nearer than the near plane or beyond the far plane has no placement; out is left as
    // the caller made it.
    if (s.z < camera.nearClip || s.z > camera.farClip) {
        return false;
    }
    SDL_FPoint p = _Canvas.ToOutput(s.x, s.y);
    // The view gives reference pixels per world unit at this depth, and the canvas scale turns
    // them into output pixels.
    out = {p.x, p.y, _View->PixelsPerUnit(s.z) * _Canvas.scale};
    return true;
}

// Limits drawing to the canvas, cut down further by r when clip is set. False means nothing of r
// is on the canvas and the caller must not draw, as the renderer still has its previous clip.
bool SdlFramePainter::UseClip(bool clip, const Rect& r) {
    SDL_Rect wanted = _Bounds;
    if (clip) {
        SDL_FPoint a = _Canvas.ToOutput(r.x, r.y);
        SDL_FPoint b = _Canvas.ToOutput(r.x + r.width, r.y + r.height);
        SDL_Rect cut{RoundPixels(a.x), RoundPixels(a.y), RoundPixels(b.x) - RoundPixels(a.x),
                     RoundPixels(b.y) - RoundPixels(a.y)};
        if (!SDL_IntersectRect(&_Bounds, &cut, &wanted)) {
            return false;
        }
    }
    // Neighbouring items often share a clip, so the renderer is told only when the rectangle
    // differs from the one in force.
    if (!SDL_RectEquals(&wanted, &_Clip)) {
        _Clip = wanted;
        SDL_RenderSetClipRect(_Renderer, &_Clip);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Sprites
// ---------------------------------------------------------------------------

void SdlFramePainter::DrawSprite(const SpriteDraw& s) {
    Placement p;
    if (s.tint.a <= 0.0f || !Place(s.space, s.position, p)) {
        return;
    }
    // A negative size is drawn as a positive one; mirroring is left to flipX.
    float w = std::fabs(s.size.x) * p.pixelsPerUnit;
    float h = std::fabs(s.size.y) * p.pixelsPerUnit;
    float amount = Mathf::Clamp01(s.fillAmount);
    if (w <= 0.0f || h <= 0.0f || (s.fill != FillMethod::None && amount <= 0.0f)) {
        return;
    }
    // Clip rectangles apply to screen sprites only. For a world sprite this call widens the clip
    // to the whole canvas again.
    if (!UseClip(s.space == DrawSpace::Screen && s.clip, s.clipRect)) {
        return;
    }

    // Texture coordinates with y down; the picture is asked for at the size one whole
    // tile of it covers on screen.
    Quad q;
    // The sprite's uv has y up. A bottom quarter with y 0 and height 0.25 becomes v0 0.75 and v1
    // 1.
    q.u0 = s.uv.x;
    q.u1 = s.uv.x + s.uv.width;
    q.v0 = 1.0f - (s.uv.y + s.uv.height);
    q.v1 = 1.0f - s.uv.y;
    // A uv width of 2 across 200 pixels asks for a picture 100 pixels wide. The lower bound keeps
    // a zero uv size from dividing by zero.
    float tileW = std::max(std::fabs(s.uv.width), 1e-3f);
    float tileH = std::max(std::fabs(s.uv.height), 1e-3f);

    PictureTexture picture;
    if (!s.texture.empty()) {
        picture = _Pictures.Get(s.texture, RoundPixels(w / tileW), RoundPixels(h / tileH), s.flipX);
        // A named picture that gives no result draws nothing, while a sprite with no texture name
        // is drawn as a plain coloured rectangle.
        if (!picture) {
            return;
        }
        // Within a pixel of the picture's size: draw it at exactly its size.
        if (std::fabs(picture.width * tileW - w) <= 1.0f &&
            std::fabs(picture.height * tileH - h) <= 1.0f) {
            w = picture.width * tileW;
            h = picture.height * tileH;
        }
    }
    if (s.flipX) {
        // The mirrored picture: the sprite's left edge shows what was its right.
        float u0 = 1.0f - q.u1;
        // q.u0 still holds its old value here, which is why the new one waits in a local: the
        // range 0.2 to 0.5 becomes 0.5 to 0.8.
        q.u1 = 1.0f - q.u0;
        q.u0 = u0;
    }
    // The quad is measured from the pivot, which lies at (0, 0): a width of 100 with pivot 0.5
    // runs from -50 to 50. The placement is added only when drawing, so rotation can turn around
    // the origin.
    q.left = -s.pivot.x * w;
    q.right = q.left + w;
    // Screen pivots count from the top and world pivots from the bottom. A world pivot y of 0
    // gives top -h and bottom 0, so the sprite stands on its position.
    q.top = -(s.space == DrawSpace::Screen ? s.pivot.y : 1.0f - s.pivot.y) * h;
    q.bottom = q.top + h;

    // The texture range shrinks by the same share as the rectangle, so the picture is cropped and
    // not squeezed. With width 200, amount 0.25, origin 1 and u from 0 to 1, the right 50 pixels
    // show u 0.75 to 1.
    if (s.fill == FillMethod::Horizontal) {
        if (s.fillOrigin == 1) {
            q.left = q.right - w * amount;
            q.u0 = q.u1 - (q.u1 - q.u0) * amount;
        } else {
            q.right = q.left + w * amount;
            q.u1 = q.u0 + (q.u1 - q.u0) * amount;
        }
    } else if (s.fill == FillMethod::Vertical) {
        // Origin 1 keeps the top edge and fills downwards; other origins keep the bottom edge and
        // fill upwards.
        if (s.fillOrigin == 1) {
            q.bottom = q.top + h * amount;
            q.v1 = q.v0 + (q.v1 - q.v0) * amount;
        } else {
            q.top = q.bottom - h * amount;
            q.v0 = q.v1 - (q.v1 - q.v0) * amount;
        }
    }

    // A complete radial fill is just the whole rectangle, so it can use the simpler paths below.
    bool radial = s.fill == FillMethod::Radial360 && amount < 1.0f;
    bool rotated = IsRotated(s.rotationDegrees);
    bool untextured = s.texture.empty() || picture.solid;
    Color color = s.tint;
    if (picture.solid) {
        color = picture.solidColor * s.tint;
    }
    // Upright sprites become a plain fill or copy and turned pictures a turned copy. Triangles
    // remain for partial radial fills and for turned rectangles of one colour.
    if (!radial && !rotated) {
        if (untextured) {
            FillAxisAligned(q, p, color);
        } else {
            CopyAxisAligned(picture, q, p, s.tint);
        }
        return;
    }
    if (!radial && !untextured) {
        CopyTurned(picture, q, p, s.rotationDegrees, s.tint);
        return;
    }
    DrawPolygon(untextured ? nullptr : picture.texture, q, p, s.rotationDegrees,
                untextured ? color : s.tint, s);
}

void SdlFramePainter::FillAxisAligned(const Quad& q, const Placement& p, Color color) {
    SDL_Rect r{RoundPixels(p.x + q.left), RoundPixels(p.y + q.top), 0, 0};
    // The two edges are rounded, not the width, so touching rectangles meet without a gap or an
    // overlap. Edges at 10.4 and 20.6 give 10 to 21, a width of 11, where rounding the width would
    // give 10.
    r.w = RoundPixels(p.x + q.right) - r.x;
    r.h = RoundPixels(p.y + q.bottom) - r.y;
    if (r.w <= 0 || r.h <= 0) {
        return;
    }
    // At full alpha blending would give the same pixels, so it is turned off to save the work.
    SDL_SetRenderDrawBlendMode(_Renderer,
                               color.A8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_Renderer, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_RenderFillRect(_Renderer, &r);
}

void SdlFramePainter::CopyAxisAligned(const PictureTexture& picture, const Quad& q,
                                      const Placement& p, Color tint) {
    Modulate(picture.texture, tint);
    SDL_SetTextureBlendMode(picture.texture, picture.opaque && tint.A8() == 255
                                                 ? SDL_BLENDMODE_NONE
                                                 : SDL_BLENDMODE_BLEND);
    float du = q.u1 - q.u0;
    float dv = q.v1 - q.v0;
    // The pieces below are placed by dividing by du and dv, so a range this close to zero is not
    // drawn.
    if (std::fabs(du) < 1e-6f || std::fabs(dv) < 1e-6f) {
        return;
    }
    // Coordinates beyond [0, 1] repeat the picture (scrolling backgrounds): one copy per
    // tile the rectangle touches.
    float uLo = std::min(q.u0, q.u1), uHi = std::max(q.u0, q.u1);
    float vLo = std::min(q.v0, q.v1), vHi = std::max(q.v0, q.v1);
    // Whole tiles touched by the range: u from 0.25 to 2.5 gives tu0 0 and tu1 3, so tiles 0, 1
    // and 2 are visited.
    int tu0 = static_cast<int>(std::floor(uLo)), tu1 = static_cast<int>(std::ceil(uHi));
    int tv0 = static_cast<int>(std::floor(vLo)), tv1 = static_cast<int>(std::ceil(vHi));
    if (tu1 - tu0 > kMaxTiles || tv1 - tv0 > kMaxTiles) {
        tu0 = tv0 = 0;
        tu1 = tv1 = 1;
        uLo = vLo = 0.0f;
        uHi = vHi = 1.0f;
    }
    // Only a lone copy may be snapped to its source's size. Among several tiles a pixel more or
    // less would open a seam or overlap the next tile.
    const bool single = std::max(tu1, tu0 + 1) - tu0 == 1 && std::max(tv1, tv0 + 1) - tv0 == 1;
    // A rectangle 300 pixels wide showing u 0 to 1.5 is drawn as two pieces: tile 0 fills pixels 0
    // to 200 with the whole picture, and tile 1 fills 200 to 300 with its left half.
    for (int tv = tv0; tv < std::max(tv1, tv0 + 1); ++tv) {
        float va = std::max(vLo, static_cast<float>(tv));
        float vb = std::min(vHi, static_cast<float>(tv + 1));
        for (int tu = tu0; tu < std::max(tu1, tu0 + 1); ++tu) {
            float ua = std::max(uLo, static_cast<float>(tu));
            float ub = std::min(uHi, static_cast<float>(tu + 1));
            if (ub <= ua || vb <= va) {
                continue;
            }
            // Where this piece of texture lands inside the rectangle.
            float x0 = q.left + (ua - q.u0) / du * (q.right - q.left);
            float x1 = q.left + (ub - q.u0) / du * (q.right - q.left);
            float y0 = q.top + (va - q.v0) / dv * (q.bottom - q.top);
            float y1 = q.top + (vb - q.v0) / dv * (q.bottom - q.top);
            SDL_Rect dst{RoundPixels(p.x + std::min(x0, x1)), RoundPixels(p.y + std::min(y0, y1)),
                         0, 0};
            dst.w = RoundPixels(p.x + std::max(x0, x1)) - dst.x;
            dst.h = RoundPixels(p.y + std::max(y0, y1)) - dst.y;
            SDL_Rect src{RoundPixels((ua - tu) * picture.width),
                         RoundPixels((va - tv) * picture.height), 0, 0};
            src.w = RoundPixels((ub - tu) * picture.width) - src.x;
            src.h = RoundPixels((vb - tv) * picture.height) - src.y;
            if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) {
                continue;
            }
            if (single) {
                // Rounding both edges can make the copy a pixel wider than its source,
                // which turns a plain copy into a stretched one, several times slower.
                SnapToSource(src, dst);
            }
            SDL_RenderCopy(_Renderer, picture.texture, &src, &dst);
        }
    }
}

void SdlFramePainter::CopyTurned(const PictureTexture& picture, const Quad& q, const Placement& p,
                                 float rotation, Color tint) {
    // The software renderer turns a copy about three times faster than it fills the same
    // two textured triangles.
    float u0 = Mathf::Clamp01(std::min(q.u0, q.u1)), u1 = Mathf::Clamp01(std::max(q.u0, q.u1));
    float v0 = Mathf::Clamp01(std::min(q.v0, q.v1)), v1 = Mathf::Clamp01(std::max(q.v0, q.v1));
    // The coordinates were clamped to [0, 1] above, so a turned copy shows at most one tile and
    // does not repeat.
    SDL_Rect src{RoundPixels(u0 * picture.width), RoundPixels(v0 * picture.height), 0, 0};
    src.w = RoundPixels(u1 * picture.width) - src.x;
    src.h = RoundPixels(v1 * picture.height) - src.y;
    if (src.w <= 0 || src.h <= 0) {
        return;
    }
    // The destination stays in floats, so a sprite that turns or moves slowly is not pulled to
    // whole pixels.
    SDL_FRect dst{p.x + q.left, p.y + q.top, q.right - q.left, q.bottom - q.top};
    // SDL measures the pivot from the destination's top-left corner. The quad's own origin is the
    // pivot, so that distance is minus left and minus top.
    SDL_FPoint pivot{-q.left, -q.top};
    Modulate(picture.texture, tint);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    // SDL turns clockwise for positive angles and sprites turn counter-clockwise, hence the minus
    // sign.
    SDL_RenderCopyExF(_Renderer, picture.texture, &src, &dst, -NormalizedDegrees(rotation), &pivot,
                      SDL_FLIP_NONE);
}

void SdlFramePainter::DrawPolygon(SDL_Texture* texture, const Quad& q, const Placement& p,
                                  float rotation, Color tint, const SpriteDraw& sprite) {
    _Vertices.clear();
    _Indices.clear();
    SDL_Color color = ToSdl(tint);
    auto vertex = [&](float x, float y) {
        float u = q.u0 + (x - q.left) / (q.right - q.left) * (q.u1 - q.u0);
        float v = q.v0 + (y - q.top) / (q.bottom - q.top) * (q.v1 - q.v0);
        _Vertices.push_back({{x, y}, color, {Mathf::Clamp01(u), Mathf::Clamp01(v)}});
    };
    if (sprite.fill == FillMethod::Radial360 && sprite.fillAmount < 1.0f) {
        AppendRadialFan(q, sprite);
        // The fan sets positions only. Colours and texture coordinates are filled in here, before
        // the turn below, because they are worked out from where a vertex lies in the unturned
        // quad.
        for (SDL_Vertex& v : _Vertices) {
            float u = q.u0 + (v.position.x - q.left) / (q.right - q.left) * (q.u1 - q.u0);
            float t = q.v0 + (v.position.y - q.top) / (q.bottom - q.top) * (q.v1 - q.v0);
            v.color = color;
            v.tex_coord = {Mathf::Clamp01(u), Mathf::Clamp01(t)};
        }
    } else {
        vertex(q.left, q.top);
        vertex(q.right, q.top);
        vertex(q.right, q.bottom);
        vertex(q.left, q.bottom);
        // Two triangles that share the diagonal from top left to bottom right.
        _Indices = {0, 1, 2, 0, 2, 3};
    }
    float a = NormalizedDegrees(rotation) * Mathf::Deg2Rad;
    float cosA = std::cos(a), sinA = std::sin(a);
    // The vertices are turned while the pivot is still at (0, 0) and moved to the placement
    // afterwards; the other way round they would swing about the output's corner.
    for (SDL_Vertex& v : _Vertices) {
        SDL_FPoint t = Turn(v.position, cosA, sinA);
        v.position = {p.x + t.x, p.y + t.y};
    }
    SubmitGeometry(texture);
}

void SdlFramePainter::AppendRadialFan(const Quad& q, const SpriteDraw& sprite) {
    float hw = (q.right - q.left) * 0.5f;
    float hh = (q.bottom - q.top) * 0.5f;
    SDL_FPoint c{q.left + hw, q.top + hh};
    SDL_FPoint start = RadialStart(sprite.fillOrigin);
    bool cw = sprite.fillClockwise;
    float sweep = Mathf::Clamp01(sprite.fillAmount) * 2.0f * Mathf::PI;

    // The fan's rim follows the rectangle: its ends, and the corners between them.
    float angles[6];
    // Six places are enough: the start, at most four corners and the end.
    int count = 0;
    angles[count++] = 0.0f;
    const SDL_FPoint corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (const SDL_FPoint& corner : corners) {
        float a = SweepAngle(start, corner, cw);
        // A corner at angle 0 or at the end of the sweep would repeat a rim point. On a square
        // filled 0.25 clockwise from the top, only the top right corner at π/4 lies between 0 and
        // π/2.
        if (a > 0.0f && a < sweep) {
            angles[count++] = a;
        }
    }
    angles[count++] = sweep;
    // The corners come in a fixed order, not in sweep order. The rim has to be sorted, or the
    // fan's triangles would cross each other.
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && angles[j - 1] > angles[j]; --j) {
            std::swap(angles[j - 1], angles[j]);
        }
    }

    _Vertices.push_back({c, {}, {}});
    for (int i = 0; i < count; ++i) {
        SDL_FPoint d = SweepDirection(start, angles[i], cw);
        // Dividing by the larger ratio stretches the direction until it meets the nearer side.
        // With hw 50, hh 20 and direction (0.6, 0.8), reach is 0.04 and the point is (15, 20), on
        // the bottom edge.
        float reach =
            std::max(std::fabs(d.x) / std::max(hw, 1e-4f), std::fabs(d.y) / std::max(hh, 1e-4f));
        _Vertices.push_back({{c.x + d.x / reach, c.y + d.y / reach}, {}, {}});
        if (i > 0) {
            // Vertex 0 is the centre, so rim point i is vertex i + 1 and each triangle joins the
            // centre with two neighbouring rim points. These numbers hold only if _Vertices was
            // empty on entry.
            _Indices.insert(_Indices.end(), {0, i, i + 1});
        }
    }
}

void SdlFramePainter::SubmitGeometry(SDL_Texture* texture) {
    if (_Indices.empty()) {
        return;
    }
    if (texture) {
        // Vertex colours tint the geometry; the texture's own tint must not apply twice.
        Modulate(texture, Color::White());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        // Geometry without a texture takes its blending from the renderer's draw blend mode, which
        // earlier fills may have turned off.
        SDL_SetRenderDrawBlendMode(_Renderer, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(_Renderer, texture, _Vertices.data(), static_cast<int>(_Vertices.size()),
                       _Indices.data(), static_cast<int>(_Indices.size()));
}

// ---------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------

void SdlFramePainter::DrawText(const TextDraw& t) {
    Placement p;
    if (t.text.empty() || t.color.a <= 0.0f || !Place(t.space, t.position, p)) {
        return;
    }
    if (!UseClip(t.space == DrawSpace::Screen && t.clip, t.clipRect)) {
        return;
    }
    // World text is laid out at worldPixelsPerUnit. With 100 of those and 50 output pixels per
    // unit at its depth, the font is scaled by 0.5.
    float fontScale = t.space == DrawSpace::Screen
                          ? _Canvas.scale
                          : p.pixelsPerUnit / std::max(t.worldPixelsPerUnit, 1e-3f);
    auto boxSide = [&](float side) {
        // Zero stands for no box on that side, so a tiny but real box is kept at one pixel at
        // least and cannot turn into none.
        return side > 0.0f ? std::clamp(RoundPixels(side * p.pixelsPerUnit), 1, kMaxTextBox) : 0;
    };
    int boxW = boxSide(t.boxSize.x);
    int boxH = boxSide(t.boxSize.y);
    TextTexture tex = _Texts.Get(t, fontScale, boxW, boxH);
    if (!tex) {
        return;
    }
    // A box is centred on the position; a text without a box hangs from it by its anchor.
    int col = static_cast<int>(t.anchor) % 3;
    // Anchors are numbered row by row, three to a row: 5 is column 2, row 1, which puts the middle
    // of the text's right edge on the position.
    int row = static_cast<int>(t.anchor) / 3;
    float fx = boxW > 0 ? 0.5f : col * 0.5f;
    float fy = boxH > 0 ? 0.5f : row * 0.5f;
    // Only the inked part of the box is copied: most of a label's box is empty.
    int left = RoundPixels(p.x - fx * tex.width);
    int top = RoundPixels(p.y - fy * tex.height);
    SDL_Rect dst{left + tex.ink.x, top + tex.ink.y, tex.ink.w, tex.ink.h};
    Modulate(tex.texture, t.color);
    if (IsRotated(t.rotationDegrees)) {
        // The pivot is measured from the copied rectangle, which begins at the ink and not at the
        // box. For a centred text 200 wide with ink from x 60, it is 100 - 60 = 40.
        SDL_Point pivot{RoundPixels(fx * tex.width) - tex.ink.x,
                        RoundPixels(fy * tex.height) - tex.ink.y};
        SDL_RenderCopyEx(_Renderer, tex.texture, &tex.ink, &dst, -t.rotationDegrees, &pivot,
                         SDL_FLIP_NONE);
        return;
    }
    SDL_RenderCopy(_Renderer, tex.texture, &tex.ink, &dst);
}

// ---------------------------------------------------------------------------
// Particles and ribbons
// ---------------------------------------------------------------------------

void SdlFramePainter::DrawParticles(const ParticleBatchDraw& batch) {
    // Particles have no clip of their own. The call takes back a clip that an earlier item may
    // have left.
    if (batch.particles.empty() || !UseClip(false, {})) {
        return;
    }
    _Vertices.clear();
    _Indices.clear();
    float largest = 0.0f;
    for (const ParticleDraw& particle : batch.particles) {
        Placement p;
        if (particle.color.a <= 0.0f || !Place(batch.space, particle.position, p)) {
            continue;
        }
        float half = std::fabs(particle.size) * p.pixelsPerUnit * 0.5f;
        // A particle less than half a pixel wide is left out.
        if (half < 0.25f) {
            continue;
        }
        largest = std::max(largest, half * 2.0f);
        SDL_Color color = ToSdl(particle.color);
        float a = particle.rotationDegrees * Mathf::Deg2Rad;
        float cosA = std::cos(a), sinA = std::sin(a);
        // Corner indices count from the particle's own first vertex. Skipped particles add no
        // vertices, so this cannot be worked out from the loop position.
        int base = static_cast<int>(_Vertices.size());
        const SDL_FPoint corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        const SDL_FPoint uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            SDL_FPoint t = Turn(corners[k], cosA, sinA);
            _Vertices.push_back({{p.x + t.x, p.y + t.y}, color, uvs[k]});
        }
        _Indices.insert(_Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (_Indices.empty()) {
        return;
    }
    SDL_Texture* texture = nullptr;
    if (!batch.texture.empty()) {
        // One picture serves the whole batch; a power-of-two size keeps it from being
        // rebuilt as the particles grow and shrink.
        int side = 8;
        // A largest particle of 50 pixels asks for a picture of 64; from 256 up the picture stays
        // at 256 and is stretched.
        while (side < largest && side < 256) {
            side *= 2;
        }
        texture = _Pictures.Get(batch.texture, side, side).texture;
    }
    SubmitGeometry(texture);
}

void SdlFramePainter::DrawRibbon(const RibbonDraw& ribbon) {
    if (ribbon.points.size() < 2 || !UseClip(false, {})) {
        return;
    }
    std::vector<RibbonVertex>& placed = _Ribbon;
    placed.clear();
    for (const RibbonPoint& point : ribbon.points) {
        Placement p;
        // A hidden point still gets an entry, so that point i always owns vertices 2i and 2i + 1.
        // The segments that touch it are left out further down.
        bool visible = Place(ribbon.space, point.position, p);
        placed.push_back({{p.x, p.y},
                          std::fabs(point.width) * p.pixelsPerUnit * 0.5f,
                          ToSdl(point.color),
                          visible});
    }
    _Vertices.clear();
    _Indices.clear();
    std::size_t n = placed.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SDL_FPoint& prev = placed[i > 0 ? i - 1 : i].at;
        const SDL_FPoint& next = placed[i + 1 < n ? i + 1 : i].at;
        float tx = next.x - prev.x, ty = next.y - prev.y;
        float len = std::sqrt(tx * tx + ty * ty);
        // The normal is the direction between the neighbours turned by a quarter. Where the
        // neighbours coincide it is zero, and both edges fall on the point itself instead of
        // dividing by zero.
        float nx = len > 1e-4f ? -ty / len : 0.0f;
        float ny = len > 1e-4f ? tx / len : 0.0f;
        const RibbonVertex& pt = placed[i];
        // The texture is spread by point number and not by length: five points get 0, 0.25, 0.5,
        // 0.75 and 1. The check for two points keeps n - 1 above zero.
        float u = static_cast<float>(i) / static_cast<float>(n - 1);
        _Vertices.push_back(
            {{pt.at.x + nx * pt.halfWidth, pt.at.y + ny * pt.halfWidth}, pt.color, {u, 0}});
        _Vertices.push_back(
            {{pt.at.x - nx * pt.halfWidth, pt.at.y - ny * pt.halfWidth}, pt.color, {u, 1}});
        if (i > 0 && placed[i - 1].visible && pt.visible) {
            // b and b + 1 are the two edges at the previous point, b + 2 and b + 3 those at this
            // one; together they make the segment's two triangles.
            int b = static_cast<int>(2 * (i - 1));
            _Indices.insert(_Indices.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
    }
    SDL_Texture* texture = nullptr;
    if (!ribbon.texture.empty()) {
        texture = _Pictures.GetNatural(ribbon.texture).texture;
    }
    SubmitGeometry(texture);
}

// ---------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------

float SdlFramePainter::DepthOf(const DrawList& list, const SortKey& key) const {
    Vec3 at;
    switch (key.kind) {
        case DrawKind::Sprite:
            at = list.sprites[key.index].position;
            break;
        case DrawKind::Text:
            at = list.texts[key.index].position;
            break;
        // A batch is sorted as a whole by the mean position of its particles. An empty batch never
        // reaches the division.
        case DrawKind::Particles: {
            const auto& particles = list.particles[key.index].particles;
            for (const ParticleDraw& p : particles) {
                at += p.position / static_cast<float>(particles.size());
            }
            break;
        }
        case DrawKind::Ribbon: {
            const auto& points = list.ribbons[key.index].points;
            for (const RibbonPoint& p : points) {
                at += p.position / static_cast<float>(points.size());
            }
            break;
        }
    }
    return _View->ToView(at).z;
}

void SdlFramePainter::DrawWorldAmongMeshes(const DrawList& list) {
    _Meshes.Build(list, *_View, _Canvas);
    // World items take their place among the mesh triangles by their depth, far to near;
    // items at one depth keep their order by sortingOrder and submission.
    _Depths.clear();
    for (std::size_t i = 0; i < _WorldKeys.size(); ++i) {
        // The index travels with the depth so that the key can be found again after the sort.
        _Depths.push_back({DepthOf(list, _WorldKeys[i]), i});
    }
    std::stable_sort(_Depths.begin(), _Depths.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<SortKey> byDepth;
    byDepth.reserve(_Depths.size());
    for (const auto& [depth, i] : _Depths) {
        byDepth.push_back(_WorldKeys[i]);
    }
    // _Keys begins with just as many world keys, so this replaces them alone and leaves the screen
    // items behind them. DrawItems(list, k, k + 1) below then draws the k-th item from the back.
    std::copy(byDepth.begin(), byDepth.end(), _Keys.begin());

    std::size_t polygon = 0;
    std::size_t drawn = 0;  // indices handed to SDL so far
    const std::size_t polygons = _Meshes.polygonCount();
    // The polygon position only moves forward, so it relies on polygons listed by order and then
    // far to near. For an item at depth 10, a polygon of order -1 and one of order 0 at depth 12
    // are drawn first, while one at depth 8 waits. At equal depth the item goes first.
    for (std::size_t k = 0; k < _Depths.size(); ++k) {
        float depth = _Depths[k].first;
        // Meshes below the world layer (ground) go first whatever their depth; those above
        // it wait for the end.
        while (polygon < polygons &&
               (_Meshes.PolygonOrder(polygon) < 0 ||
                (_Meshes.PolygonOrder(polygon) == 0 && _Meshes.PolygonDepth(polygon) > depth))) {
            ++polygon;
        }
        // Sends everything passed since the last call as one piece. If no polygon was passed, the
        // range is empty and DrawMeshIndices returns at once.
        if (polygon > 0) {
            DrawMeshIndices(drawn, _Meshes.IndexEnd(polygon - 1));
            drawn = _Meshes.IndexEnd(polygon - 1);
        }
        DrawItems(list, k, k + 1);
    }
    // What remains lies in front of the last item or above the world layer. Without world items
    // this single call draws all the meshes.
    DrawMeshIndices(drawn, _Meshes.indices().size());
}

void SdlFramePainter::DrawMeshIndices(std::size_t first, std::size_t end) {
    if (end <= first) {
        return;
    }
    if (!SDL_RectEquals(&_Bounds, &_Clip)) {
        _Clip = _Bounds;
        SDL_RenderSetClipRect(_Renderer, &_Clip);
    }
    // Set on each call, because the items drawn between two pieces of mesh change the renderer's
    // blend mode.
    SDL_SetRenderDrawBlendMode(_Renderer,
                               _Meshes.opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The whole vertex list goes along each time, as the indices count from its start; only the
    // range of indices differs between calls.
    SDL_RenderGeometry(_Renderer, nullptr, _Meshes.vertices().data(),
                       static_cast<int>(_Meshes.vertices().size()),
                       _Meshes.indices().data() + first, static_cast<int>(end - first));
}
