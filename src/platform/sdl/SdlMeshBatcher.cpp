#include "platform/sdl/SdlMeshBatcher.h"

#include <algorithm>
#include <cmath>

namespace {
// A little beyond the screen edge, so triangles are only cut where they would otherwise
// reach absurd coordinates, and the cut edges stay off screen.
constexpr float kGuardBand = 1.2f;
// Polygons with a smaller box are cheap whatever their shape.
constexpr float kBandMinBox = 4096.0f;  // output pixels²
// Cut when the box is more than this many times the polygon's own area.
constexpr float kBandWaste = 2.0f;

Color FaceColor(const MeshDraw& draw, std::size_t triangle) {
    const Mesh& mesh = *draw.mesh;
    if (!mesh.HasFaceColors()) {
        return draw.color;
    }
    const Color& face = mesh.faceColors[triangle];
    return {face.r * draw.color.r, face.g * draw.color.g, face.b * draw.color.b,
            face.a * draw.color.a};
}

SDL_Color Shade(const MeshDraw& mesh, Color base, const LightDraw& light, const Vec3& normal) {
    Color lit = base;
    if (mesh.lit) {
        float diffuse =
            std::max(0.0f, Vec3::Dot(normal, -light.direction.Normalized())) * light.intensity;
        lit = {base.r * (light.ambient.r + diffuse * light.color.r),
               base.g * (light.ambient.g + diffuse * light.color.g),
               base.b * (light.ambient.b + diffuse * light.color.b), base.a};
    }
    return {lit.R8(), lit.G8(), lit.B8(), lit.A8()};
}

SDL_FPoint Project(const ViewProjection& view, const CanvasMapping& canvas, const Vec3& v) {
    Vec3 ndc = view.ViewToNdc(v);
    return canvas.ToOutput((ndc.x + 1.0f) * 0.5f * ReferenceScreen::Width,
                           (1.0f - ndc.y) * 0.5f * ReferenceScreen::Height);
}

float SignedArea(const SDL_FPoint* p, std::size_t n) {
    float area = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const SDL_FPoint& a = p[i];
        const SDL_FPoint& b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Keeps the part of `in` on one side of the line y = limit.
void ClipY(const std::vector<SDL_FPoint>& in, std::vector<SDL_FPoint>& out, float limit,
           bool keepBelow) {
    out.clear();
    std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SDL_FPoint& cur = in[i];
        const SDL_FPoint& next = in[(i + 1) % n];
        float dc = keepBelow ? cur.y - limit : limit - cur.y;
        float dn = keepBelow ? next.y - limit : limit - next.y;
        if (dc >= 0.0f) {
            out.push_back(cur);
        }
        if ((dc >= 0.0f) != (dn >= 0.0f)) {
            float t = dc / (dc - dn);
            out.push_back({cur.x + (next.x - cur.x) * t, cur.y + (next.y - cur.y) * t});
        }
    }
}
}  // namespace

void SdlMeshBatcher::Build(const DrawList& list, const ViewProjection& view,
                           const CanvasMapping& canvas) {
    _Points.clear();
    _Polygons.clear();
    _Vertices.clear();
    _Indices.clear();
    _Sorted.clear();
    _Culled = 0;
    _Opaque = true;
    for (const MeshDraw& mesh : list.meshes) {
        if (!mesh.mesh) {
            continue;
        }
        if (!Visible(mesh, view)) {
            ++_Culled;
            continue;
        }
        AddMesh(mesh, list.light, view, canvas);
    }

    _Order.resize(_Polygons.size());
    for (std::uint32_t i = 0; i < _Order.size(); ++i) {
        _Order[i] = i;
    }
    std::stable_sort(_Order.begin(), _Order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Polygon& pa = _Polygons[a];
        const Polygon& pb = _Polygons[b];
        if (pa.sortingOrder != pb.sortingOrder) {
            return pa.sortingOrder < pb.sortingOrder;
        }
        return pa.depth > pb.depth;
    });

    _Sorted.reserve(_Order.size());
    for (std::uint32_t index : _Order) {
        const Polygon& p = _Polygons[index];
        Emit(p);
        _Sorted.push_back({p.sortingOrder, p.depth, _Indices.size()});
    }
}

bool SdlMeshBatcher::Visible(const MeshDraw& draw, const ViewProjection& view) const {
    const MeshBounds& b = draw.mesh->bounds;
    Vec3 centre = draw.position + draw.rotation.Normalized() * Vec3::Scale(draw.scale, b.center);
    Vec3 extents{std::fabs(draw.scale.x) * b.extents.x, std::fabs(draw.scale.y) * b.extents.y,
                 std::fabs(draw.scale.z) * b.extents.z};
    float radius = extents.Length();
    Vec3 v = view.ToView(centre);
    const CameraDraw& camera = view.camera();
    if (v.z + radius < camera.nearClip || v.z - radius > camera.farClip) {
        return false;
    }
    // Distance to each side face of the view volume; the faces meet at the eye in
    // perspective and stand upright in orthographic views.
    for (int plane = 2; plane < ViewProjection::ClipPlaneCount; ++plane) {
        float d = view.ClipDistance(plane, v, 1.0f);
        float slope = 0.0f;
        if (!camera.orthographic) {
            // ClipDistance grows by `slope` per unit of depth; scale it to a true distance.
            Vec3 ahead = v;
            ahead.z += 1.0f;
            slope = view.ClipDistance(plane, ahead, 1.0f) - d;
        }
        float unit = std::sqrt(1.0f + slope * slope);
        if (d / unit < -radius) {
            return false;
        }
    }
    return true;
}

void SdlMeshBatcher::AddMesh(const MeshDraw& draw, const LightDraw& light,
                             const ViewProjection& view, const CanvasMapping& canvas) {
    const Mesh& mesh = *draw.mesh;
    Quat rotation = draw.rotation.Normalized();
    _World.resize(mesh.vertices.size());
    _View.resize(mesh.vertices.size());
    _Inside.resize(mesh.vertices.size());
    _Screen.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        _World[i] = draw.position + rotation * Vec3::Scale(draw.scale, mesh.vertices[i]);
        _View[i] = view.ToView(_World[i]);
        _Inside[i] = true;
        for (int plane = 0; plane < ViewProjection::ClipPlaneCount; ++plane) {
            if (view.ClipDistance(plane, _View[i], kGuardBand) < 0.0f) {
                _Inside[i] = false;
                break;
            }
        }
        if (_Inside[i]) {
            _Screen[i] = Project(view, canvas, _View[i]);
        }
    }

    const CameraDraw& camera = view.camera();
    Vec3 towardsCamera = -view.forward();
    // A negative scale turns the mesh inside out; its back faces are then the visible ones.
    float handedness = draw.scale.x * draw.scale.y * draw.scale.z < 0.0f ? -1.0f : 1.0f;
    std::size_t n = mesh.vertices.size();
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        std::uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        if (ia >= n || ib >= n || ic >= n) {
            continue;
        }
        const Vec3& a = _World[ia];
        Vec3 normal = Mesh::FaceNormal(a, _World[ib], _World[ic]);
        if (normal.SqrLength() < 0.5f) {
            continue;  // no area
        }
        normal = normal * handedness;
        Vec3 toEye = camera.orthographic ? towardsCamera : camera.position - a;
        if (Vec3::Dot(normal, toEye) <= 0.0f) {
            continue;
        }

        Polygon p;
        p.sortingOrder = draw.sortingOrder;
        p.depth = (_View[ia].z + _View[ib].z + _View[ic].z) / 3.0f;
        p.first = static_cast<std::uint32_t>(_Points.size());
        if (_Inside[ia] && _Inside[ib] && _Inside[ic]) {
            // Most triangles lie wholly inside the view: their corners were projected once.
            _Points.insert(_Points.end(), {_Screen[ia], _Screen[ib], _Screen[ic]});
        } else {
            _Clip.assign({_View[ia], _View[ib], _View[ic]});
            Clip(view);
            if (_Clip.size() < 3) {
                continue;
            }
            for (const Vec3& v : _Clip) {
                _Points.push_back(Project(view, canvas, v));
            }
        }
        p.count = static_cast<std::uint32_t>(_Points.size()) - p.first;
        p.color = Shade(draw, FaceColor(draw, t / 3), light, normal);
        _Opaque = _Opaque && p.color.a == 255;
        _Polygons.push_back(p);
    }
}

void SdlMeshBatcher::Clip(const ViewProjection& view) {
    for (int plane = 0; plane < ViewProjection::ClipPlaneCount && _Clip.size() >= 3; ++plane) {
        _ClipScratch.clear();
        std::size_t count = _Clip.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Vec3& cur = _Clip[i];
            const Vec3& next = _Clip[(i + 1) % count];
            float dc = view.ClipDistance(plane, cur, kGuardBand);
            float dn = view.ClipDistance(plane, next, kGuardBand);
            if (dc >= 0.0f) {
                _ClipScratch.push_back(cur);
            }
            if ((dc >= 0.0f) != (dn >= 0.0f)) {
                float t = dc / (dc - dn);
                _ClipScratch.push_back(Vec3::LerpUnclamped(cur, next, t));
            }
        }
        _Clip.swap(_ClipScratch);
    }
}

void SdlMeshBatcher::Emit(const Polygon& p) {
    const SDL_FPoint* pts = &_Points[p.first];
    float left = pts[0].x, right = pts[0].x, top = pts[0].y, bottom = pts[0].y;
    for (std::uint32_t k = 1; k < p.count; ++k) {
        left = std::min(left, pts[k].x);
        right = std::max(right, pts[k].x);
        top = std::min(top, pts[k].y);
        bottom = std::max(bottom, pts[k].y);
    }
    float box = (right - left) * (bottom - top);
    float area = std::fabs(SignedArea(pts, p.count));
    bool wasteful = box > kBandMinBox && box > kBandWaste * area;
    if (_BandHeight <= 0.0f || !wasteful || bottom - top <= _BandHeight) {
        EmitFan(pts, p.count, p.color);
        return;
    }
    EmitBands(p, top, bottom);
}

void SdlMeshBatcher::EmitBands(const Polygon& p, float top, float bottom) {
    // Bands sit on a fixed grid, so the cuts of neighbouring polygons line up and no seam
    // shows between them.
    float first = std::floor(top / _BandHeight) * _BandHeight;
    for (float y = first; y < bottom; y += _BandHeight) {
        _Band.assign(_Points.begin() + p.first, _Points.begin() + p.first + p.count);
        ClipY(_Band, _BandScratch, y, true);
        ClipY(_BandScratch, _Band, y + _BandHeight, false);
        if (_Band.size() >= 3) {
            EmitFan(_Band.data(), _Band.size(), p.color);
        }
    }
}

void SdlMeshBatcher::EmitFan(const SDL_FPoint* points, std::size_t count, SDL_Color color) {
    int base = static_cast<int>(_Vertices.size());
    for (std::size_t k = 0; k < count; ++k) {
        _Vertices.push_back({points[k], color, {0.0f, 0.0f}});
    }
    for (std::size_t k = 1; k + 1 < count; ++k) {
        _Indices.insert(_Indices.end(),
                        {base, base + static_cast<int>(k), base + static_cast<int>(k) + 1});
    }
}
