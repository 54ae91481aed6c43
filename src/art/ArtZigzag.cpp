/*
 * Builds the zig-zag road's meshes from boxes, tapered blocks and wheels, and paints the matching
 * icon. Apart from the ground, each shape is built in a fresh MeshBuilder on every call, so a
 * caller that reuses a shape should keep the pointer. The shapes share one height convention: the
 * road's face is y = 0, and the coin, rock, tree and car rise from there.
 */
#include "art/ArtZigzag.h"

#include <array>
#include <cmath>

#include "art/ArtStyle.h"
#include "base/PixelCanvas.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"

namespace {
const Color kRoad = Color::FromHex(0xE9E4D8);
const Color kRoadSide = Color::FromHex(0xB7A58C);
const Color kTurn = Color::FromHex(0xF2D16B);
const Color kGold = Color::FromHex(0xFFC627);
const Color kGoldDark = Color::FromHex(0xD99A1E);
const Color kRock = Color::FromHex(0xC8553D);
const Color kRockDark = Color::FromHex(0x8E3B2E);
const Color kTrunk = Color::FromHex(0x7A5230);
const Color kLeaves = Color::FromHex(0x3FA34D);
const Color kLeavesLight = Color::FromHex(0x6CCB5F);
const Color kGround = Color::FromHex(0x5FB3A1);
const Color kGroundMark = Color::FromHex(0x55A593);

// A slab whose top is at height 0, so cars drive on y = 0.
void Slab(MeshBuilder& b, float lengthZ, float centreZ, const Color& top) {
    // The base box spans y −0.42 to −0.02 and the thin one fills the rest up to 0, so they meet
    // without overlapping. The top is 0.06 narrower across x, a rim of 0.03 on each side, but
    // keeps the full length so that pieces laid end to end join.
    const float t = ArtZigzag::RoadThickness;
    b.Box({0.0f, -t * 0.5f - 0.02f, centreZ}, {ArtZigzag::PieceSize, t, lengthZ}, kRoadSide);
    // A thin lighter top keeps the road's face one colour apart from its sides.
    b.Box({0.0f, -0.01f, centreZ}, {ArtZigzag::PieceSize - 0.06f, 0.02f, lengthZ}, top);
}

// Gives the corners of a block that stands on `centre` and rises by `height`. `bottom` and `top`
// are full sizes, and their y is ignored. The lower ring comes first, then the upper in the same
// turn; callers hand the array straight to MeshBuilder::Block, so keep this order.
std::array<Vec3, 8> Tapered(const Vec3& centre, Vec3 bottom, Vec3 top, float height) {
    const Vec3 b = bottom * 0.5f;
    const Vec3 t = top * 0.5f;
    const float y0 = centre.y;
    const float y1 = centre.y + height;
    return {Vec3{centre.x - b.x, y0, centre.z - b.z}, Vec3{centre.x + b.x, y0, centre.z - b.z},
            Vec3{centre.x + b.x, y0, centre.z + b.z}, Vec3{centre.x - b.x, y0, centre.z + b.z},
            Vec3{centre.x - t.x, y1, centre.z - t.z}, Vec3{centre.x + t.x, y1, centre.z - t.z},
            Vec3{centre.x + t.x, y1, centre.z + t.z}, Vec3{centre.x - t.x, y1, centre.z + t.z}};
}

Color CarColor(int level) {
    static const std::uint32_t kPalette[] = {0xE63946, 0x1D7FE0, 0xF4A261, 0x2A9D8F, 0x9D4EDD,
                                             0xFF7F11, 0x06D6A0, 0xEF476F, 0x118AB2, 0xFFD166};
    // The second remainder is for levels below 1, since % keeps the sign in C++: level 0 gives −1
    // + 10 = 9, while level 11 wraps to 0.
    const int n = static_cast<int>(sizeof(kPalette) / sizeof(kPalette[0]));
    return Color::FromHex(kPalette[((level - 1) % n + n) % n]);
}
}  // namespace

std::shared_ptr<const Mesh> ArtZigzag::StraightPiece() {
    MeshBuilder b;
    Slab(b, PieceSize, 0.0f, kRoad);
    return b.Finish();
}

std::shared_ptr<const Mesh> ArtZigzag::TurnPiece() {
    MeshBuilder b;
    Slab(b, PieceSize, 0.0f, kTurn);
    return b.Finish();
}

// The shift keeps the front edge where a straight piece has it: length 10 puts the centre at z =
// −4, so the slab runs from −9 to 1.
std::shared_ptr<const Mesh> ArtZigzag::StartPiece(float length) {
    MeshBuilder b;
    // The piece's own position is its far end's middle square, like any other piece.
    Slab(b, length, -(length - PieceSize) * 0.5f, kRoad);
    return b.Finish();
}

std::shared_ptr<const Mesh> ArtZigzag::Coin() {
    MeshBuilder b;
    b.Wheel({0.0f, 0.45f, 0.0f}, 0.32f, 0.1f, 10, kGold, kGoldDark);
    return b.Finish();
}

std::shared_ptr<const Mesh> ArtZigzag::Rock() {
    MeshBuilder b;
    b.Block(Tapered({0.0f, 0.0f, 0.0f}, {0.7f, 0.0f, 0.7f}, {0.25f, 0.0f, 0.3f}, 0.6f), kRock);
    b.Box({0.0f, 0.02f, 0.0f}, {0.8f, 0.04f, 0.8f}, kRockDark);
    return b.Finish();
}

std::shared_ptr<const Mesh> ArtZigzag::Tree() {
    MeshBuilder b;
    b.Box({0.0f, 0.3f, 0.0f}, {0.22f, 0.6f, 0.22f}, kTrunk);
    b.Block(Tapered({0.0f, 0.55f, 0.0f}, {1.0f, 0.0f, 1.0f}, {0.45f, 0.0f, 0.45f}, 0.7f), kLeaves);
    b.Block(Tapered({0.0f, 1.25f, 0.0f}, {0.6f, 0.0f, 0.6f}, {0.05f, 0.0f, 0.05f}, 0.6f),
            kLeavesLight);
    return b.Finish();
}

std::shared_ptr<const Mesh> ArtZigzag::Ground() {
    // Flat colour with a mark every few units: the marks stay fixed in the world while the
    // ground follows the camera, so the eye reads the car's speed from them.
    return MeshFactory::Ground({120.0f, 120.0f}, kGround, kGroundMark);
}

std::shared_ptr<const Mesh> ArtZigzag::Car(int level) {
    const Color body = CarColor(level);
    const Color dark = Color::Lerp(body, Color::Black(), 0.35f);
    MeshBuilder b;
    // The parts stack by height: body 0.12–0.38, cabin up to 0.60, roof 0.60–0.64, so a change to
    // one moves those above it. The wheels' centre height equals their radius, 0.14, which sets
    // them on the road.
    b.Block(Tapered({0.0f, 0.12f, 0.0f}, {0.72f, 0.0f, 1.3f}, {0.68f, 0.0f, 1.22f}, 0.26f), body);
    b.Block(Tapered({0.0f, 0.38f, -0.1f}, {0.6f, 0.0f, 0.7f}, {0.48f, 0.0f, 0.45f}, 0.22f),
            Color::FromHex(0x2B2D42));
    b.Box({0.0f, 0.62f, -0.1f}, {0.46f, 0.04f, 0.42f}, dark);
    for (float x : {-0.36f, 0.36f}) {
        for (float z : {-0.42f, 0.42f}) {
            b.Wheel({x, 0.14f, z}, 0.14f, 0.1f, 8, Color::FromHex(0x1B1B1E),
                    Color::FromHex(0xC9CED6));
        }
    }
    return b.Finish();
}

Color ArtZigzag::SkyColor() {
    return Color::FromHex(0x8ED1C6);
}

void ArtZigzag::PaintIcon(PixelCanvas& c) {
    ArtStyle::Frame f = ArtStyle::Fit(c);
    const std::vector<Vec2> road = {f.P(14, 88), f.P(40, 62), f.P(24, 44), f.P(62, 14),
                                    f.P(86, 34)};
    // The same path is drawn twice, 22 units wide and then 16, which leaves a 3-unit rim of the
    // side colour along both edges. The wide stroke must come first or it would cover the road's
    // face.
    ArtStyle::Polyline(c, road, f.S(22), kRoadSide);
    ArtStyle::Polyline(c, road, f.S(16), kRoad);
    c.FillCircle(f.P(62, 14), f.S(9), kGoldDark);
    c.FillCircle(f.P(62, 14), f.S(6.5f), kGold);
    ArtStyle::InkOutline(c);
}
