// DrawList: everything one frame shows, built by the game's render components and the
// interface widgets, then submitted by a renderer backend (window or off-screen surface).
// Keeping the list apart from the backend lets a screenshot and a benchmark replay the
// same frame.
//
// Layers, back to front:
//   1. 3D meshes, seen through the camera, lit by the directional light, depth-sorted.
//   2. World sprites, texts, particles and ribbons, by sortingOrder, then submission order.
//   3. Screen items (interface widgets), by sortingOrder, then submission order.
//
// Submission order across the kinds of item is known for items added through Add();
// items pushed straight into the vectors come after them at the same sortingOrder, in the
// order sprites, particles, ribbons, texts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Math.h"

enum class DrawSpace { World, Screen };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct SpriteDraw {
    std::string texture;  // name in the texture library; empty draws a plain rectangle
    DrawSpace space = DrawSpace::World;
    Vec3 position;    // world units, or reference pixels on screen (y down)
    Vec2 size{1, 1};  // world units, or reference pixels
    // The point of the picture that sits on `position`, as fractions of its size along
    // the axes of its space: from the bottom left in the world (y up), from the top left
    // on screen (y down).
    Vec2 pivot{0.5f, 0.5f};
    float rotationDegrees = 0.0f;  // about the view axis, counter-clockwise in the world
    Color tint = Color::White();
    // Part of the picture shown, (0, 0) at its bottom left. Unrotated sprites repeat the
    // picture beyond [0, 1] (scrolling backgrounds); rotated ones clamp.
    Rect uv{0, 0, 1, 1};
    bool flipX = false;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 top, 1 right,
    // 2 bottom, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    int sortingOrder = 0;
    bool clip = false;  // screen items only: cut to clipRect (scroll lists)
    Rect clipRect;

    bool operator==(const SpriteDraw&) const = default;
};

struct TextDraw {
    std::string text;  // UTF-8
    DrawSpace space = DrawSpace::Screen;
    Vec3 position;  // centre of the box: world units or reference pixels
    // World units or reference pixels. A side of 0 takes the text's own extent; the text
    // then hangs from `position` by its anchor on that side (world labels).
    Vec2 boxSize{200, 60};
    float worldPixelsPerUnit = 100.0f;  // world texts: how many text pixels per world unit
    std::string font = "default";
    int fontSize = 36;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 36;
    bool wrap = true;
    bool bold = false;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    Color color = Color::White();
    float rotationDegrees = 0.0f;
    int sortingOrder = 0;
    bool clip = false;
    Rect clipRect;

    bool operator==(const TextDraw&) const = default;
};

// The box around a mesh's vertices, in its own local space.
struct MeshBounds {
    Vec3 center;
    Vec3 extents;  // half the size along each axis

    bool operator==(const MeshBounds&) const = default;
};

// A flat-shaded triangle mesh in its own local space.
struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise from outside
    // One colour per triangle (a whole car in one draw); tinted by the draw's colour. When
    // it does not hold a colour for every triangle, the draw's colour alone is used.
    std::vector<Color> faceColors;
    // Kept up to date by whoever builds the mesh (RecalculateBounds); the renderer skips
    // meshes whose bounds lie outside the view.
    MeshBounds bounds;
    // Outward unit normal of each triangle in the mesh's own space (zero for one without
    // area), made with the bounds: the renderer drops the faces turned away from the
    // camera before it moves their corners.
    std::vector<Vec3> faceNormals;
    // A flat mesh whose faces lie on one another (a ground and the marks on it): painted
    // in the order its faces were made, all at the depth of its centre.
    bool paintInOrder = false;
    // World units after which the pattern of its faces repeats along its x and z (0: it
    // has none). A material's texture offset slides the pattern by that many repeats.
    float patternRepeat = 0.0f;

    bool HasFaceColors() const { return faceColors.size() * 3 >= indices.size(); }
    bool HasFaceNormals() const { return faceNormals.size() * 3 >= indices.size(); }
    // The bounds and the face normals.
    void RecalculateBounds() {
        faceNormals.clear();
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
            bool valid = a < vertices.size() && b < vertices.size() && c < vertices.size();
            faceNormals.push_back(valid ? FaceNormal(vertices[a], vertices[b], vertices[c])
                                        : Vec3{});
        }
        if (vertices.empty()) {
            bounds = {};
            return;
        }
        Vec3 lo = vertices.front();
        Vec3 hi = lo;
        for (const Vec3& v : vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }

    // Outward unit normal of a triangle wound counter-clockwise as seen from outside
    // (x right, y up, z away from the viewer).
    static Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
        return Vec3::Cross(c - a, b - a).Normalized();
    }
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
    Color color = Color::White();
    bool lit = true;
    // Meshes of a lower order are drawn entirely before higher ones, so a road or ground
    // plane stays under the cars standing on it whatever the depth of its triangles.
    int sortingOrder = 0;
};

// One particle: a square facing the camera.
struct ParticleDraw {
    Vec3 position;      // world units, or reference pixels on screen
    float size = 0.1f;  // edge length, same units
    Color color = Color::White();
    float rotationDegrees = 0.0f;
};

// All live particles of one effect, drawn in one batch.
struct ParticleBatchDraw {
    std::string texture = "soft-dot";
    DrawSpace space = DrawSpace::World;
    std::vector<ParticleDraw> particles;
    int sortingOrder = 0;
};

struct RibbonPoint {
    Vec3 position;
    float width = 0.1f;  // world units, or reference pixels on screen
    Color color = Color::White();
};

// A band through its points that faces the camera (trails behind moving things).
struct RibbonDraw {
    std::string texture;  // empty draws plain colour
    DrawSpace space = DrawSpace::World;
    std::vector<RibbonPoint> points;  // oldest first
    int sortingOrder = 0;
};

enum class DrawKind : std::uint8_t { Sprite, Particles, Ribbon, Text };

struct DrawItemRef {
    DrawKind kind = DrawKind::Sprite;
    std::uint32_t index = 0;
};

struct CameraDraw {
    bool orthographic = true;
    float fieldOfView = 60.0f;      // vertical, degrees (perspective)
    float orthographicSize = 9.6f;  // half the view height in world units (orthographic)
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Vec3 position{0, 0, -10};
    Quat rotation;  // looks along its +Z
    Color background = Color::FromHex(0x1E2A38);

    bool operator==(const CameraDraw&) const = default;
};

struct LightDraw {
    Vec3 direction = Vec3(-0.4f, -1.0f, 0.6f).Normalized();  // the way the light travels
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambient = Color(0.35f, 0.35f, 0.4f);
};

struct DrawList {
    CameraDraw camera;
    LightDraw light;
    std::vector<MeshDraw> meshes;
    std::vector<SpriteDraw> sprites;
    std::vector<TextDraw> texts;
    std::vector<ParticleBatchDraw> particles;
    std::vector<RibbonDraw> ribbons;
    // Submission order of the items added through Add().
    std::vector<DrawItemRef> order;

    void Add(SpriteDraw sprite) { Append(sprites, std::move(sprite), DrawKind::Sprite); }
    void Add(TextDraw text) { Append(texts, std::move(text), DrawKind::Text); }
    void Add(ParticleBatchDraw batch) { Append(particles, std::move(batch), DrawKind::Particles); }
    void Add(RibbonDraw ribbon) { Append(ribbons, std::move(ribbon), DrawKind::Ribbon); }

    void Clear() {
        meshes.clear();
        sprites.clear();
        texts.clear();
        particles.clear();
        ribbons.clear();
        order.clear();
    }

private:
    template <class T>
    void Append(std::vector<T>& items, T item, DrawKind kind) {
        order.push_back({kind, static_cast<std::uint32_t>(items.size())});
        items.push_back(std::move(item));
    }
};
