/*
 * Builds a car mesh from simple blocks, boxes and wheels whose sizes come from the level's look
 * and a table of proportions per family. Build makes a CarModel, whose constructor settles scale
 * and proportions; Make then runs the part methods, choosing some by family or by the look's
 * flags. The parts take their heights from the same body bottom and top and add their faces to one
 * MeshBuilder, which Finish turns into the mesh. Across the car is x, and z runs from the tail
 * (negative) to the nose.
 */
#include "art/ArtCars3D.h"

#include <array>

#include "art/ArtCars.h"
#include "engine/render/MeshBuilder.h"

namespace {

using Family = ArtCars::Family;

const Color kGlass = Color::FromHex(0x9FD8F5);
const Color kTyre = Color::FromHex(0x23232A);
const Color kHub = Color::FromHex(0xB8BEC6);
const Color kHeadLight = Color::FromHex(0xFFF4C2);
const Color kTailLight = Color::FromHex(0xE5383B);
const Color kSeat = Color::FromHex(0x2B2B36);

// Proportions of one family, in units of the car's length (l) and width (w).
struct Proportions {
    float bodyBottom;  // ground clearance, units of length
    float bodyHeight;
    // Keep this below 0.7 of bodyHeight: the accent band takes the lowest 0.3 of the body and the
    // nose must end above it. Future is close to the limit, with 0.08 against 0.7 * 0.12 = 0.084.
    float noseDrop;   // how far the top of the nose falls below the body's top
    float cabinFrom;  // from the tail, parts of the length
    // The high part of the body ends at 0.775 of the length, so a larger value would hang the
    // cabin over the lower nose. Pickup comes nearest with 0.75.
    float cabinTo;
    float cabinHeight;
    float cabinInset;  // the cabin's top is narrower by this part of the width
    // Zero means no wheels: Make then adds hover pads, even when the look's hovers flag is off.
    float wheelRadius;
};

// The rows are positional, in the field order of Proportions, so a field added or moved there
// means changing every row.
Proportions ProportionsOf(Family family) {
    switch (family) {
        case Family::Compact:
            return {0.07f, 0.22f, 0.06f, 0.18f, 0.74f, 0.24f, 0.16f, 0.11f};
        case Family::Family:
            return {0.07f, 0.18f, 0.05f, 0.2f, 0.7f, 0.2f, 0.14f, 0.1f};
        case Family::Pickup:
            return {0.11f, 0.2f, 0.04f, 0.45f, 0.75f, 0.2f, 0.1f, 0.13f};
        case Family::Sports:
            return {0.05f, 0.14f, 0.06f, 0.3f, 0.62f, 0.13f, 0.2f, 0.09f};
        case Family::Racer:
            return {0.04f, 0.1f, 0.06f, 0.32f, 0.6f, 0.1f, 0.24f, 0.09f};
        case Family::Monster:
            return {0.26f, 0.2f, 0.04f, 0.25f, 0.68f, 0.18f, 0.12f, 0.2f};
        case Family::Future:
            return {0.1f, 0.12f, 0.08f, 0.3f, 0.66f, 0.12f, 0.26f, 0.0f};
    }
    // Reached only by a value outside the enum; the call ends at once because Compact has its own
    // case.
    return ProportionsOf(Family::Compact);
}

// A block from its bottom rectangle and a top rectangle above it (x half-width, z extent).
std::array<Vec3, 8> Tapered(float bottomY, float topY, float bottomHalfW, float topHalfW,
                            float bottomZ0, float bottomZ1, float topZ0, float topZ1) {
    // The corners go round the bottom, then round the top in the same order, so corner i + 4 is
    // the top partner of corner i.
    return {Vec3{-bottomHalfW, bottomY, bottomZ0}, Vec3{bottomHalfW, bottomY, bottomZ0},
            Vec3{bottomHalfW, bottomY, bottomZ1},  Vec3{-bottomHalfW, bottomY, bottomZ1},
            Vec3{-topHalfW, topY, topZ0},          Vec3{topHalfW, topY, topZ0},
            Vec3{topHalfW, topY, topZ1},           Vec3{-topHalfW, topY, topZ1}};
}

class CarModel {
public:
    explicit CarModel(int level) : _Look(ArtCars::LookOf(level)) {
        // Design units become model units here: a length of 60 gives _L = 1.2, a width of 36 gives
        // _W = 0.72.
        _L = _Look.length / 50.0f;
        _W = _Look.width / 50.0f;
        _P = ProportionsOf(_Look.family);
        // Monster already has the largest radius in the table. For the others only the wheels
        // grow, Compact's from 0.11 to 0.132; the ground clearance stays.
        if (_Look.bigWheels && _Look.family != Family::Monster) {
            _P.wheelRadius *= 1.2f;
        }
    }

    std::shared_ptr<const Mesh> Make() {
        Body();
        Cabin();
        Lights();
        if (_Look.family == Family::Pickup && !_Look.openTop) {
            Bed();
        }
        if (_Look.wing) {
            Wing();
        }
        if (_Look.family == Family::Future) {
            Fins();
        }
        if (_Look.hovers || _P.wheelRadius <= 0.0f) {
            HoverPads();
        } else {
            Wheels();
        }
        if (_Look.glow.a > 0.0f) {
            Glow();
        }
        return _B.Finish();
    }

private:
    float HalfL() const { return _L * 0.5f; }
    float Bottom() const { return _P.bodyBottom * _L; }
    float Top() const { return Bottom() + _P.bodyHeight * _L; }

    void Body() {
        float hw = _W * 0.5f;
        float hl = HalfL();
        float noseTop = Top() - _P.noseDrop * _L;
        // A band of the accent colour runs round the bottom of the body, as the stripes of
        // the picture; stacked, not laid on top, so no face hides another's edge.
        float band = Bottom() + (Top() - Bottom()) * 0.3f;
        _B.Block(Tapered(Bottom(), band, hw * 0.98f, hw, -hl, hl, -hl, hl), _Look.accent);
        // The tail is square, the nose slopes down toward the front.
        _B.Block(Tapered(band, Top(), hw, hw * 0.96f, -hl, hl * 0.55f, -hl, hl * 0.55f),
                 _Look.body);
        // The nose starts where the main block ends, at 0.55 of the half length, so the two meet
        // without overlapping.
        _B.Block(Tapered(band, noseTop, hw, hw * 0.9f, hl * 0.55f, hl, hl * 0.55f, hl * 0.98f),
                 _Look.body);
    }

    void Cabin() {
        float hl = HalfL();
        float z0 = -hl + _P.cabinFrom * _L;
        float z1 = -hl + _P.cabinTo * _L;
        float hw = _W * 0.5f * 0.88f;
        float top = Top() + _P.cabinHeight * _L;
        float inset = _W * 0.5f * _P.cabinInset;
        // An open car uses the cabin's z range but not its height: the windscreen rises just 0.08
        // of the length, and the return skips the closed glass and the roof.
        if (_Look.openTop) {
            // Seats behind a low windscreen.
            _B.Box({0, Top() + 0.04f * _L, (z0 + z1) * 0.5f - 0.05f * _L},
                   {hw * 1.2f, 0.08f * _L, (z1 - z0) * 0.5f}, kSeat);
            _B.Block(Tapered(Top(), Top() + 0.08f * _L, hw, hw * 0.9f, z1 - 0.04f * _L, z1,
                             z1 - 0.08f * _L, z1 - 0.06f * _L),
                     kGlass);
            return;
        }
        // The windscreen leans by the full slope, the rear window by 0.6 of it. For a Compact with
        // _L = 1.2 the cabin runs from z = -0.384 to 0.288, so the slope is about 0.148 and the
        // glass top ends near z = 0.14 in front.
        float slope = (z1 - z0) * 0.22f;
        _B.Block(Tapered(Top(), top, hw, hw - inset, z0, z1, z0 + slope * 0.6f, z1 - slope),
                 kGlass);
        // A roof in the body's accent colour over the glass, as the picture's roof panel.
        _B.Block(Tapered(top, top + 0.02f * _L, hw - inset, hw - inset * 1.1f, z0 + slope * 0.6f,
                         z1 - slope, z0 + slope * 0.7f, z1 - slope * 1.1f),
                 _Look.family == Family::Compact ? _Look.accent : _Look.body);
    }

    void Lights() {
        float hl = HalfL();
        float hw = _W * 0.5f;
        float y = Bottom() + _P.bodyHeight * _L * 0.45f;
        Vec3 lamp{hw * 0.3f, 0.05f * _L, 0.02f};
        for (float side : {-1.0f, 1.0f}) {
            // The lamp's centre lies 0.005 beyond the body's end, so its outer face stands clear
            // of the paint instead of sharing a plane with it.
            _B.Box({side * hw * 0.62f, y, hl + 0.005f}, lamp, kHeadLight);
            _B.Box({side * hw * 0.62f, y + 0.02f * _L, -hl - 0.005f}, lamp, kTailLight);
        }
    }

    void Bed() {
        float hl = HalfL();
        float hw = _W * 0.5f * 0.92f;
        float z1 = -hl + _P.cabinFrom * _L;
        // Covers 0.9 of the space between tail and cabin, centred, which leaves an equal margin at
        // both ends.
        _B.Box({0, Top() + 0.005f, (-hl + z1) * 0.5f}, {hw * 2.0f, 0.01f, (z1 + hl) * 0.9f},
               _Look.accent);
    }

    void Wing() {
        float hl = HalfL();
        float hw = _W * 0.5f;
        float postTop = Top() + 0.12f * _L;
        for (float side : {-1.0f, 1.0f}) {
            _B.Box({side * hw * 0.55f, (Top() + postTop) * 0.5f, -hl * 0.88f},
                   {0.03f * _L, postTop - Top(), 0.04f * _L}, _Look.accent2);
        }
        // The blade is centred on the height where the posts end, so their tops are buried in it
        // and no gap shows.
        _B.Box({0, postTop, -hl * 0.9f}, {_W * 1.02f, 0.025f * _L, 0.12f * _L}, _Look.accent);
    }

    void Fins() {
        float hl = HalfL();
        float hw = _W * 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            std::array<Vec3, 8> fin = Tapered(Top(), Top() + 0.14f * _L, 0.02f * _L, 0.015f * _L,
                                              -hl, -hl * 0.55f, -hl, -hl * 0.85f);
            // Tapered builds around x = 0, so each fin is made in the middle and then moved out to
            // its side.
            for (Vec3& corner : fin) {
                corner.x += side * hw * 0.8f;
            }
            _B.Block(fin, _Look.accent2);
        }
    }

    void Wheels() {
        float r = _P.wheelRadius * _L;
        float hw = _W * 0.5f;
        float width = (_Look.family == Family::Monster ? 0.16f : 0.1f) * _L;
        float axle = HalfL() * 0.62f;
        for (float z : {-axle, axle}) {
            for (float side : {-1.0f, 1.0f}) {
                // The centre is one radius above the ground, so the tyre touches y = 0 whatever
                // its size. It sits 0.3 of the tyre's width inside the body's side, which leaves
                // part of the tyre standing out.
                _B.Wheel({side * (hw - width * 0.3f), r, z}, r, width, 6, kTyre, kHub);
            }
        }
    }

    void HoverPads() {
        float hl = HalfL();
        float hw = _W * 0.5f;
        // Centred in the ground clearance and 0.6 of it high, the pads touch neither the ground
        // nor the body.
        float y = Bottom() * 0.5f;
        for (float z : {-hl * 0.6f, hl * 0.6f}) {
            _B.Box({0, y, z}, {hw * 1.6f, Bottom() * 0.6f, hl * 0.3f}, _Look.accent2);
        }
    }

    void Glow() {
        float hl = HalfL();
        float hw = _W * 0.5f;
        // A flat plate just above the ground, a little wider than the car: the underglow.
        _B.Quad({-hw * 1.08f, 0.01f, -hl * 0.9f}, {hw * 1.08f, 0.01f, -hl * 0.9f},
                {hw * 1.08f, 0.01f, hl * 0.9f}, {-hw * 1.08f, 0.01f, hl * 0.9f}, Vec3::Up(),
                _Look.glow);
    }

    ArtCars::Look _Look;
    Proportions _P{};
    float _L = 1.0f;
    float _W = 1.0f;
    MeshBuilder _B;
};

}  // namespace

std::shared_ptr<const Mesh> ArtCars3D::Build(int level) {
    // Nothing is kept between calls: each one builds a new mesh from a temporary model.
    return CarModel(level).Make();
}
