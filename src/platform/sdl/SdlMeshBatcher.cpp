#include "platform/sdl/SdlMeshBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// A little beyond the screen edge, so triangles are only cut where they would otherwise
// reach absurd coordinates, and the cut edges stay off screen.
constexpr float kGuardBand = 1.2f;

Color FaceColor(const MeshDraw& draw, std::size_t triangle) {
    const Mesh& mesh = *draw.mesh;
    if (!mesh.HasFaceColors()) {
        return draw.color;
    }
    const Color& face = mesh.faceColors[triangle];
    return {face.r * draw.color.r, face.g * draw.color.g, face.b * draw.color.b,
            face.a * draw.color.a};
}

std::uint8_t Byte(float v) {
    v = !(v > 0.0f) ? 0.0f : (v >= 1.0f ? 1.0f : v);  // NaN counts as nothing
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

// `towardsLight` and `normal` in the same space (unit length).
SDL_Color Shade(const MeshDraw& mesh, Color base, const LightDraw& light, const Vec3& towardsLight,
                const Vec3& normal) {
    Color lit = base;
    if (mesh.lit) {
        float diffuse = std::max(0.0f, Vec3::Dot(normal, towardsLight)) * light.intensity;
        lit = {base.r * (light.ambient.r + diffuse * light.color.r),
               base.g * (light.ambient.g + diffuse * light.color.g),
               base.b * (light.ambient.b + diffuse * light.color.b), base.a};
    }
    return {Byte(lit.r), Byte(lit.g), Byte(lit.b), Byte(lit.a)};
}

SDL_FPoint Project(const ViewProjection& view, const CanvasMapping& canvas, const Vec3& v) {
    Vec3 ndc = view.ViewToNdc(v);
    return canvas.ToOutput((ndc.x + 1.0f) * 0.5f * ReferenceScreen::Width,
                           (1.0f - ndc.y) * 0.5f * ReferenceScreen::Height);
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
            // Worked out from the edge's upper end whichever way round the polygon runs
            // it, so two faces sharing the edge (and the bands on either side of the cut)
            // meet at exactly the same point and no crack opens between them.
            const SDL_FPoint& top = cur.y < next.y ? cur : next;
            const SDL_FPoint& low = cur.y < next.y ? next : cur;
            float t = (limit - top.y) / (low.y - top.y);
            out.push_back({top.x + (low.x - top.x) * t, limit});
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
    Prepare(list.light, view, canvas);
    for (const MeshDraw& mesh : list.meshes) {
        if (!mesh.mesh) {
            continue;
        }
        Reach reach = Visible(mesh, view);
        if (reach == Reach::Outside) {
            ++_Culled;
            continue;
        }
        AddMesh(mesh, list.light, view, canvas, reach == Reach::Inside);
    }
    Sort();
    _Sorted.reserve(_Order.size());
    for (std::uint64_t index : _Order) {
        const Polygon& p = _Polygons[index];
        Emit(p);
        _Sorted.push_back({p.sortingOrder, p.depth, _Indices.size()});
    }
}

void SdlMeshBatcher::Prepare(const LightDraw& light, const ViewProjection& view,
                             const CanvasMapping& canvas) {
    // The projection and the view volume's sides, as plain numbers for the inner loops.
    // Both come from ViewProjection itself, so they cannot drift from what it computes:
    // a side lies at `offset + slope × depth` (slope 0 when orthographic), and a point's
    // output position is `centre + scale × x / z` (or × x alone when orthographic).
    _Perspective = !view.camera().orthographic;
    _Near = view.camera().nearClip;
    _Far = view.camera().farClip;
    _HalfW0 = view.ClipDistance(3, {0, 0, 0}, kGuardBand);
    _HalfWSlope = view.ClipDistance(3, {0, 0, 1}, kGuardBand) - _HalfW0;
    _HalfH0 = view.ClipDistance(5, {0, 0, 0}, kGuardBand);
    _HalfHSlope = view.ClipDistance(5, {0, 0, 1}, kGuardBand) - _HalfH0;
    SDL_FPoint centre = Project(view, canvas, {0, 0, 1});
    SDL_FPoint corner = Project(view, canvas, {1, 1, 1});
    _CentreX = centre.x;
    _CentreY = centre.y;
    _ScaleX = corner.x - centre.x;
    _ScaleY = corner.y - centre.y;
    _TowardsLight = view.ToView(view.camera().position - light.direction.Normalized());
}

SdlMeshBatcher::Reach SdlMeshBatcher::Visible(const MeshDraw& draw,
                                              const ViewProjection& view) const {
    const MeshBounds& b = draw.mesh->bounds;
    Vec3 centre = draw.position + draw.rotation.Normalized() * Vec3::Scale(draw.scale, b.center);
    Vec3 extents{std::fabs(draw.scale.x) * b.extents.x, std::fabs(draw.scale.y) * b.extents.y,
                 std::fabs(draw.scale.z) * b.extents.z};
    float radius = extents.Length();
    Vec3 v = view.ToView(centre);
    const CameraDraw& camera = view.camera();
    if (v.z + radius < camera.nearClip || v.z - radius > camera.farClip) {
        return Reach::Outside;
    }
    bool inside = v.z - radius > camera.nearClip && v.z + radius < camera.farClip;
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
            return Reach::Outside;
        }
        // Wholly within the guard band too: no corner of it needs cutting.
        float guarded = view.ClipDistance(plane, v, kGuardBand);
        float guardedSlope = 0.0f;
        if (!camera.orthographic) {
            Vec3 ahead = v;
            ahead.z += 1.0f;
            guardedSlope = view.ClipDistance(plane, ahead, kGuardBand) - guarded;
        }
        inside = inside && guarded / std::sqrt(1.0f + guardedSlope * guardedSlope) > radius;
    }
    return inside ? Reach::Inside : Reach::Crossing;
}

std::uint8_t SdlMeshBatcher::Outside(const Vec3& v) const {
    float halfW = _HalfW0 + _HalfWSlope * v.z;
    float halfH = _HalfH0 + _HalfHSlope * v.z;
    return static_cast<std::uint8_t>((v.z < _Near ? 1 : 0) | (v.z > _Far ? 2 : 0) |
                                     (v.x < -halfW ? 4 : 0) | (v.x > halfW ? 8 : 0) |
                                     (v.y < -halfH ? 16 : 0) | (v.y > halfH ? 32 : 0));
}

SDL_FPoint SdlMeshBatcher::ToOutput(const Vec3& v) const {
    float k = _Perspective ? 1.0f / v.z : 1.0f;
    return {_CentreX + _ScaleX * v.x * k, _CentreY + _ScaleY * v.y * k};
}

void SdlMeshBatcher::AddMesh(const MeshDraw& draw, const LightDraw& light,
                             const ViewProjection& view, const CanvasMapping& canvas,
                             bool wholeInside) {
    const Mesh& mesh = *draw.mesh;
    const std::size_t n = mesh.vertices.size();
    const Vec3* vertices = mesh.vertices.data();
    // Model → camera space in one matrix: the mesh's scale and turn, then the camera's.
    const Quat rotation = draw.rotation.Normalized();
    const Vec3& eyeWorld = view.camera().position;
    const Vec3 origin = view.ToView(draw.position);
    const Vec3 eye = view.ToView(eyeWorld);
    const Vec3& s = draw.scale;
    const Vec3 axisX = view.ToView(eyeWorld + rotation * Vec3(s.x, 0, 0)) - eye;
    const Vec3 axisY = view.ToView(eyeWorld + rotation * Vec3(0, s.y, 0)) - eye;
    const Vec3 axisZ = view.ToView(eyeWorld + rotation * Vec3(0, 0, s.z)) - eye;
    auto toView = [&](const Vec3& m) { return origin + axisX * m.x + axisY * m.y + axisZ * m.z; };

    const bool orthographic = view.camera().orthographic;
    // With its face normals and a scale that flattens nothing, a face is judged in the
    // mesh's own space, before any of its corners is moved: the eye (or, in orthographic
    // views, the way back to the camera) is taken there instead.
    const bool judgeInModel = mesh.HasFaceNormals() && std::fabs(s.x) > Mathf::Epsilon &&
                              std::fabs(s.y) > Mathf::Epsilon && std::fabs(s.z) > Mathf::Epsilon;
    const Vec3 inverseScale = judgeInModel ? Vec3(1.0f / s.x, 1.0f / s.y, 1.0f / s.z) : Vec3();
    const Quat unturn = rotation.Inverse();
    const Vec3 eyeModel = Vec3::Scale(inverseScale, unturn * (eyeWorld - draw.position));
    const Vec3 backModel = Vec3::Scale(inverseScale, unturn * -view.forward());
    // A model normal in camera space (the inverse transpose of the scale).
    const Vec3 normalX = axisX * (inverseScale.x * inverseScale.x);
    const Vec3 normalY = axisY * (inverseScale.y * inverseScale.y);
    const Vec3 normalZ = axisZ * (inverseScale.z * inverseScale.z);
    // A negative scale turns the mesh inside out; its back faces are then the visible ones.
    const float handedness = s.x * s.y * s.z < 0.0f ? -1.0f : 1.0f;

    const bool faceColors = mesh.HasFaceColors();
    // A mesh painted in order keeps one depth for all its faces, so the sort leaves them
    // in the order they were made.
    const float ownDepth = toView(mesh.bounds.center).z;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        std::uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        if (ia >= n || ib >= n || ic >= n) {
            continue;
        }
        Vec3 a, b, c, normal;
        if (judgeInModel) {
            const Vec3& faceNormal = mesh.faceNormals[t / 3];
            Vec3 toEye = orthographic ? backModel : eyeModel - vertices[ia];
            if (Vec3::Dot(faceNormal, toEye) <= 0.0f) {
                continue;  // turned away, or no area (a zero normal)
            }
            a = toView(vertices[ia]);
            b = toView(vertices[ib]);
            c = toView(vertices[ic]);
            normal = normalX * faceNormal.x + normalY * faceNormal.y + normalZ * faceNormal.z;
        } else {
            a = toView(vertices[ia]);
            b = toView(vertices[ib]);
            c = toView(vertices[ic]);
            normal = Vec3::Cross(c - a, b - a) * handedness;
            if (normal.SqrLength() < Mathf::Epsilon * Mathf::Epsilon) {
                continue;  // no area
            }
            // The eye sits at the origin of camera space, looking along +z.
            float facing = orthographic ? -normal.z : -Vec3::Dot(normal, a);
            if (facing <= 0.0f) {
                continue;
            }
        }
        float length2 = normal.SqrLength();
        if (!(length2 > 0.0f)) {
            continue;
        }
        normal = normal * (1.0f / std::sqrt(length2));

        const std::uint8_t oa = wholeInside ? 0 : Outside(a);
        const std::uint8_t ob = wholeInside ? 0 : Outside(b);
        const std::uint8_t oc = wholeInside ? 0 : Outside(c);
        if (oa & ob & oc) {
            continue;  // all three corners beyond one face of the view
        }
        Polygon p;
        p.sortingOrder = draw.sortingOrder;
        p.depth = mesh.paintInOrder ? ownDepth : (a.z + b.z + c.z) * (1.0f / 3.0f);
        p.first = static_cast<std::uint32_t>(_Points.size());
        if ((oa | ob | oc) == 0) {
            // Most triangles lie wholly inside the view.
            _Points.push_back(ToOutput(a));
            _Points.push_back(ToOutput(b));
            _Points.push_back(ToOutput(c));
        } else {
            _Clip.assign({a, b, c});
            Clip(view);
            if (_Clip.size() < 3) {
                continue;
            }
            for (const Vec3& v : _Clip) {
                _Points.push_back(Project(view, canvas, v));
            }
        }
        p.count = static_cast<std::uint32_t>(_Points.size()) - p.first;
        Color base = faceColors ? FaceColor(draw, t / 3) : draw.color;
        p.color = Shade(draw, base, light, _TowardsLight, normal);
        _Opaque = _Opaque && p.color.a == 255;
        _Polygons.push_back(p);
    }
}

void SdlMeshBatcher::Sort() {
    // Back to front: by sortingOrder, then far to near, then in submission order.
    _Order.resize(_Polygons.size());
    if (!RankOrders()) {
        for (std::uint32_t i = 0; i < _Order.size(); ++i) {
            _Order[i] = i;
        }
        std::stable_sort(_Order.begin(), _Order.end(), [this](std::uint64_t a, std::uint64_t b) {
            const Polygon& pa = _Polygons[a];
            const Polygon& pb = _Polygons[b];
            if (pa.sortingOrder != pb.sortingOrder) {
                return pa.sortingOrder < pb.sortingOrder;
            }
            return pa.depth > pb.depth;
        });
        return;
    }
    // One unsigned key per polygon that sorts the same way: the rank of its order, its
    // depth (the top 24 bits of the float, far first: finer than any two faces that
    // matter), and its index, which keeps ties in submission order.
    std::size_t rank = 0;
    for (std::uint32_t i = 0; i < _Order.size(); ++i) {
        const Polygon& p = _Polygons[i];
        while (_Ranks[rank] != p.sortingOrder) {
            rank = _Ranks[rank] < p.sortingOrder ? rank + 1 : rank - 1;
        }
        std::uint32_t bits = 0;
        float depth = p.depth == 0.0f ? 0.0f : p.depth;  // one key for +0 and −0
        std::memcpy(&bits, &depth, sizeof bits);
        // Float bits sort as unsigned once negatives are flipped whole and positives get
        // their sign bit; inverted, the largest depth comes first.
        bits = ~((bits & 0x80000000u) ? ~bits : bits | 0x80000000u);
        _Order[i] = (static_cast<std::uint64_t>(rank) << 56) |
                    (static_cast<std::uint64_t>(bits >> 8) << 32) | i;
    }
    // A radix sort of the top four bytes, least significant first: each pass is stable,
    // and a byte that is the same in every key costs only its count.
    constexpr int kFirstDigit = 4;
    std::uint32_t counts[8 - kFirstDigit][256] = {};
    for (std::uint64_t k : _Order) {
        for (int d = 0; d < 8 - kFirstDigit; ++d) {
            ++counts[d][(k >> (8 * (d + kFirstDigit))) & 0xFF];
        }
    }
    _OrderScratch.resize(_Order.size());
    for (int d = 0; d < 8 - kFirstDigit; ++d) {
        const int shift = 8 * (d + kFirstDigit);
        std::uint32_t* count = counts[d];
        if (_Order.empty() || count[(_Order[0] >> shift) & 0xFF] == _Order.size()) {
            continue;
        }
        std::uint32_t start = 0;
        for (int b = 0; b < 256; ++b) {
            std::uint32_t here = count[b];
            count[b] = start;
            start += here;
        }
        for (std::uint64_t k : _Order) {
            _OrderScratch[count[(k >> shift) & 0xFF]++] = k;
        }
        _Order.swap(_OrderScratch);
    }
    for (std::uint64_t& k : _Order) {
        k &= 0xFFFFFFFFu;  // the polygon's index
    }
}

bool SdlMeshBatcher::RankOrders() {
    // Meshes hand in their polygons together, so runs of one order are long.
    _Ranks.clear();
    for (std::size_t i = 0; i < _Polygons.size(); ++i) {
        if (i == 0 || _Polygons[i].sortingOrder != _Polygons[i - 1].sortingOrder) {
            _Ranks.push_back(_Polygons[i].sortingOrder);
        }
    }
    std::sort(_Ranks.begin(), _Ranks.end());
    _Ranks.erase(std::unique(_Ranks.begin(), _Ranks.end()), _Ranks.end());
    return _Ranks.size() <= 256 && _Polygons.size() <= 0xFFFFFFFFu;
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
    // Every polygon that crosses a band line is cut there, not only the wasteful ones: an
    // edge cut on one side and whole on the other would meet at slightly different
    // pixels, and the background would show through the seam.
    if (_BandHeight <= 0.0f || std::floor(top / _BandHeight) == std::floor(bottom / _BandHeight)) {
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
    const std::size_t base = _Vertices.size();
    _Vertices.resize(base + count);
    SDL_Vertex* v = &_Vertices[base];
    for (std::size_t k = 0; k < count; ++k) {
        v[k] = {points[k], color, {0.0f, 0.0f}};
    }
    const std::size_t at = _Indices.size();
    _Indices.resize(at + 3 * (count - 2));
    int* index = &_Indices[at];
    const int first = static_cast<int>(base);
    for (std::size_t k = 1; k + 1 < count; ++k) {
        *index++ = first;
        *index++ = first + static_cast<int>(k);
        *index++ = first + static_cast<int>(k) + 1;
    }
}
