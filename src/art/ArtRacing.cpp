/*
 * Builds each shape from boxes and tapered blocks in a fresh MeshBuilder and returns the finished
 * mesh as shared and read-only. Nothing is cached, so a repeated call builds the shape again, and
 * callers do better to keep the pointer. The shapes rely on common heights and on the road's
 * constants to fit together when placed side by side.
 */
#include "art/ArtRacing.h"

#include <array>

#include "engine/render/MeshBuilder.h"

namespace {
const Color kAsphalt = Color::FromHex(0x3A3F47);
const Color kShoulder = Color::FromHex(0x2C3036);
const Color kLine = Color::FromHex(0xF1F1EC);
const Color kEdge = Color::FromHex(0xF4C542);
const Color kBarrier = Color::FromHex(0xC9CED6);
const Color kBarrierPost = Color::FromHex(0x8A9099);
const Color kPole = Color::FromHex(0x5D6470);
const Color kLight = Color::FromHex(0xFFF2B3);
const Color kTrunk = Color::FromHex(0x7A5230);
const Color kLeaves[] = {Color::FromHex(0x3FA34D), Color::FromHex(0x2E8B57),
                         Color::FromHex(0x6CCB5F)};
const Color kRock = Color::FromHex(0x9A9A92);
const Color kRockDark = Color::FromHex(0x6E6E68);
const Color kGold = Color::FromHex(0xFFC627);
const Color kGoldDark = Color::FromHex(0xD99A1E);
const Color kGrass = Color::FromHex(0x6DBE5A);
const Color kChecker = Color::FromHex(0x1B1B1E);
const Color kBanner = Color::FromHex(0xE63946);

// `base` is the middle of the bottom face; `bottom` and `top` are full widths whose y is ignored.
// The corners come as four below, then four above in the same turn from (-x, -z), so each upper
// corner is four places after its lower one. Block is handed them in this order.
std::array<Vec3, 8> Tapered(const Vec3& base, Vec3 bottom, Vec3 top, float height) {
    const Vec3 b = bottom * 0.5f;
    const Vec3 t = top * 0.5f;
    const float y0 = base.y;
    const float y1 = base.y + height;
    return {Vec3{base.x - b.x, y0, base.z - b.z}, Vec3{base.x + b.x, y0, base.z - b.z},
            Vec3{base.x + b.x, y0, base.z + b.z}, Vec3{base.x - b.x, y0, base.z + b.z},
            Vec3{base.x - t.x, y1, base.z - t.z}, Vec3{base.x + t.x, y1, base.z - t.z},
            Vec3{base.x + t.x, y1, base.z + t.z}, Vec3{base.x - t.x, y1, base.z + t.z}};
}
}  // namespace

std::shared_ptr<const Mesh> ArtRacing::RoadSegment() {
    const float L = SegmentLength;
    MeshBuilder b;
    b.Box({0.0f, -0.2f, 0.0f}, {2.0f * RoadHalfWidth, 0.4f, L}, kAsphalt);
    for (float side : {-1.0f, 1.0f}) {
        // Spans x from 10.5 to 11.7, starting where the asphalt ends, with its top at -0.02, just
        // below the road.
        b.Box({side * (RoadHalfWidth + 0.6f), -0.22f, 0.0f}, {1.2f, 0.4f, L}, kShoulder);
        // Solid edge lines outside the outer lanes.
        b.Box({side * 10.0f, 0.005f, 0.0f}, {0.3f, 0.01f, L}, kEdge);
        // The barrier: a rail on short posts.
        b.Box({side * BarrierX, 0.55f, 0.0f}, {0.25f, 0.3f, L}, kBarrier);
        // Posts at a quarter of the length from each end stand 10 apart, and the spacing holds
        // across the joint to the next segment.
        for (float z : {-L * 0.25f, L * 0.25f}) {
            b.Box({side * BarrierX, 0.2f, z}, {0.18f, 0.4f, 0.18f}, kBarrierPost);
        }
    }
    // Dashes between the lanes (lanes at x = −8, −4, 0, 4, 8).
    for (float x : {-6.0f, -2.0f, 2.0f, 6.0f}) {
        b.Box({x, 0.005f, 0.0f}, {0.25f, 0.01f, L * 0.3f}, kLine);
    }
    return b.Finish();
}

std::shared_ptr<const Mesh> ArtRacing::Lamp(bool armRight) {
    const float s = armRight ? 1.0f : -1.0f;
    MeshBuilder b;
    b.Box({0.0f, 0.15f, 0.0f}, {0.6f, 0.3f, 0.6f}, kBarrierPost);
    b.Box({0.0f, 3.5f, 0.0f}, {0.22f, 7.0f, 0.22f}, kPole);
    // Only the centre takes the sign, so sizes stay positive for both arms. The arm runs from the
    // pole's middle out to 2.8.
    b.Box({s * 1.4f, 6.9f, 0.0f}, {2.8f, 0.18f, 0.18f}, kPole);
    b.Box({s * 2.6f, 6.7f, 0.0f}, {0.9f, 0.25f, 0.45f}, kLight);
    return b.Finish();
}

std::shared_ptr<const Mesh> ArtRacing::Tree(int kind) {
    // C++ keeps the sign in %, so adding 3 brings negative kinds back into range: -1 becomes 2.
    const Color leaves = kLeaves[((kind % 3) + 3) % 3];
    const float h = 1.0f + 0.25f * static_cast<float>(((kind % 3) + 3) % 3);
    MeshBuilder b;
    b.Box({0.0f, 1.0f * h, 0.0f}, {0.5f, 2.0f * h, 0.5f}, kTrunk);
    b.Block(Tapered({0.0f, 1.6f * h, 0.0f}, {3.2f, 0.0f, 3.2f}, {1.4f, 0.0f, 1.4f}, 2.0f * h),
            leaves);
    // Starts at 3.4 * h, below the lower crown's top of 3.6 * h, so no gap shows. Only heights
    // grow with `h`; widths stay the same for all kinds.
    b.Block(Tapered({0.0f, 3.4f * h, 0.0f}, {2.0f, 0.0f, 2.0f}, {0.1f, 0.0f, 0.1f}, 2.0f * h),
            Color::Lerp(leaves, Color::White(), 0.15f));
    return b.Finish();
}

std::shared_ptr<const Mesh> ArtRacing::Rock() {
    MeshBuilder b;
    b.Block(Tapered({0.0f, 0.0f, 0.0f}, {2.2f, 0.0f, 1.8f}, {1.0f, 0.0f, 0.9f}, 1.3f), kRock);
    b.Block(Tapered({0.9f, 0.0f, 0.6f}, {1.0f, 0.0f, 0.9f}, {0.4f, 0.0f, 0.4f}, 0.7f), kRockDark);
    return b.Finish();
}

std::shared_ptr<const Mesh> ArtRacing::Gold() {
    MeshBuilder b;
    // A coin standing on edge, facing along z.
    const float r = 0.6f;
    const float w = 0.16f;
    // Two blocks meeting at their wide side form a six-sided outline: 0.72 wide at the bottom, 1.2
    // in the middle, 0.72 at the top. The origin is the coin's centre, so it must be raised by 0.6
    // to stand on the road.
    b.Block(Tapered({0.0f, -r, 0.0f}, {r * 1.2f, 0.0f, w}, {r * 2.0f, 0.0f, w}, r), kGold);
    b.Block(Tapered({0.0f, 0.0f, 0.0f}, {r * 2.0f, 0.0f, w}, {r * 1.2f, 0.0f, w}, r), kGold);
    b.Box({0.0f, 0.0f, 0.0f}, {r * 0.9f, r * 0.9f, w * 1.3f}, kGoldDark);
    return b.Finish();
}

std::shared_ptr<const Mesh> ArtRacing::FinishGate() {
    MeshBuilder b;
    // A chequered band across the road and a banner on two posts above it.
    const int squares = 14;
    // 21 / 14 = 1.5, so the first square spans x from -10.5 to -9 and the two rows cover z from
    // -1.5 to 1.5. The squares' tops at 0.018 lie above the lane paint's 0.01.
    const float size = 2.0f * RoadHalfWidth / static_cast<float>(squares);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < squares; ++i) {
            const Color c = (i + row) % 2 == 0 ? kLine : kChecker;
            b.Box({-RoadHalfWidth + size * (static_cast<float>(i) + 0.5f), 0.012f,
                   size * (static_cast<float>(row) - 0.5f)},
                  {size, 0.012f, size}, c);
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * (RoadHalfWidth + 0.8f), 3.5f, 0.0f}, {0.5f, 7.0f, 0.5f}, kPole);
    }
    b.Box({0.0f, 6.6f, 0.0f}, {2.0f * RoadHalfWidth + 2.0f, 1.2f, 0.3f}, kBanner);
    return b.Finish();
}

std::shared_ptr<const Mesh> ArtRacing::Grass() {
    MeshBuilder b;
    // The top lies at -0.4, level with the underside of the asphalt, so the grass stays below the
    // road.
    b.Box({0.0f, -0.45f, 0.0f}, {160.0f, 0.1f, 320.0f}, kGrass);
    return b.Finish();
}

Color ArtRacing::SkyColor() {
    return Color::FromHex(0x9AD3F5);
}
