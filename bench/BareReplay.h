// BareReplay: the yardstick of the frame benchmarks. One frame's draw list is turned once
// into plain SDL copies and geometry (pictures uploaded as they were painted, no cache, no
// steady layer), then drawn the way a bare SDL program would draw it every frame. A scene's
// frame is measured against this replay of its own list.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/DrawList.h"
#include "base/PixelCanvas.h"
#include "base/TextureLibrary.h"
#include "base/ViewProjection.h"
#include "platform/sdl/CanvasMapping.h"
#include "platform/sdl/SdlMeshBatcher.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRasterizer.h"

namespace bench {

// ---- The bare replay -------------------------------------------------------------------

// Everything the bare replay needs, made once from one frame's list.
struct BareFrame {
    // Copy draws a texture, Fill paints dst with the tint alone, and Geometry draws vertices as a
    // plain triangle list whose texture may be null.
    enum class Kind { Copy, Fill, Geometry };
    struct Item {
        Kind kind = Kind::Copy;
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};  // empty: the whole texture
        SDL_Rect dst{};
        // Multiplies the texture of a Copy and is the whole colour of a Fill; Geometry carries its
        // colours in the vertices.
        Color tint;
        double angle = 0.0;  // clockwise, as SDL turns
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        bool clip = false;
        // In output pixels, and set only when clip is true.
        SDL_Rect clipRect{};
        std::vector<SDL_Vertex> vertices;  // geometry: particles and ribbons
        // Sort key within a layer. Build uses both keys to order the items, and DrawBare then
        // relies on that order alone.
        int sortingOrder = 0;
        int layer = 0;  // 0 world, 1 screen
    };
    // Keeps alive the textures that items point to with raw pointers, so it must last as long as
    // they do.
    std::vector<SdlTexturePtr> owned;
    std::vector<Item> items;
    // All meshes of the list in one indexed, untextured batch, drawn before any item.
    std::vector<SDL_Vertex> meshVertices;
    std::vector<int> meshIndices;
    Color background;
};

// Makes a static texture of the canvas's own size. SDL copies the pixels during the update, so the
// local buffer may go when this returns.
inline SdlTexturePtr Upload(SDL_Renderer* r, const PixelCanvas& canvas) {
    std::vector<std::uint32_t> px = canvas.ToArgb();
    SdlTexturePtr t(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      canvas.width(), canvas.height()));
    // The pitch is in bytes, four to an ARGB8888 pixel: a picture 100 pixels wide has rows of 400
    // bytes.
    SDL_UpdateTexture(t.get(), nullptr, px.data(), canvas.width() * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
}

// The corner goes through the full mapping, the size is only scaled, and each is rounded by
// itself. At a scale of 0.6 a width of 101 becomes 60.6, so 61 pixels.
inline SDL_Rect ToSdlRect(const Rect& r, const CanvasMapping& canvas) {
    SDL_FPoint at = canvas.ToOutput(r.x, r.y);
    return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)),
            static_cast<int>(std::lround(r.width * canvas.scale)),
            static_cast<int>(std::lround(r.height * canvas.scale))};
}

inline SDL_Color ToSdlColor(const Color& c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

// Turns one list into one BareFrame. Build moves the collected frame out, so a builder serves for
// a single call, and it needs the same list the constructor took its camera from.
class BareBuilder {
public:
    BareBuilder(SDL_Renderer* r, const TextureLibrary& lib, FontLibrary& fonts,
                const DrawList& list)
        : _R(r),
          _Lib(lib),
          _Rasterizer(fonts),
          _View(list.camera),
          _Canvas(CanvasMapping::Fit(kReferenceWidth, kReferenceHeight)) {
        int w = 0;
        int h = 0;
        // The mapping follows the renderer's real output, so the finished frame fits only a target
        // of this size; the reference fit above merely gives the member a first value.
        SDL_GetRendererOutputSize(r, &w, &h);
        _Canvas = CanvasMapping::Fit(w, h);
    }

    // Batches the meshes, adds the draws named in the list's order, then those it does not name,
    // and sorts the result into drawing order.
    BareFrame Build(const DrawList& list) {
        _Frame.background = list.camera.background;
        SdlMeshBatcher meshes;
        meshes.Build(list, _View, _Canvas);
        _Frame.meshVertices = meshes.vertices();
        _Frame.meshIndices = meshes.indices();
        // One flag per draw, set once it is added, so the loops below pick up only what the order
        // left out. With three sprites and an order naming 2 and 0, the sprite loop adds just 1.
        std::vector<bool> sprites(list.sprites.size()), texts(list.texts.size()),
            particles(list.particles.size()), ribbons(list.ribbons.size());
        for (const DrawItemRef& ref : list.order) {
            AddRef(list, ref, sprites, texts, particles, ribbons);
        }
        // Items pushed straight into the vectors, in the list's order for them.
        for (std::uint32_t i = 0; i < sprites.size(); ++i) {
            AddRef(list, {DrawKind::Sprite, i}, sprites, texts, particles, ribbons);
        }
        for (std::uint32_t i = 0; i < particles.size(); ++i) {
            AddRef(list, {DrawKind::Particles, i}, sprites, texts, particles, ribbons);
        }
        for (std::uint32_t i = 0; i < ribbons.size(); ++i) {
            AddRef(list, {DrawKind::Ribbon, i}, sprites, texts, particles, ribbons);
        }
        // Texts go last, so among draws the order does not name, a text lies above the others of
        // equal layer and sorting order.
        for (std::uint32_t i = 0; i < texts.size(); ++i) {
            AddRef(list, {DrawKind::Text, i}, sprites, texts, particles, ribbons);
        }
        // The sort must be stable: items with equal keys keep the order they were added in. The
        // layer outweighs the sorting order, so a world item of order 50 is still drawn before a
        // screen item of order 0.
        std::stable_sort(_Frame.items.begin(), _Frame.items.end(),
                         [](const BareFrame::Item& a, const BareFrame::Item& b) {
                             if (a.layer != b.layer) {
                                 return a.layer < b.layer;
                             }
                             return a.sortingOrder < b.sortingOrder;
                         });
        // A member is not moved implicitly on return; without the move this would ask for a copy
        // of the frame and its textures.
        return std::move(_Frame);
    }

private:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    // Sends one reference to the method for its kind, at most once per draw. A kind without a case
    // here adds nothing.
    void AddRef(const DrawList& list, DrawItemRef ref, std::vector<bool>& sprites,
                std::vector<bool>& texts, std::vector<bool>& particles,
                std::vector<bool>& ribbons) {
        // Refuses an index past the end as well as a draw already taken, which keeps the list
        // accesses below in range.
        auto take = [](std::vector<bool>& done, std::uint32_t i) {
            if (i >= done.size() || done[i]) {
                return false;
            }
            done[i] = true;
            return true;
        };
        switch (ref.kind) {
            case DrawKind::Sprite:
                if (take(sprites, ref.index)) {
                    AddSprite(list.sprites[ref.index]);
                }
                break;
            case DrawKind::Text:
                if (take(texts, ref.index)) {
                    AddText(list.texts[ref.index]);
                }
                break;
            case DrawKind::Particles:
                if (take(particles, ref.index)) {
                    AddParticles(list.particles[ref.index]);
                }
                break;
            case DrawKind::Ribbon:
                if (take(ribbons, ref.index)) {
                    AddRibbon(list.ribbons[ref.index]);
                }
                break;
        }
    }

    // Centre on the output and pixels per unit of an item in its space.
    void Place(DrawSpace space, const Vec3& position, SDL_FPoint& centre, float& ppu) const {
        // Screen items are already in canvas coordinates, so one unit is simply the canvas scale
        // in output pixels.
        if (space == DrawSpace::Screen) {
            centre = _Canvas.ToOutput(position.x, position.y);
            ppu = _Canvas.scale;
            return;
        }
        // World items are projected first, and the projected depth decides their size. At 100
        // pixels per unit and a canvas scale of 0.6, one unit covers 60 output pixels.
        Vec3 at = _View.WorldToScreen(position);
        centre = _Canvas.ToOutput(at.x, at.y);
        ppu = _View.PixelsPerUnit(at.z) * _Canvas.scale;
    }

    // Paints and uploads a picture at the given size. Null means there is no picture to show:
    // AddSprite then falls back to a Fill, and geometry is drawn in its vertex colours.
    SDL_Texture* Picture(const std::string& name, int w, int h) {
        if (name.empty() || w <= 0 || h <= 0) {
            return nullptr;
        }
        _Frame.owned.push_back(Upload(_R, _Lib.Paint(name, w, h)));
        // The pointer is to the texture itself, not to the vector's element, so it stays valid
        // when the vector grows.
        return _Frame.owned.back().get();
    }

    // Fills in what all items share. Clipping is honoured in screen space only; a world item drops
    // its clip request here.
    BareFrame::Item Start(DrawSpace space, int sortingOrder, bool clip, const Rect& clipRect) {
        BareFrame::Item item;
        item.layer = space == DrawSpace::Screen ? 1 : 0;
        item.sortingOrder = sortingOrder;
        item.clip = clip && space == DrawSpace::Screen;
        if (item.clip) {
            item.clipRect = ToSdlRect(clipRect, _Canvas);
        }
        return item;
    }

    void AddSprite(const SpriteDraw& s) {
        SDL_FPoint centre{};
        float ppu = 1.0f;
        Place(s.space, s.position, centre, ppu);
        int w = static_cast<int>(std::lround(s.size.x * ppu));
        int h = static_cast<int>(std::lround(s.size.y * ppu));
        // A side under half a pixel rounds to 0, and such a sprite is left out before any picture
        // is painted.
        if (w <= 0 || h <= 0) {
            return;
        }
        // The pivot's offset from the centre, in output pixels (y down).
        float dx = (0.5f - s.pivot.x) * w;
        // Screen pivots count downwards and world pivots upwards, hence the opposite signs. With h
        // = 100 and pivot.y = 0, the centre lies 50 pixels below the position on screen but 50
        // above it in the world.
        float dy = s.space == DrawSpace::Screen ? (0.5f - s.pivot.y) * h : (s.pivot.y - 0.5f) * h;
        BareFrame::Item item = Start(s.space, s.sortingOrder, s.clip, s.clipRect);
        item.tint = s.tint;
        item.dst = {static_cast<int>(std::lround(centre.x + dx - w * 0.5f)),
                    static_cast<int>(std::lround(centre.y + dy - h * 0.5f)), w, h};
        // Painted at the full size before CutFill narrows dst, so one picture pixel matches one
        // output pixel and the strip can be cut in the same units.
        item.texture = Picture(s.texture, w, h);
        item.kind = item.texture ? BareFrame::Kind::Copy : BareFrame::Kind::Fill;
        // The draw's rotation counts the opposite way to SDL's clockwise angle.
        item.angle = -s.rotationDegrees;
        item.flip = s.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
        // Needs the full dst, because the strip is measured from it.
        CutFill(s, item);
        _Frame.items.push_back(std::move(item));
    }

    // A linear fill shows a strip of the picture: the cheapest copy is that strip only.
    static void CutFill(const SpriteDraw& s, BareFrame::Item& item) {
        float amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
        if (s.fill == FillMethod::Horizontal) {
            int shown = static_cast<int>(std::lround(item.dst.w * amount));
            // Origin 0 keeps the left end, any other the right. With a width of 200 and an amount
            // of 0.25, shown is 50; from the right, src.x is 150 and dst moves right by 150, so
            // the strip stays in its place.
            item.src = {s.fillOrigin == 0 ? 0 : item.dst.w - shown, 0, shown, item.dst.h};
            item.dst.x += item.src.x;
            item.dst.w = shown;
        } else if (s.fill == FillMethod::Vertical) {
            int shown = static_cast<int>(std::lround(item.dst.h * amount));
            // Here origin 0 is the bottom: with a height of 100 and an amount of 0.3, the strip is
            // 30 high, starts at row 70, and the lower edge does not move.
            item.src = {0, s.fillOrigin == 0 ? item.dst.h - shown : 0, item.dst.w, shown};
            item.dst.y += item.src.y;
            item.dst.h = shown;
        }
    }

    // Rasterizes the text at its own layout size, then scales the inked part to the output, so
    // line breaks do not depend on the output's size.
    void AddText(const TextDraw& t) {
        SDL_FPoint centre{};
        float ppu = 1.0f;
        Place(t.space, t.position, centre, ppu);
        // Raster pixels per unit of the box: a screen box is already in pixels, while a world box
        // 2.5 units wide at 100 pixels per unit is laid out in 250.
        float textScale = t.space == DrawSpace::Screen ? 1.0f : t.worldPixelsPerUnit;
        TextStyle style;
        style.font = t.font;
        style.size = t.fontSize;
        style.bestFit = t.bestFit;
        style.minSize = t.minSize;
        style.maxSize = t.maxSize;
        style.wrap = t.wrap;
        style.bold = t.bold;
        style.lineSpacing = t.lineSpacing;
        RasterizedText raster =
            _Rasterizer.Rasterize(t.text, style, static_cast<int>(t.boxSize.x * textScale),
                                  static_cast<int>(t.boxSize.y * textScale));
        if (!raster.surface) {
            return;
        }
        // Only the inked part is copied. Blank text has none and leaves before a texture is made
        // for it.
        const TextRect& ink = raster.metrics.inkRect;
        if (ink.w <= 0 || ink.h <= 0) {
            return;
        }
        _Frame.owned.emplace_back(SDL_CreateTextureFromSurface(_R, raster.surface.get()));
        BareFrame::Item item = Start(t.space, t.sortingOrder, t.clip, t.clipRect);
        item.texture = _Frame.owned.back().get();
        item.tint = t.color;
        item.angle = -t.rotationDegrees;
        // Output pixels per raster pixel. A world text with ppu 60 and 100 raster pixels per unit
        // gets 0.6; a screen text gets the canvas scale.
        float k = ppu / textScale;
        item.src = {ink.x, ink.y, ink.w, ink.h};
        // The middle of the surface sits on the centre, and the ink is offset from there. On a
        // surface 250 wide with ink.x = 25 and k = 0.6, the left edge is (25 - 125) * 0.6, or 60
        // pixels left of the centre.
        item.dst = {
            static_cast<int>(std::lround(centre.x + (ink.x - raster.surface->w * 0.5f) * k)),
            static_cast<int>(std::lround(centre.y + (ink.y - raster.surface->h * 0.5f) * k)),
            static_cast<int>(std::lround(ink.w * k)), static_cast<int>(std::lround(ink.h * k))};
        _Frame.items.push_back(std::move(item));
    }

    // A whole batch becomes one item and so one SDL call, with six vertices per particle: 100
    // particles make 600.
    void AddParticles(const ParticleBatchDraw& batch) {
        BareFrame::Item item = Start(batch.space, batch.sortingOrder, false, {});
        item.kind = BareFrame::Kind::Geometry;
        item.texture = Picture(batch.texture, 32, 32);
        for (const ParticleDraw& p : batch.particles) {
            SDL_FPoint c{};
            float ppu = 1.0f;
            Place(batch.space, p.position, c, ppu);
            float half = p.size * ppu * 0.5f;
            SDL_Color color = ToSdlColor(p.color);
            // The corners run round the square from the top left, and the two triangles share the
            // diagonal from a to d.
            SDL_Vertex a{{c.x - half, c.y - half}, color, {0, 0}};
            SDL_Vertex b{{c.x + half, c.y - half}, color, {1, 0}};
            SDL_Vertex d{{c.x + half, c.y + half}, color, {1, 1}};
            SDL_Vertex e{{c.x - half, c.y + half}, color, {0, 1}};
            item.vertices.insert(item.vertices.end(), {a, b, d, a, d, e});
        }
        // An item without vertices would cost a draw call for nothing.
        if (!item.vertices.empty()) {
            _Frame.items.push_back(std::move(item));
        }
    }

    // Builds one quad per pair of neighbouring points, so four points give three quads and 18
    // vertices, and fewer than two points give no item.
    void AddRibbon(const RibbonDraw& ribbon) {
        BareFrame::Item item = Start(ribbon.space, ribbon.sortingOrder, false, {});
        item.kind = BareFrame::Kind::Geometry;
        item.texture = Picture(ribbon.texture, 32, 32);
        std::vector<SDL_FPoint> at(ribbon.points.size());
        std::vector<float> ppu(ribbon.points.size());
        for (std::size_t i = 0; i < ribbon.points.size(); ++i) {
            Place(ribbon.space, ribbon.points[i].position, at[i], ppu[i]);
        }
        for (std::size_t i = 1; i < at.size(); ++i) {
            float dx = at[i].x - at[i - 1].x;
            float dy = at[i].y - at[i - 1].y;
            // The lower bound avoids dividing by zero when two points coincide; the normal is then
            // zero and the quad has no area.
            float length = std::max(std::sqrt(dx * dx + dy * dy), 1e-3f);
            // The direction turned a quarter: for a step of (30, 40) the length is 50 and the
            // normal (-0.8, 0.6).
            float nx = -dy / length;
            float ny = dx / length;
            // One corner at point k, half the width to the side given by -1 or 1. Both ends of a
            // segment use that segment's normal, while width and colour come from the point
            // itself.
            auto edge = [&](std::size_t k, float side) {
                float half = ribbon.points[k].width * ppu[k] * 0.5f * side;
                return SDL_Vertex{{at[k].x + nx * half, at[k].y + ny * half},
                                  ToSdlColor(ribbon.points[k].color),
                                  {static_cast<float>(k) / at.size(), side > 0 ? 1.0f : 0.0f}};
            };
            SDL_Vertex a = edge(i - 1, -1), b = edge(i - 1, 1), c = edge(i, 1), d = edge(i, -1);
            item.vertices.insert(item.vertices.end(), {a, b, c, a, c, d});
        }
        if (!item.vertices.empty()) {
            _Frame.items.push_back(std::move(item));
        }
    }

    // The renderer and the library are borrowed and must outlive the builder.
    SDL_Renderer* _R;
    const TextureLibrary& _Lib;
    TextRasterizer _Rasterizer;
    ViewProjection _View;
    CanvasMapping _Canvas;
    BareFrame _Frame;
};

// Draws the prepared frame and can be repeated, since the frame is only read. Meshes come first
// and the sorted items go over them.
inline void DrawBare(SDL_Renderer* r, const BareFrame& f) {
    // SDL_RenderClear ignores the clip rectangle but geometry does not, so one left from earlier
    // drawing would cut the meshes.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, f.background.R8(), f.background.G8(), f.background.B8(), 255);
    SDL_RenderClear(r);
    // Untextured geometry takes the renderer's blend mode, so the meshes overwrite the background
    // instead of mixing with it.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    if (!f.meshIndices.empty()) {
        SDL_RenderGeometry(r, nullptr, f.meshVertices.data(),
                           static_cast<int>(f.meshVertices.size()), f.meshIndices.data(),
                           static_cast<int>(f.meshIndices.size()));
    }
    // For fills and untextured geometry; textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Remembers whether a clip is set, so it is lifted only when a clipped run ends: two clipped
    // items and then two unclipped ones cost two sets and one reset.
    bool clipped = false;
    for (const BareFrame::Item& it : f.items) {
        if (it.clip) {
            SDL_RenderSetClipRect(r, &it.clipRect);
            clipped = true;
        } else if (clipped) {
            SDL_RenderSetClipRect(r, nullptr);
            clipped = false;
        }
        switch (it.kind) {
            case BareFrame::Kind::Fill:
                SDL_SetRenderDrawColor(r, it.tint.R8(), it.tint.G8(), it.tint.B8(), it.tint.A8());
                SDL_RenderFillRect(r, &it.dst);
                break;
            case BareFrame::Kind::Geometry:
                // Without indices SDL takes the vertices three at a time, which is how the builder
                // lays them out.
                SDL_RenderGeometry(r, it.texture, it.vertices.data(),
                                   static_cast<int>(it.vertices.size()), nullptr, 0);
                break;
            case BareFrame::Kind::Copy: {
                // Colour and alpha modulation stay with the texture, so they are set before the
                // copy that depends on them.
                SDL_SetTextureColorMod(it.texture, it.tint.R8(), it.tint.G8(), it.tint.B8());
                SDL_SetTextureAlphaMod(it.texture, it.tint.A8());
                // A src of width 0 stands for the whole texture, which SDL expects as a null
                // pointer.
                const SDL_Rect* src = it.src.w > 0 ? &it.src : nullptr;
                // Only turned or flipped items take the Ex call; its null centre means turning
                // about the middle of dst.
                if (it.angle != 0.0 || it.flip != SDL_FLIP_NONE) {
                    SDL_RenderCopyEx(r, it.texture, src, &it.dst, it.angle, nullptr, it.flip);
                } else {
                    SDL_RenderCopy(r, it.texture, src, &it.dst);
                }
                break;
            }
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
    // SDL may queue draw calls. Flushing hands them to the backend here, so their cost falls
    // within the caller's timing.
    SDL_RenderFlush(r);
}

}  // namespace bench
