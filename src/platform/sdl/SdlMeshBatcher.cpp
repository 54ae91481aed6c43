#include "platform/sdl/SdlMeshBatcher.h"

#include <algorithm>

namespace {
// A little beyond the screen edge, so triangles are only cut where they would otherwise
// reach absurd coordinates, and the cut edges stay off screen.
constexpr float kGuardBand = 1.2f;

SDL_Color Shade(const MeshDraw& mesh, const LightDraw& light, const Vec3& normal) {
    Color base = mesh.color;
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
}  // namespace

void SdlMeshBatcher::Build(const DrawList& list, const ViewProjection& view,
                           const CanvasMapping& canvas) {
    _Points.clear();
    _Polygons.clear();
    _Vertices.clear();
    _Indices.clear();
    _Opaque = true;
    for (const MeshDraw& mesh : list.meshes) {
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

    for (std::uint32_t index : _Order) {
        const Polygon& p = _Polygons[index];
        int base = static_cast<int>(_Vertices.size());
        for (std::uint32_t k = 0; k < p.count; ++k) {
            _Vertices.push_back({_Points[p.first + k], p.color, {0.0f, 0.0f}});
        }
        for (std::uint32_t k = 1; k + 1 < p.count; ++k) {
            _Indices.insert(_Indices.end(),
                            {base, base + static_cast<int>(k), base + static_cast<int>(k) + 1});
        }
    }
}

void SdlMeshBatcher::AddMesh(const MeshDraw& draw, const LightDraw& light,
                             const ViewProjection& view, const CanvasMapping& canvas) {
    if (!draw.mesh) {
        return;
    }
    const Mesh& mesh = *draw.mesh;
    Quat rotation = draw.rotation.Normalized();
    _World.resize(mesh.vertices.size());
    _View.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        _World[i] = draw.position + rotation * Vec3::Scale(draw.scale, mesh.vertices[i]);
        _View[i] = view.ToView(_World[i]);
    }

    const CameraDraw& camera = view.camera();
    Vec3 towardsCamera = -view.forward();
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
        // A negative scale turns the mesh inside out; its back faces are then the visible ones.
        float handedness = draw.scale.x * draw.scale.y * draw.scale.z < 0.0f ? -1.0f : 1.0f;
        normal = normal * handedness;
        Vec3 toEye = camera.orthographic ? towardsCamera : camera.position - a;
        if (Vec3::Dot(normal, toEye) <= 0.0f) {
            continue;
        }

        _Clip.assign({_View[ia], _View[ib], _View[ic]});
        Clip(view);
        if (_Clip.size() < 3) {
            continue;
        }
        Polygon p;
        p.sortingOrder = draw.sortingOrder;
        p.depth = (_View[ia].z + _View[ib].z + _View[ic].z) / 3.0f;
        p.first = static_cast<std::uint32_t>(_Points.size());
        p.count = static_cast<std::uint32_t>(_Clip.size());
        p.color = Shade(draw, light, normal);
        _Opaque = _Opaque && p.color.a == 255;
        for (const Vec3& v : _Clip) {
            Vec3 ndc = view.ViewToNdc(v);
            _Points.push_back(canvas.ToOutput((ndc.x + 1.0f) * 0.5f * ReferenceScreen::Width,
                                              (1.0f - ndc.y) * 0.5f * ReferenceScreen::Height));
        }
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
