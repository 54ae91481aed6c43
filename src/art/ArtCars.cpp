/*
 * Turns a level number into a picture of a car seen from above with its nose up, and into a short
 * description of the same car. A level picks a row of colours, decal and extra parts, levels
 * beyond the table get a recoloured row, and the size is then scaled to fit the canvas. PlanOf
 * adds the proportions of the row's shape, and a short-lived CarPainter combines the two into
 * layers. Lengthwise positions run from 0 at the nose to 1 at the tail, and HalfWidth supplies the
 * outline that body, cabin, lamps and wheels follow. Painting a car replaces the canvas content,
 * so the level badge has to be added afterwards.
 */
#include "art/ArtCars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "art/ArtStyle.h"

namespace {

using Frame = ArtStyle::Frame;

// Chooses the proportions in PlanOf and the group in FamilyOf. A few painters also test for single
// shapes, so a new one needs a case in both functions and a look at those tests.
enum class Shape {
    Hatch,
    Bug,
    Wagon,
    Coupe,
    Pickup,
    Roadster,
    Sedan,
    Buggy,
    GT,
    Spyder,
    Wedge,
    OpenWheel,
    Proto,
    Monster,
    Comet,
    Hover,
    Rocket,
};

// Pattern painted on the bodywork by PaintDecal. The choice also reaches other parts: Rust dims
// one headlight, and None gives wings the trim colour instead of the accent.
enum class Decal {
    None,
    Rust,
    CentreStripes,
    WideStripe,
    SideStripes,
    Sash,
    Flames,
    Bolt,
    Checker,
    Circuit,
    Stars,
    Comet,
    Ring,
    Swirl,
    TwoTone,
    Infinity,
    Zigzag,
    Spots,
    Chevrons,
    Cross,
    Cracks,
    Burst,
    Rainbow,
};

enum class Spoiler { None, Lip, Wing, BigWing };

// Extra parts, combined as bits.
enum Extra : unsigned {
    kNone = 0,
    kRack = 1u << 0,
    kRoofLights = 1u << 1,
    kScoop = 1u << 2,
    kCage = 1u << 3,
    // Needs a glow colour other than 0 in the row to light the ground; PaintGlow draws nothing
    // without one. The same goes for kAura.
    kUnderglow = 1u << 4,
    kExhaust = 1u << 5,
    // Drawn in different places depending on the body: as a centre fin behind a canopy, as side
    // fins along with the thrusters, or as tail fins in PaintExtras.
    kFins = 1u << 6,
    kBullBar = 1u << 7,
    kIntakes = 1u << 8,
    kAura = 1u << 9,
    kCrown = 1u << 10,
    kSpare = 1u << 11,
    kRoundel = 1u << 12,
    // Has an effect only on closed cabins, where the roof takes the accent colour instead of the
    // body colour.
    kAccentRoof = 1u << 13,
    kAntenna = 1u << 14,
};

// One level's car, in design units of a 100-unit square.
struct CarRow {
    Shape shape;
    // Length and width are catalogue sizes here. Fitted shrinks them before anything is painted or
    // reported.
    float length;
    float width;
    // Colours are packed as 0xRRGGBB, the same layout that toHex in DesignOf writes.
    std::uint32_t body;
    std::uint32_t accent;
    std::uint32_t accent2;
    Decal decal;
    Spoiler spoiler;
    float wheel;  // wheel size relative to the body's usual wheels
    unsigned extras;
    // 0 means no glow. A row without kUnderglow or kAura keeps it at 0 in the table, and LookOf
    // checks both the bits and the colour.
    std::uint32_t glow;  // underglow / aura colour
};

// clang-format off
const std::array<CarRow, ArtCars::DesignedLevels> kCars = {{
    // 1-10: the first cars of the yard
    {Shape::Hatch,     54, 34, 0xC8743A, 0x7A3E1D, 0x9BA3A8, Decal::Rust,          Spoiler::None,    0.9f, kAntenna, 0},
    {Shape::Hatch,     56, 36, 0x5FD6B0, 0xFFFFFF, 0xFFD166, Decal::None,          Spoiler::None,    1.0f, kAccentRoof, 0},
    {Shape::Bug,       58, 40, 0xFFD23F, 0xFF8C42, 0xFFFFFF, Decal::Spots,         Spoiler::None,    1.0f, kNone, 0},
    {Shape::Wagon,     64, 38, 0x4A90E2, 0xFFFFFF, 0xA0D8FF, Decal::SideStripes,   Spoiler::None,    1.0f, kRack, 0},
    {Shape::Coupe,     62, 38, 0xE63946, 0xFFFFFF, 0xFFD166, Decal::CentreStripes, Spoiler::Lip,     1.0f, kNone, 0},
    {Shape::Pickup,    66, 40, 0x6A9A3A, 0xF1E3B0, 0x3D5A1E, Decal::None,          Spoiler::None,    1.1f, kBullBar | kRoundel, 0},
    {Shape::Roadster,  64, 38, 0x2EC4B6, 0xFFF1D0, 0xE76F51, Decal::WideStripe,    Spoiler::None,    1.0f, kNone, 0},
    {Shape::Hatch,     62, 38, 0xF8F9FA, 0x1D4ED8, 0xEF233C, Decal::Sash,          Spoiler::Lip,     1.1f, kRoofLights, 0},
    {Shape::Sedan,     70, 40, 0x4B1D6E, 0xFF9F1C, 0xFFBF69, Decal::CentreStripes, Spoiler::Lip,     1.05f, kScoop, 0},
    {Shape::Buggy,     62, 36, 0xFF7F11, 0x2B2B36, 0xFFE066, Decal::Zigzag,        Spoiler::None,    1.15f, kCage | kSpare, 0},
    // 11-20: sports and race cars
    {Shape::GT,        72, 40, 0x1B6E45, 0xFFFFFF, 0xD4AF37, Decal::None,          Spoiler::Lip,     1.0f, kRoundel, 0},
    {Shape::Spyder,    70, 40, 0xFF4FA3, 0xFFFFFF, 0x7B2CBF, Decal::Chevrons,      Spoiler::Lip,     1.0f, kNone, 0},
    {Shape::Wedge,     70, 42, 0xB5E61D, 0x1E1E24, 0xFFFFFF, Decal::TwoTone,       Spoiler::Wing,    1.0f, kIntakes, 0},
    {Shape::OpenWheel, 76, 36, 0xE10600, 0xFFFFFF, 0x1E1E24, Decal::WideStripe,    Spoiler::BigWing, 1.0f, kNone, 0},
    {Shape::Proto,     76, 44, 0x6EC6FF, 0xFF8200, 0x1F2A44, Decal::WideStripe,    Spoiler::Wing,    1.0f, kFins, 0},
    {Shape::Coupe,     72, 46, 0xF1F1F1, 0x9D4EDD, 0xFF3CAC, Decal::Zigzag,        Spoiler::BigWing, 1.1f, kExhaust, 0},
    {Shape::Sedan,     74, 44, 0xFFC300, 0xD00000, 0x1E1E24, Decal::SideStripes,   Spoiler::Wing,    1.05f, kRoundel, 0},
    {Shape::GT,        78, 44, 0x8D0801, 0xF4D58D, 0xFFFFFF, Decal::CentreStripes, Spoiler::Lip,     1.0f, kNone, 0},
    {Shape::Spyder,    76, 44, 0x00B4D8, 0xFFFFFF, 0x03045E, Decal::Sash,          Spoiler::Wing,    1.0f, kIntakes, 0},
    {Shape::Wedge,     78, 46, 0x2B2D31, 0xE63946, 0x5A5E66, Decal::Checker,       Spoiler::BigWing, 1.0f, kIntakes | kExhaust, 0},
    // 21-30: wild machines
    {Shape::Coupe,     76, 46, 0x1A1B4B, 0x7DF9FF, 0xFF00E5, Decal::SideStripes,   Spoiler::Wing,    1.05f, kUnderglow, 0xB14EFF},
    {Shape::GT,        80, 46, 0x1565C0, 0xFFEB3B, 0xFFFFFF, Decal::Bolt,          Spoiler::Wing,    1.0f, kIntakes, 0},
    {Shape::Comet,     80, 44, 0xC0C7D0, 0x3A86FF, 0xFFFFFF, Decal::Comet,         Spoiler::None,    1.0f, kFins, 0},
    {Shape::Proto,     82, 48, 0xC1121F, 0xFFFFFF, 0x1E1E24, Decal::Cross,         Spoiler::BigWing, 1.0f, kFins, 0},
    {Shape::Monster,   74, 40, 0x4F6D7A, 0xFFD60A, 0x90E0EF, Decal::Bolt,          Spoiler::None,    1.0f, kRoofLights, 0},
    {Shape::Wedge,     84, 50, 0xFF6B00, 0x1E1E24, 0xFFFFFF, Decal::Chevrons,      Spoiler::BigWing, 1.0f, kExhaust, 0},
    {Shape::GT,        84, 48, 0x00A896, 0xB8F2E6, 0x05668D, Decal::Circuit,       Spoiler::Wing,    1.0f, kIntakes, 0},
    {Shape::Spyder,    84, 48, 0xFFB703, 0xFB5607, 0xFFEE32, Decal::Flames,        Spoiler::Wing,    1.0f, kExhaust, 0},
    {Shape::Hover,     82, 46, 0x3A86FF, 0xE0FBFC, 0x8338EC, Decal::SideStripes,   Spoiler::None,    1.0f, kUnderglow, 0x4CC9F0},
    {Shape::Hover,     84, 52, 0x8338EC, 0xFF006E, 0xFFBE0B, Decal::Chevrons,      Spoiler::None,    1.0f, kFins | kUnderglow, 0xFF4FD8},
    // 31-40: from the stars
    {Shape::Wedge,     86, 48, 0xF5F3F4, 0xFFC300, 0x00F5D4, Decal::CentreStripes, Spoiler::BigWing, 1.0f, kUnderglow, 0x00F5D4},
    {Shape::Rocket,    84, 50, 0x6A040F, 0xFF7B00, 0xFFD000, Decal::Cracks,        Spoiler::None,    1.0f, kExhaust, 0},
    {Shape::Proto,     86, 50, 0x17171C, 0xFFD166, 0xFFFFFF, Decal::Ring,          Spoiler::Wing,    1.0f, kUnderglow, 0xFFD166},
    {Shape::Hover,     86, 50, 0x06D6A0, 0x073B4C, 0xFFFFFF, Decal::Circuit,       Spoiler::None,    1.0f, kUnderglow, 0x06D6A0},
    {Shape::Wedge,     88, 54, 0x7209B7, 0xFFFFFF, 0xF72585, Decal::Comet,         Spoiler::BigWing, 1.0f, kExhaust, 0},
    {Shape::Comet,     88, 50, 0xF15BB5, 0x00BBF9, 0xFEE440, Decal::Stars,         Spoiler::None,    1.0f, kFins, 0},
    {Shape::Proto,     90, 54, 0xFFF3B0, 0xFF5400, 0xFFBD00, Decal::Burst,         Spoiler::BigWing, 1.0f, kFins | kExhaust, 0},
    {Shape::Hover,     90, 54, 0x2A0A4A, 0x9D4EDD, 0xE0AAFF, Decal::Swirl,         Spoiler::None,    1.0f, kUnderglow, 0x9D4EDD},
    {Shape::Rocket,    90, 56, 0x2E3136, 0xFF9E00, 0xFF4800, Decal::Ring,          Spoiler::None,    1.0f, kExhaust | kUnderglow, 0xFF9E00},
    {Shape::Wedge,     92, 56, 0x3F37C9, 0xFFD60A, 0x4CC9F0, Decal::Infinity,      Spoiler::BigWing, 1.0f, kAura | kCrown, 0xFFD60A},
    // 41-60: legends
    {Shape::Monster,   80, 44, 0xE9B949, 0xD00000, 0xFF7B00, Decal::Flames,        Spoiler::None,    1.05f, kAura, 0xFFE38A},
    {Shape::OpenWheel, 88, 40, 0xD9E2EC, 0x00B4D8, 0x023E8A, Decal::WideStripe,    Spoiler::BigWing, 1.0f, kAura, 0x90E0EF},
    {Shape::Hover,     88, 52, 0xC9184A, 0xFFD6E0, 0xFFC300, Decal::Chevrons,      Spoiler::None,    1.0f, kUnderglow, 0xFF4D6D},
    {Shape::Proto,     90, 52, 0x2D6A4F, 0xB7E4C7, 0xFFD166, Decal::Circuit,       Spoiler::Wing,    1.0f, kFins | kAura, 0x52B788},
    {Shape::Wedge,     90, 54, 0x0353A4, 0xFFFFFF, 0x00F5D4, Decal::Sash,          Spoiler::BigWing, 1.0f, kAura, 0x4895EF},
    {Shape::Comet,     90, 50, 0xE8A598, 0xFFFFFF, 0x9E2A2B, Decal::Stars,         Spoiler::None,    1.0f, kFins | kAura, 0xFFC2B4},
    {Shape::Rocket,    90, 54, 0x1B1B1E, 0x39FF14, 0xCCFF33, Decal::Cracks,        Spoiler::None,    1.0f, kExhaust | kUnderglow, 0x39FF14},
    {Shape::Buggy,     84, 46, 0xFFB627, 0x3D405B, 0xFFFFFF, Decal::Checker,       Spoiler::Wing,    1.2f, kCage | kSpare | kAura, 0xFFE38A},
    {Shape::Spyder,    92, 52, 0xF8F4E3, 0xFF006E, 0x3A86FF, Decal::Rainbow,       Spoiler::Wing,    1.0f, kAura, 0xFFFFFF},
    {Shape::Monster,   84, 46, 0x7B2CBF, 0xFFD60A, 0xFFFFFF, Decal::Stars,         Spoiler::None,    1.1f, kCrown | kAura, 0xC77DFF},
    {Shape::GT,        92, 54, 0xCAF0F8, 0x0077B6, 0xFFFFFF, Decal::Chevrons,      Spoiler::Wing,    1.0f, kAura | kIntakes, 0x90E0EF},
    {Shape::Hover,     92, 56, 0xFF4800, 0xFFD000, 0x6A040F, Decal::Flames,        Spoiler::None,    1.0f, kUnderglow, 0xFF9E00},
    {Shape::OpenWheel, 92, 42, 0x1E1E24, 0xFFC300, 0xFFFFFF, Decal::CentreStripes, Spoiler::BigWing, 1.0f, kCrown | kAura, 0xFFD60A},
    {Shape::Proto,     92, 56, 0xA7C957, 0x1E1E24, 0xF2E8CF, Decal::Bolt,          Spoiler::BigWing, 1.0f, kFins | kUnderglow, 0xCCFF33},
    {Shape::Wedge,     92, 56, 0xFF5E5B, 0xFFED66, 0x5B5F97, Decal::Burst,         Spoiler::BigWing, 1.0f, kExhaust | kAura, 0xFFB4A2},
    {Shape::Comet,     92, 52, 0x240046, 0xE0AAFF, 0xFFFFFF, Decal::Stars,         Spoiler::None,    1.0f, kFins | kUnderglow, 0xC77DFF},
    {Shape::Rocket,    92, 56, 0xFFD700, 0x8B0000, 0xFFFFFF, Decal::Ring,          Spoiler::Wing,    1.0f, kCrown | kExhaust | kAura, 0xFFE38A},
    {Shape::Monster,   88, 48, 0x00F5D4, 0x240046, 0xFEE440, Decal::Circuit,       Spoiler::None,    1.1f, kUnderglow, 0x00F5D4},
    {Shape::Hover,     92, 58, 0xFFFFFF, 0xFF70A6, 0x70D6FF, Decal::Rainbow,       Spoiler::None,    1.0f, kCrown | kUnderglow, 0xFF70A6},
    {Shape::Wedge,     92, 58, 0xFFC300, 0x7209B7, 0xFFFFFF, Decal::Infinity,      Spoiler::BigWing, 1.0f, kCrown | kAura | kExhaust, 0xFFD60A},
}};
// clang-format on

enum class Cabin { Closed, Open, Canopy };
// Decides when the wheels are painted: Tucked goes beneath the body, Exposed on top of it beside
// the flanks, and Hidden is replaced by thruster pods.
enum class Wheels { Tucked, Exposed, Hidden };
// Covers front and rear lamps together. None leaves out the tail lamps as well, and Strip brings
// its own rear bar.
enum class Lights { Round, Square, Slim, Strip, None };

// The body of a shape: outline, cabin, wheels and lights.
struct BodyPlan {
    // Widths here are factors of half the car's width; lengths and positions are fractions of its
    // length, counted from the nose. One plan therefore serves cars of different sizes.
    float nose;       // half width at the nose, relative to the body's half width
    float noseLen;    // part of the length over which the nose widens
    float noseCurve;  // 0.5 rounds the nose, larger values sharpen it
    float tail;
    float tailLen;
    // Taken off the width with a soft bell curve centred on the middle of the car.
    float waist;  // pinch in the middle
    // Added to the width around both axles, so a body can become wider than the row's nominal
    // width at the wheels.
    float bulge;  // wheel arches
    float axleFront;
    float axleRear;
    Cabin cabin;
    // The cabin runs from here to `cabinTo`. Its width is a factor of the body's own width at
    // those places, so the glass follows the outline.
    float cabinFrom;
    float cabinTo;
    float cabinWidth;
    float windshield;  // part of the cabin that is front glass
    float rearWindow;
    Wheels wheels;
    // In design units, unlike the fractions above, and multiplied by the row's `wheel` factor
    // before use.
    float wheelLen;
    float wheelWidth;
    Lights lights;
};

// The values are matched to the fields by position, so a change to the order of BodyPlan must be
// repeated in each case. Swapped floats would still compile and only show up as a bent car.
BodyPlan PlanOf(Shape shape) {
    switch (shape) {
        case Shape::Hatch:
            return {0.72f,         0.16f, 0.5f, 0.9f,  0.08f, 0.0f,  0.03f,          0.2f, 0.8f,
                    Cabin::Closed, 0.3f,  0.9f, 0.84f, 0.3f,  0.12f, Wheels::Tucked, 12,   7,
                    Lights::Round};
        case Shape::Bug:
            return {0.45f,         0.32f, 0.5f, 0.62f, 0.3f, 0.05f, 0.1f,           0.22f, 0.78f,
                    Cabin::Closed, 0.3f,  0.8f, 0.8f,  0.3f, 0.22f, Wheels::Tucked, 13,    7,
                    Lights::Round};
        case Shape::Wagon:
            return {0.8f,          0.1f, 0.5f,  0.95f, 0.05f, 0.0f,  0.02f,          0.18f, 0.82f,
                    Cabin::Closed, 0.3f, 0.95f, 0.86f, 0.2f,  0.07f, Wheels::Tucked, 13,    7,
                    Lights::Square};
        case Shape::Coupe:
            return {0.62f,         0.2f,  0.5f,  0.85f, 0.1f,  0.04f, 0.06f,          0.2f, 0.8f,
                    Cabin::Closed, 0.38f, 0.76f, 0.8f,  0.35f, 0.28f, Wheels::Tucked, 14,   8,
                    Lights::Slim};
        case Shape::Pickup:
            return {0.82f,         0.1f,  0.5f,  0.95f, 0.04f, 0.0f,  0.03f,          0.18f, 0.8f,
                    Cabin::Closed, 0.26f, 0.52f, 0.86f, 0.38f, 0.16f, Wheels::Tucked, 14,    8,
                    Lights::Square};
        case Shape::Roadster:
            return {0.5f, 0.25f,          0.5f,        0.7f,  0.2f,         0.08f, 0.12f,
                    0.2f, 0.8f,           Cabin::Open, 0.45f, 0.76f,        0.78f, 0.0f,
                    0.0f, Wheels::Tucked, 13,          7,     Lights::Round};
        case Shape::Sedan:
            return {0.72f,         0.14f, 0.5f,  0.88f, 0.08f, 0.02f, 0.03f,          0.19f, 0.81f,
                    Cabin::Closed, 0.32f, 0.72f, 0.82f, 0.3f,  0.22f, Wheels::Tucked, 14,    8,
                    Lights::Square};
        case Shape::Buggy:
            return {0.55f, 0.2f,        0.5f,         0.75f, 0.12f, 0.1f, 0.0f, 0.16f,
                    0.84f, Cabin::Open, 0.3f,         0.74f, 0.84f, 0.0f, 0.0f, Wheels::Exposed,
                    15,    9,           Lights::Round};
        case Shape::GT:
            return {0.55f,         0.25f, 0.6f, 0.85f, 0.12f, 0.06f, 0.07f,          0.2f, 0.8f,
                    Cabin::Closed, 0.46f, 0.8f, 0.74f, 0.38f, 0.3f,  Wheels::Tucked, 15,   8,
                    Lights::Slim};
        case Shape::Spyder:
            return {0.45f, 0.3f,           0.7f,        0.82f, 0.12f,       0.06f, 0.08f,
                    0.2f,  0.8f,           Cabin::Open, 0.45f, 0.72f,       0.76f, 0.0f,
                    0.0f,  Wheels::Tucked, 15,          8,     Lights::Slim};
        case Shape::Wedge:
            return {0.28f,         0.45f, 1.0f,  0.92f, 0.08f, 0.03f, 0.07f,          0.22f, 0.8f,
                    Cabin::Closed, 0.33f, 0.64f, 0.72f, 0.45f, 0.32f, Wheels::Tucked, 16,    9,
                    Lights::Slim};
        case Shape::OpenWheel:
            return {0.2f,  0.42f,           3.0f,        0.4f, 0.3f,        0.0f,  0.0f,
                    0.17f, 0.84f,           Cabin::Open, 0.4f, 0.58f,       0.55f, 0.0f,
                    0.0f,  Wheels::Exposed, 15,          10,   Lights::None};
        case Shape::Proto:
            return {0.5f,          0.22f, 0.8f,  0.9f,  0.1f, 0.12f, 0.14f,          0.2f, 0.8f,
                    Cabin::Canopy, 0.26f, 0.58f, 0.52f, 0.0f, 0.0f,  Wheels::Tucked, 16,   9,
                    Lights::Slim};
        case Shape::Monster:
            return {0.86f,         0.12f, 0.5f,  0.95f,           0.06f, 0.0f,
                    0.0f,          0.2f,  0.8f,  Cabin::Closed,   0.26f, 0.56f,
                    0.86f,         0.36f, 0.16f, Wheels::Exposed, 24,    14,
                    Lights::Square};
        case Shape::Comet:
            return {0.5f,          0.3f,  0.5f,  0.3f,  0.45f, 0.0f, 0.05f,          0.22f, 0.76f,
                    Cabin::Canopy, 0.24f, 0.56f, 0.56f, 0.0f,  0.0f, Wheels::Tucked, 15,    8,
                    Lights::Round};
        case Shape::Hover:
            return {0.35f,         0.35f, 0.8f, 0.75f, 0.15f, 0.1f, 0.0f,           0.24f, 0.76f,
                    Cabin::Canopy, 0.3f,  0.6f, 0.5f,  0.0f,  0.0f, Wheels::Hidden, 16,    8,
                    Lights::Strip};
        case Shape::Rocket:
            return {0.4f,          0.35f, 0.6f,  0.8f, 0.05f, 0.0f,  0.05f,          0.2f, 0.8f,
                    Cabin::Closed, 0.4f,  0.72f, 0.7f, 0.4f,  0.25f, Wheels::Tucked, 16,   9,
                    Lights::Strip};
    }
    // Reached only for a value outside the enum, which is drawn as a hatchback.
    return PlanOf(Shape::Hatch);
}

Color Hex(std::uint32_t hex) {
    return Color::FromHex(hex);
}

// Level 61 and up: the legend bodies again, in colours turned round the wheel.
// The table is written in catalogue sizes; on the canvas the biggest cars keep room for
// their wings, exhaust flames and shadow.
CarRow Fitted(CarRow row) {
    // Squeezes the range of lengths rather than scaling it from zero: a length of 54 becomes 50,
    // and 92 becomes 80.4. Small and large cars therefore come closer together while their order
    // by length stays the same.
    row.length = 50.0f + (row.length - 54.0f) * 0.8f;
    row.width *= 0.94f;
    return row;
}

CarRow DesignOf(int level) {
    // Zero and negative levels show the first car, so an odd level number never reaches the table
    // as an index.
    if (level < 1) {
        return kCars[0];
    }
    if (level <= ArtCars::DesignedLevels) {
        return kCars[static_cast<std::size_t>(level - 1)];
    }
    // Level 61 gives 0, which takes row 40 (the level 41 car) at hue 0; level 62 takes row 41 at
    // hue 137.5. After twenty levels the bodies start over: level 81 uses row 40 again, now at hue
    // 230, so it looks different.
    int beyond = level - ArtCars::DesignedLevels - 1;
    CarRow row = kCars[static_cast<std::size_t>(40 + beyond % 20)];
    float hue = std::fmod(beyond * 137.5f, 360.0f);
    // The row stores packed colours, so the computed ones are packed back into 0xRRGGBB.
    auto toHex = [](Color c) {
        return (std::uint32_t{c.R8()} << 16) | (std::uint32_t{c.G8()} << 8) | c.B8();
    };
    row.body = toHex(ArtStyle::Hsv(hue, 0.7f, 0.92f));
    // Accents and glow sit at fixed distances from the body's hue, so the four colours keep their
    // contrast wherever the hue lands.
    row.accent = toHex(ArtStyle::Hsv(hue + 150.0f, 0.8f, 1.0f));
    row.accent2 = toHex(ArtStyle::Hsv(hue + 210.0f, 0.5f, 1.0f));
    row.glow = toHex(ArtStyle::Hsv(hue + 40.0f, 0.5f, 1.0f));
    // Adds the crown to the row's existing extras, so generated levels keep the parts of the car
    // they reuse.
    row.extras |= kCrown;
    return row;
}

// The common way from level to row for painting, BodyColor and LookOf. Going round it would skip
// Fitted and give sizes that differ from the picture.
CarRow RowOf(int level) {
    return Fitted(DesignOf(level));
}

// Badge colours step up every ten levels, so a glance tells the car's league.
Color BadgeColor(int level) {
    static const std::array<std::uint32_t, 6> tiers = {0x38B000, 0x1E88E5, 0x8E44AD,
                                                       0xF77F00, 0xE63946, 0xD4A017};
    // Subtracting 1 first keeps each tenth level in the lower group: level 10 gives tier 0 and
    // level 11 tier 1. From level 51 on the last colour stays, and levels below 1 count as 1.
    int tier = Mathf::Clamp((std::max(level, 1) - 1) / 10, 0, static_cast<int>(tiers.size()) - 1);
    return Hex(tiers[static_cast<std::size_t>(tier)]);
}

// Paints one car onto one canvas. The row, plan and colours are fixed on construction, and the
// helpers share them while passing along the layer they draw on. The painter keeps only a
// reference to the target canvas, so it must not outlive it.
class CarPainter {
public:
    // The car is centred on a height of 48 rather than 50, which leaves more room behind the tail
    // for flames and shadow. At the greatest table length of 92, fitted to 80.4, the body runs
    // from 7.8 to 88.2.
    CarPainter(const CarRow& row, PixelCanvas& canvas)
        : _Row(row),
          _Plan(PlanOf(row.shape)),
          _Canvas(canvas),
          _Frame(ArtStyle::Fit(canvas)),
          _Top(48.0f - row.length * 0.5f),
          _Body(Hex(row.body)),
          _Accent(Hex(row.accent)),
          _Accent2(Hex(row.accent2)),
          _Trim(ArtStyle::Darker(Hex(row.body), 0.55f)) {}

    // The order of the calls is the stacking order. The car is finished on its own canvas first,
    // because the ink outline and the drop shadow are both made from its complete shape.
    void Paint() {
        PixelCanvas car(_Canvas.width(), _Canvas.height());
        // Tucked wheels go down before the body, which then hides their inner halves.
        if (_Plan.wheels == Wheels::Tucked) {
            PaintWheels(car, false);
        }
        PaintBody(car);
        PaintCabin(car);
        PaintLights(car);
        PaintExtras(car);
        PaintSpoiler(car);
        // Exposed wheels come after the body and spoiler so that their axle arms and rims stay
        // visible.
        if (_Plan.wheels == Wheels::Exposed) {
            PaintWheels(car, true);
        }
        if (_Plan.wheels == Wheels::Hidden) {
            PaintThrusters(car);
        }
        ArtStyle::InkOutline(car);
        // The flames are added after the outline and so get no ink line, but they still count
        // towards the shadow made below.
        if (Has(kExhaust)) {
            PaintExhaust(car);
        }

        PixelCanvas out(_Canvas.width(), _Canvas.height());
        float s = _Frame.scale;
        // The shadow falls down and slightly to the right by an amount that grows with the
        // picture. Its last setting is kept at 1 or more, where a small scale would round it down
        // to 0.
        ArtStyle::DropShadow(out, car, {s * 1.5f, s * 3.0f}, 0.35f,
                             std::max(1, static_cast<int>(s * 2.0f)));
        // The glow lies over the shadow but under the car, so it lights the ground without tinting
        // the paintwork.
        PaintGlow(out);
        ArtStyle::Composite(out, car);
        // Replaces the canvas instead of blending onto it. Anything drawn there earlier is lost,
        // so callers must add badges or gifts afterwards.
        _Canvas = std::move(out);
    }

private:
    bool Has(unsigned extra) const { return (_Row.extras & extra) != 0; }
    // Maps a fraction of the car's length to a height in design units, with 0 at the nose tip and
    // 1 at the tail. Values outside that range simply land in front of or behind the car.
    float Y(float t) const { return _Top + t * _Row.length; }
    // Half the body's width at `t`, in design units. The nose or tail curve sets the base factor,
    // then the waist is taken off and the wheel arches added. The other painters place their parts
    // from this result, so a change here moves lamps, mirrors, wheels and glass along with the
    // outline.
    float HalfWidth(float t) const {
        const BodyPlan& p = _Plan;
        float f = 1.0f;
        if (t < p.noseLen) {
            // `u` falls from 1 at the tip to 0 where the nose ends, so the factor grows from
            // `nose` to 1. For the Wedge (0.28, 0.45, 1.0), t = 0.225 gives u = 0.5 and a factor
            // of 0.28 + 0.72 * 0.75 = 0.82.
            float u = 1.0f - t / p.noseLen;
            f = p.nose + (1.0f - p.nose) * std::pow(std::max(0.0f, 1.0f - u * u), p.noseCurve);
        } else if (t > 1.0f - p.tailLen) {
            // The same curve mirrored for the tail, with the square root fixing it to a rounded
            // shape. The limit at 0 keeps rounding from passing a negative number to the root.
            float u = (t - (1.0f - p.tailLen)) / p.tailLen;
            f = p.tail + (1.0f - p.tail) * std::sqrt(std::max(0.0f, 1.0f - u * u));
        }
        // A bell curve that is 1 at distance 0 and falls to about 0.37 at distance `w`. Arches and
        // waist therefore fade into the outline without a kink.
        auto bump = [](float d, float w) { return std::exp(-(d * d) / (w * w)); };
        f -= p.waist * bump(t - 0.5f, 0.18f);
        f += p.bulge * (bump(t - p.axleFront, 0.09f) + bump(t - p.axleRear, 0.09f));
        return _Row.width * 0.5f * f;
    }

    // Fills the body between t0 and t1, its half width scaled by `across`. The profile is
    // sampled on four lines per pixel row, with exact cover across: far cheaper than a
    // polygon walk, and the outline stays smooth at any size.
    void FillProfile(PixelCanvas& c, float across, float t0, float t1, const Brush& brush) const {
        // Each pixel row is sampled at 0.125, 0.375, 0.625 and 0.875 of its height. More lines
        // would smooth the slopes further at a higher cost.
        constexpr int kSubRows = 4;
        const float s = _Frame.scale;
        const float cx = _Frame.P(50.0f, 0.0f).x;
        const float top = _Frame.P(0.0f, Y(t0)).y;
        const float bottom = _Frame.P(0.0f, Y(t1)).y;
        PixelCanvas layer(c.width(), c.height());
        // The rows are limited to the canvas, so a profile that reaches past the edge is cut
        // instead of being written outside.
        int y0 = std::max(0, static_cast<int>(std::floor(top)));
        int y1 = std::min(c.height(), static_cast<int>(std::ceil(bottom)));
        std::array<float, kSubRows> half{};
        for (int y = y0; y < y1; ++y) {
            float widest = 0.0f;
            for (int k = 0; k < kSubRows; ++k) {
                float py = y + (k + 0.5f) / kSubRows;
                if (py < top || py > bottom) {
                    // Marks a line above or below the filled range. The loop below skips it but
                    // still divides by four, so a row with two of its lines inside gets half cover
                    // at the rounded end.
                    half[static_cast<std::size_t>(k)] = -1.0f;
                    continue;
                }
                // Undoes the frame's origin and scale and then Y(), turning a pixel height back
                // into a fraction of the length. It has to match those two mappings, or the
                // outline would slide against the parts placed with them.
                float t = ((py - _Frame.origin.y) / s - _Top) / _Row.length;
                half[static_cast<std::size_t>(k)] = HalfWidth(t) * across * s;
                widest = std::max(widest, half[static_cast<std::size_t>(k)]);
            }
            // Only the columns within the widest of the four lines are visited. When no line
            // counts, at most the centre column is tried, and its cover of 0 drops it.
            int x0 = std::max(0, static_cast<int>(std::floor(cx - widest)));
            int x1 = std::min(c.width(), static_cast<int>(std::ceil(cx + widest)));
            for (int x = x0; x < x1; ++x) {
                float cover = 0.0f;
                for (float h : half) {
                    if (h > 0.0f) {
                        // The width of the pixel's overlap with the body on this line. With the
                        // centre at 50 and a half width of 10.25, pixel 60 is covered from 60 to
                        // 60.25, which gives 0.25.
                        cover +=
                            Mathf::Clamp01(std::min(x + 1.0f, cx + h) - std::max(1.0f * x, cx - h));
                    }
                }
                cover /= kSubRows;
                if (cover <= 0.0f) {
                    continue;
                }
                // The brush is read at the pixel's centre and its alpha scaled by the cover, so a
                // gradient's own transparency is kept.
                Color color = brush.At({x + 0.5f, y + 0.5f});
                color.a *= cover;
                layer.SetPixel(x, y, color);
            }
        }
        ArtStyle::Composite(c, layer);
    }

    // A rounded pod between t0 and t1, `front` and `back` half widths wide (design units).
    std::vector<Vec2> Capsule(float t0, float t1, float front, float back, float bulge,
                              float shift = 0.0f) const {
        // The steps are spaced by a cosine, so points crowd at the two ends where the outline
        // curves most. The first step covers about 2 percent of the length and the middle one
        // about 14, which keeps the ends round with only twelve points a side.
        constexpr int kSteps = 11;
        std::vector<Vec2> right;
        for (int i = 0; i <= kSteps; ++i) {
            float u = static_cast<float>(i) / kSteps;
            float s = (1.0f - std::cos(Mathf::PI * u)) * 0.5f;
            // The width runs evenly from `front` to `back`, with `bulge` added most strongly
            // halfway.
            float half = Mathf::Lerp(front, back, s) + bulge * std::sin(Mathf::PI * s);
            // Rounds both ends. The factor is 0 at the very ends and already about 0.93 a tenth of
            // the way in, so the pod keeps nearly its full width along most of its length.
            half *=
                std::pow(std::max(0.0f, 1.0f - std::pow(std::fabs(2.0f * s - 1.0f), 6.0f)), 0.25f);
            right.push_back({half, Y(t0 + (t1 - t0) * s)});
        }
        std::vector<Vec2> pts;
        // Goes down the right side and back up the left, giving one outline in order. Both ends
        // have a half width of 0, so the two sides meet on the centre line.
        for (const Vec2& p : right) {
            pts.push_back(_Frame.P(50.0f + shift + p.x, p.y));
        }
        for (auto it = right.rbegin(); it != right.rend(); ++it) {
            pts.push_back(_Frame.P(50.0f + shift - it->x, it->y));
        }
        return pts;
    }

    // Repeats the first point at the end so the line closes. `pts` must hold at least one point.
    // The width never drops below one pixel, which keeps inner lines visible on small canvases.
    void InkStroke(PixelCanvas& c, const std::vector<Vec2>& pts, float widthScale = 0.5f) const {
        std::vector<Vec2> closed = pts;
        closed.push_back(pts.front());
        ArtStyle::Polyline(c, closed, std::max(1.0f, ArtStyle::InkWidth(c) * widthScale),
                           ArtStyle::Ink());
    }

    // ---- body -------------------------------------------------------------------------

    void PaintBody(PixelCanvas& car) {
        // The full profile is laid down dark, and the paint above it is only 0.86 as wide and runs
        // from 0.02 to 0.98. The dark part left round it reads as the car's rounded flank.
        FillProfile(car, 1.0f, 0.0f, 1.0f, ArtStyle::Darker(_Body, 0.28f));
        PixelCanvas paint(car.width(), car.height());
        FillProfile(paint, 0.86f, 0.02f, 0.98f,
                    Brush::Linear(_Frame.P(0, Y(0.0f)), _Frame.P(0, Y(1.0f)),
                                  ArtStyle::Lighter(_Body, 0.12f), _Body));
        PixelCanvas mask = paint;  // the paint's own coverage keeps decals on the body
        // The decal goes onto the paint layer, not straight onto the car, so that it can be
        // trimmed to the mask before the two are merged.
        PaintDecal(paint);
        ArtStyle::KeepInside(paint, mask);
        ArtStyle::Composite(car, paint);
        // Light from the upper left catches the hood.
        float hw = HalfWidth(0.25f);
        // The patch sits left of the centre, and its size follows the hood's width, so narrow
        // noses get a narrower one.
        car.FillEllipse(_Frame.P(50.0f - hw * 0.45f, Y(0.2f)),
                        {_Frame.S(hw * 0.16f), _Frame.S(_Row.length * 0.1f)},
                        ArtStyle::WithAlpha(Color::White(), 0.35f));
    }

    // Draws in design units, with x measured from the centre line at 50 as parts of the car's
    // width. Shapes may run far past the body: several rectangles begin partway down and are still
    // a full car length long. PaintBody cuts off the excess, so this must only be given a layer
    // that is masked afterwards.
    void PaintDecal(PixelCanvas& c) {
        const float w = _Row.width;
        const float top = Y(0.0f);
        const float len = _Row.length;
        const Frame& f = _Frame;
        switch (_Row.decal) {
            case Decal::None:
                return;
            case Decal::Rust: {
                const std::array<Vec2, 6> spots = {Vec2{-0.3f, 0.15f}, {0.28f, 0.3f},
                                                   {-0.25f, 0.62f},    {0.3f, 0.78f},
                                                   {0.05f, 0.9f},      {-0.05f, 0.45f}};
                for (std::size_t i = 0; i < spots.size(); ++i) {
                    // The radii repeat in threes as 0.09, 0.12 and 0.15 of the width, which keeps
                    // the rust uneven yet identical on each call.
                    float r = w * (0.09f + 0.03f * (i % 3));
                    c.FillEllipse(f.P(50 + spots[i].x * w, Y(spots[i].y)), {f.S(r), f.S(r * 0.75f)},
                                  _Accent);
                    c.FillCircle(f.P(50 + spots[i].x * w + r * 0.3f, Y(spots[i].y) - r * 0.2f),
                                 f.S(r * 0.35f), ArtStyle::Darker(_Accent, 0.3f));
                }
                // A grey primer patch where a door was replaced.
                c.FillRect(f.R(50 + w * 0.08f, Y(0.5f), w * 0.42f, len * 0.16f), _Accent2);
                return;
            }
            case Decal::CentreStripes:
                c.FillRect(f.R(50 - w * 0.17f, top, w * 0.1f, len), _Accent);
                c.FillRect(f.R(50 + w * 0.07f, top, w * 0.1f, len), _Accent);
                return;
            case Decal::WideStripe:
                c.FillRect(f.R(50 - w * 0.14f, top, w * 0.28f, len), _Accent);
                c.FillRect(f.R(50 - w * 0.03f, top, w * 0.06f, len), _Accent2);
                return;
            case Decal::SideStripes:
                // The thin second line lies 0.09 of the width further in. Multiplying by `side`
                // keeps it on the inner side of both stripes.
                for (float side : {-1.0f, 1.0f}) {
                    float x = 50 + side * w * 0.31f;
                    c.FillRect(f.R(x - w * 0.05f, top, w * 0.1f, len), _Accent);
                    c.FillRect(f.R(x - side * w * 0.09f - w * 0.015f, top, w * 0.03f, len),
                               _Accent2);
                }
                return;
            case Decal::Sash:
                // Both bands drop by 0.36 of the length from left to right, so they stay parallel.
                // They reach a full width to either side, well past the body.
                c.FillPolygon(f.Poly({{50 - w, Y(0.0f)},
                                      {50 - w, Y(0.14f)},
                                      {50 + w, Y(0.5f)},
                                      {50 + w, Y(0.36f)}}),
                              _Accent);
                c.FillPolygon(f.Poly({{50 - w, Y(0.17f)},
                                      {50 - w, Y(0.22f)},
                                      {50 + w, Y(0.58f)},
                                      {50 + w, Y(0.53f)}}),
                              _Accent2);
                return;
            case Decal::Flames:
                // The longer flames go first, in the second accent. The shorter ones cover their
                // base and leave the tips as a coloured border: 0.55 of the length against 0.4 *
                // 0.7 = 0.28.
                PaintFlames(c, top, len * 0.55f, _Accent2, 1.0f);
                PaintFlames(c, top, len * 0.4f, _Accent, 0.7f);
                return;
            case Decal::Bolt: {
                float cx = 50;
                c.FillPolygon(f.Poly({{cx + w * 0.12f, top},
                                      {cx - w * 0.22f, Y(0.45f)},
                                      {cx + w * 0.02f, Y(0.45f)},
                                      {cx - w * 0.14f, Y(1.0f)},
                                      {cx + w * 0.24f, Y(0.38f)},
                                      {cx + w * 0.0f, Y(0.38f)},
                                      {cx + w * 0.3f, top}}),
                              _Accent);
                return;
            }
            case Decal::Checker: {
                float cell = w * 0.14f;
                for (int row = 0; row < 2; ++row) {
                    for (int col = -4; col < 4; ++col) {
                        // Testing against 0 rather than 1 matters, because `col` is negative on
                        // the left side and the remainder of a negative odd number is -1.
                        if ((row + col) % 2 != 0) {
                            continue;
                        }
                        c.FillRect(f.R(50 + col * cell, Y(0.12f) + row * cell, cell, cell),
                                   _Accent2);
                    }
                }
                c.FillRect(f.R(50 - w * 0.05f, Y(0.12f) + cell * 2, w * 0.1f, len), _Accent);
                return;
            }
            case Decal::Circuit: {
                // Taken from the ink width, which is already in pixels, so it is used without f.S.
                float t = ArtStyle::InkWidth(c) * 0.7f;
                for (float side : {-1.0f, 1.0f}) {
                    std::vector<Vec2> line = {
                        f.P(50 + side * w * 0.08f, top),      f.P(50 + side * w * 0.08f, Y(0.2f)),
                        f.P(50 + side * w * 0.3f, Y(0.3f)),   f.P(50 + side * w * 0.3f, Y(0.75f)),
                        f.P(50 + side * w * 0.12f, Y(0.85f)), f.P(50 + side * w * 0.12f, Y(1.0f))};
                    ArtStyle::Polyline(c, line, t, _Accent);
                    c.FillCircle(f.P(50 + side * w * 0.3f, Y(0.3f)), t * 1.4f, _Accent2);
                    c.FillCircle(f.P(50 + side * w * 0.12f, Y(0.85f)), t * 1.4f, _Accent2);
                    c.FillCircle(f.P(50 + side * w * 0.2f, Y(0.14f)), t * 1.2f, _Accent);
                }
                return;
            }
            case Decal::Stars: {
                const std::array<Vec2, 7> at = {Vec2{-0.25f, 0.12f}, {0.22f, 0.2f}, {0.0f, 0.3f},
                                                {-0.3f, 0.62f},      {0.3f, 0.7f},  {-0.15f, 0.88f},
                                                {0.18f, 0.92f}};
                for (std::size_t i = 0; i < at.size(); ++i) {
                    float r = w * (i % 2 == 0 ? 0.11f : 0.07f);
                    c.FillPolygon(ArtStyle::Star(f.P(50 + at[i].x * w, Y(at[i].y)), f.S(r),
                                                 f.S(r * 0.45f), 5, i * 17.0f),
                                  i % 2 == 0 ? _Accent : _Accent2);
                }
                return;
            }
            case Decal::Comet:
                // Three heads sit side by side, the middle one smaller and in the second accent.
                // Each tail is a triangle narrowing from the head's full width almost to a point
                // near the rear.
                for (int i = 0; i < 3; ++i) {
                    float x = 50 - w * 0.25f + i * w * 0.25f;
                    float r = w * (0.08f - 0.015f * (i % 2));
                    c.FillPolygon(
                        f.Poly({{x - r, Y(0.12f)}, {x + r, Y(0.12f)}, {x + r * 0.1f, Y(0.95f)}}),
                        i == 1 ? _Accent2 : _Accent);
                    c.FillCircle(f.P(x, Y(0.12f)), f.S(r), i == 1 ? _Accent2 : _Accent);
                }
                return;
            case Decal::Ring:
                // Glow, ring and dark disc are stacked in that order. The disc, smaller than the
                // ring, hides the glow in the middle and leaves it showing around the ring.
                c.FillRadialGlow(f.P(50, Y(0.18f)), f.S(w * 0.42f),
                                 ArtStyle::WithAlpha(_Accent2, 0.6f), 1.5f);
                c.StrokeEllipse(f.P(50, Y(0.18f)), {f.S(w * 0.24f), f.S(w * 0.24f)}, f.S(w * 0.06f),
                                _Accent);
                c.FillCircle(f.P(50, Y(0.18f)), f.S(w * 0.17f), ArtStyle::Darker(_Body, 0.4f));
                return;
            case Decal::Swirl: {
                std::vector<Vec2> spiral;
                // Each of the 40 steps turns 0.42 radians, in all 16.8 or about 2.7 turns, while
                // the radius grows from 0.02 to 0.46 of the width.
                for (int i = 0; i <= 40; ++i) {
                    float a = i * 0.42f;
                    float r = w * 0.02f + w * 0.011f * i;
                    spiral.push_back(f.P(50 + r * std::cos(a), Y(0.2f) + r * std::sin(a)));
                }
                ArtStyle::Polyline(c, spiral, f.S(w * 0.05f), _Accent);
                c.FillCircle(f.P(50, Y(0.2f)), f.S(w * 0.05f), _Accent2);
                c.FillRect(f.R(50 - w * 0.35f, Y(0.62f), w * 0.7f, len * 0.04f), _Accent);
                c.FillRect(f.R(50 - w * 0.35f, Y(0.72f), w * 0.7f, len * 0.03f), _Accent2);
                return;
            }
            case Decal::TwoTone:
                // Starts 2 units in front of the nose so the colour covers its tip, and ends on a
                // slant, at 0.3 of the length on the right and 0.38 on the left.
                c.FillPolygon(f.Poly({{50 - w, top - 2},
                                      {50 + w, top - 2},
                                      {50 + w, Y(0.3f)},
                                      {50 - w, Y(0.38f)}}),
                              _Accent);
                c.FillRect(f.R(50 - w * 0.04f, Y(0.3f), w * 0.08f, len), _Accent2);
                return;
            case Decal::Infinity: {
                std::vector<Vec2> loop;
                // Follows a lemniscate, the lying figure eight. At angle 0 the point is furthest
                // right, and at a quarter turn it crosses the centre. Step 48 returns to the
                // start, so the line closes without an extra point.
                for (int i = 0; i <= 48; ++i) {
                    float a = Mathf::PI * 2.0f * i / 48.0f;
                    float d = 1.0f + std::sin(a) * std::sin(a);
                    loop.push_back(f.P(50 + w * 0.32f * std::cos(a) / d,
                                       Y(0.18f) + w * 0.32f * std::sin(a) * std::cos(a) / d));
                }
                c.FillRadialGlow(f.P(50, Y(0.18f)), f.S(w * 0.45f),
                                 ArtStyle::WithAlpha(_Accent2, 0.55f), 1.4f);
                ArtStyle::Polyline(c, loop, f.S(w * 0.07f), _Accent);
                c.FillRect(f.R(50 - w * 0.36f, Y(0.35f), w * 0.06f, len), _Accent);
                c.FillRect(f.R(50 + w * 0.30f, Y(0.35f), w * 0.06f, len), _Accent);
                return;
            }
            case Decal::Zigzag:
                for (float side : {-1.0f, 1.0f}) {
                    std::vector<Vec2> zig;
                    // Nine points from nose to tail swing between 0.22 and 0.36 of the width from
                    // the centre line. The left line takes the first accent and the right one the
                    // second.
                    for (int i = 0; i <= 8; ++i) {
                        float x = 50 + side * w * (i % 2 == 0 ? 0.22f : 0.36f);
                        zig.push_back(f.P(x, Y(i / 8.0f)));
                    }
                    ArtStyle::Polyline(c, zig, f.S(w * 0.08f), side < 0 ? _Accent : _Accent2);
                }
                return;
            case Decal::Spots: {
                const std::array<Vec2, 8> at = {Vec2{-0.25f, 0.14f}, {0.2f, 0.1f},  {0.32f, 0.4f},
                                                {-0.32f, 0.45f},     {0.0f, 0.22f}, {-0.22f, 0.85f},
                                                {0.26f, 0.82f},      {0.0f, 0.93f}};
                for (std::size_t i = 0; i < at.size(); ++i) {
                    c.FillCircle(f.P(50 + at[i].x * w, Y(at[i].y)),
                                 f.S(w * (i % 3 == 0 ? 0.1f : 0.075f)),
                                 i % 2 == 0 ? _Accent : _Accent2);
                }
                return;
            }
            case Decal::Chevrons:
                for (int i = 0; i < 3; ++i) {
                    // `y` is a height in design units, not a fraction. The arms lie further back
                    // than the middle point, so the chevrons point towards the nose.
                    float y = Y(0.08f + i * 0.09f);
                    std::vector<Vec2> v = {f.P(50 - w * 0.3f, y + w * 0.22f), f.P(50, y),
                                           f.P(50 + w * 0.3f, y + w * 0.22f)};
                    ArtStyle::Polyline(c, v, f.S(w * 0.08f), i == 1 ? _Accent2 : _Accent);
                }
                c.FillRect(f.R(50 - w * 0.04f, Y(0.42f), w * 0.08f, len), _Accent);
                return;
            case Decal::Cross:
                c.DrawLine(f.P(50 - w * 0.5f, top), f.P(50 + w * 0.5f, Y(1.0f)), f.S(w * 0.16f),
                           _Accent);
                c.DrawLine(f.P(50 + w * 0.5f, top), f.P(50 - w * 0.5f, Y(1.0f)), f.S(w * 0.16f),
                           _Accent);
                c.DrawLine(f.P(50 - w * 0.5f, top), f.P(50 + w * 0.5f, Y(1.0f)), f.S(w * 0.05f),
                           _Accent2);
                return;
            case Decal::Cracks: {
                // Already in pixels, hence no f.S below. Each crack is drawn twice, first as a
                // wide half-clear halo and then as the thin bright line on top.
                float t = f.S(w * 0.045f);
                const std::array<std::array<Vec2, 4>, 4> lines = {{
                    {Vec2{-0.4f, 0.1f}, {-0.15f, 0.2f}, {-0.22f, 0.35f}, {0.05f, 0.45f}},
                    {Vec2{0.4f, 0.15f}, {0.2f, 0.28f}, {0.3f, 0.4f}, {0.1f, 0.55f}},
                    {Vec2{-0.4f, 0.7f}, {-0.1f, 0.75f}, {-0.2f, 0.9f}, {0.05f, 1.0f}},
                    {Vec2{0.4f, 0.65f}, {0.15f, 0.8f}, {0.25f, 0.92f}, {0.1f, 1.0f}},
                }};
                for (const auto& line : lines) {
                    std::vector<Vec2> pts;
                    for (Vec2 p : line) {
                        pts.push_back(f.P(50 + p.x * w, Y(p.y)));
                    }
                    ArtStyle::Polyline(c, pts, t * 2.2f, ArtStyle::WithAlpha(_Accent, 0.45f));
                    ArtStyle::Polyline(c, pts, t, _Accent2);
                }
                return;
            }
            case Decal::Burst: {
                Vec2 centre = f.P(50, Y(0.2f));
                // Twelve wedges stand 30 degrees apart, each 0.13 radians to either side of its
                // middle, so body colour shows between them. The disc painted afterwards hides the
                // crowded point where they meet.
                for (int i = 0; i < 12; ++i) {
                    float a = i * Mathf::PI / 6.0f;
                    float a0 = a - 0.13f;
                    float a1 = a + 0.13f;
                    float r = f.S(len * 0.6f);
                    c.FillPolygon({centre, centre + Vec2{std::cos(a0), std::sin(a0)} * r,
                                   centre + Vec2{std::cos(a1), std::sin(a1)} * r},
                                  i % 2 == 0 ? _Accent : _Accent2);
                }
                c.FillCircle(centre, f.S(w * 0.14f), _Accent2);
                return;
            }
            case Decal::Rainbow: {
                static const std::array<std::uint32_t, 5> bands = {0xFF595E, 0xFFCA3A, 0x8AC926,
                                                                   0x1982C4, 0x6A4C93};
                // Five bands of 0.075 add up to 0.375 of the width. Starting two and a half bands
                // left of 50 centres them.
                float bw = w * 0.075f;
                for (std::size_t i = 0; i < bands.size(); ++i) {
                    c.FillRect(f.R(50 - bw * 2.5f + i * bw, top, bw, len), Hex(bands[i]));
                }
                return;
            }
        }
    }

    void PaintFlames(PixelCanvas& c, float top, float reach, Color color, float scale) const {
        const float w = _Row.width;
        // The outline starts in front of the nose and wider than the car, then comes back from
        // right to left along the tongues. PaintBody's mask later removes what lies outside the
        // body.
        std::vector<Vec2> pts = {{50 - w, top - 2}, {50 + w, top - 2}};
        constexpr int kTongues = 5;
        // Six tips lie a fifth of the width apart, with a notch at 45 percent of the preceding
        // tip's depth halfway to the next. The last tip gets no notch, since the outline closes
        // there.
        for (int i = kTongues; i >= 0; --i) {
            float x = 50 - w * 0.5f + w * i / kTongues;
            // The sine varies the tips between 0.65 and 1 of the reach. It depends only on `i`, so
            // both flame layers have matching shapes.
            float tip = reach * scale * (0.65f + 0.35f * std::fabs(std::sin(i * 1.7f + 0.4f)));
            pts.push_back({x, top + tip});
            if (i > 0) {
                pts.push_back({x - w * 0.5f / kTongues, top + tip * 0.45f});
            }
        }
        c.FillPolygon(_Frame.Poly(pts), color);
    }

    // ---- cabin ------------------------------------------------------------------------

    void PaintCabin(PixelCanvas& car) {
        switch (_Plan.cabin) {
            case Cabin::Closed:
                PaintClosedCabin(car);
                return;
            case Cabin::Open:
                PaintOpenCabin(car);
                return;
            case Cabin::Canopy:
                PaintCanopy(car);
                return;
        }
    }

    void PaintClosedCabin(PixelCanvas& car) {
        const BodyPlan& p = _Plan;
        float front = HalfWidth(p.cabinFrom) * p.cabinWidth * 0.86f;
        float back = HalfWidth(p.cabinTo) * p.cabinWidth * 0.9f;
        float bulge = HalfWidth((p.cabinFrom + p.cabinTo) * 0.5f) * p.cabinWidth * 0.06f;
        // The glass is painted over the whole cabin and the roof is laid on top. What the roof
        // leaves free becomes the windscreen, the rear window and thin side windows.
        std::vector<Vec2> glass = Capsule(p.cabinFrom, p.cabinTo, front, back, bulge);
        Color deep = Color::FromHex(0x2F5D8C);
        car.FillPolygon(glass, Brush::Linear(_Frame.P(0, Y(p.cabinFrom)), _Frame.P(0, Y(p.cabinTo)),
                                             ArtStyle::Glass(), deep));
        InkStroke(car, glass);
        float span = p.cabinTo - p.cabinFrom;
        // The two glass shares cut the roof short at front and back. For the Coupe, a cabin from
        // 0.38 to 0.76 with shares 0.35 and 0.28 gives a roof from 0.513 to about 0.654.
        float r0 = p.cabinFrom + span * p.windshield;
        float r1 = p.cabinTo - span * p.rearWindow;
        Color roof = Has(kAccentRoof) ? _Accent : ArtStyle::Lighter(_Body, 0.1f);
        std::vector<Vec2> top =
            Capsule(r0, r1, Mathf::Lerp(front, back, p.windshield) * 0.9f,
                    Mathf::Lerp(front, back, 1.0f - p.rearWindow) * 0.9f, bulge);
        car.FillPolygon(top, Brush::Linear(_Frame.P(0, Y(r0)), _Frame.P(0, Y(r1)),
                                           ArtStyle::Lighter(roof, 0.15f), roof));
        InkStroke(car, top, 0.4f);
        // Glint across the windscreen.
        float gy = Y(p.cabinFrom + span * p.windshield * 0.45f);
        car.DrawLine(_Frame.P(50 - front * 0.5f, gy + 1.5f), _Frame.P(50 - front * 0.1f, gy - 1.5f),
                     _Frame.S(1.6f), ArtStyle::WithAlpha(Color::White(), 0.75f));
        // These two shapes go without mirrors.
        if (_Row.shape != Shape::Monster && _Row.shape != Shape::Rocket) {
            PaintMirrors(car, front);
        }
        // The load bed belongs to shapes whose closed cabin ends near the middle, which leaves the
        // rear free.
        if (_Row.shape == Shape::Pickup || _Row.shape == Shape::Monster) {
            PaintBed(car);
        }
    }

    void PaintMirrors(PixelCanvas& car, float front) {
        float y = Y(_Plan.cabinFrom) + 2.5f;
        // Takes the larger of two distances, so the mirrors clear both the glass and the flank
        // even where the body is wider than the cabin.
        float x = std::max(front + 2.0f, HalfWidth(_Plan.cabinFrom) + 1.0f);
        for (float side : {-1.0f, 1.0f}) {
            car.FillEllipse(_Frame.P(50 + side * x, y), {_Frame.S(2.4f), _Frame.S(1.7f)},
                            ArtStyle::Darker(_Body, 0.15f));
        }
    }

    void PaintBed(PixelCanvas& car) {
        // Leaves a gap of 0.04 of the length behind the cabin and stops short of the tail. For the
        // Pickup that is 0.56 to 0.95.
        float t0 = _Plan.cabinTo + 0.04f;
        float t1 = 0.95f;
        float half = HalfWidth(0.8f) * 0.78f;
        Rect bed = _Frame.R(50 - half, Y(t0), half * 2, Y(t1) - Y(t0));
        car.FillRoundedRect(bed, _Frame.S(2.5f), ArtStyle::Darker(_Body, 0.5f));
        // Three grooves at a quarter, half and three quarters of the bed's width.
        for (int i = 1; i < 4; ++i) {
            float x = 50 - half + half * 2 * i / 4.0f;
            car.DrawLine(_Frame.P(x, Y(t0) + 2), _Frame.P(x, Y(t1) - 2), _Frame.S(1.2f),
                         ArtStyle::Darker(_Body, 0.3f));
        }
        car.StrokeRoundedRect(bed, _Frame.S(2.5f), ArtStyle::InkWidth(car) * 0.5f, ArtStyle::Ink());
    }

    void PaintOpenCabin(PixelCanvas& car) {
        const BodyPlan& p = _Plan;
        float front = HalfWidth(p.cabinFrom) * p.cabinWidth;
        float back = HalfWidth(p.cabinTo) * p.cabinWidth;
        // The windscreen takes the first 0.05 of the cabin and the cockpit the rest. The OpenWheel
        // shape skips the glass but keeps the same cockpit start.
        float screen = p.cabinFrom + 0.05f;
        if (_Row.shape != Shape::OpenWheel) {
            std::vector<Vec2> windscreen = Capsule(p.cabinFrom, screen, front * 0.95f, front, 0);
            car.FillPolygon(windscreen, ArtStyle::Glass());
            InkStroke(car, windscreen, 0.4f);
        }
        std::vector<Vec2> pit = Capsule(screen, p.cabinTo, front * 0.9f, back * 0.9f, 1.0f);
        Color interior = Color::FromHex(0x3B2F4A);
        car.FillPolygon(pit, interior);
        InkStroke(car, pit, 0.5f);
        Color seat = _Row.shape == Shape::Roadster ? _Accent : ArtStyle::Darker(_Accent2, 0.1f);
        float seatTop = Mathf::Lerp(screen, p.cabinTo, 0.4f);
        // The seats begin 40 percent into the cockpit and fill 80 percent of what remains.
        // Multiplying by the car's length turns the fraction into design units.
        float seatLen = (p.cabinTo - seatTop) * 0.8f * _Row.length;
        if (_Row.shape == Shape::OpenWheel) {
            // A single seat with the driver's helmet.
            Vec2 helmet = _Frame.P(50, Mathf::Lerp(Y(screen), Y(p.cabinTo), 0.55f));
            float r = _Frame.S(std::min(front, 6.5f));
            // Cars whose second accent is exactly this dark tone get a yellow helmet and the
            // others one in the first accent. The return below then skips the paired seats and
            // steering wheel.
            ArtStyle::Ball(car, helmet, r, _Accent2 == Hex(0x1E1E24) ? Hex(0xFFD60A) : _Accent);
            car.FillRoundedRect({helmet.x - r * 0.7f, helmet.y - r * 0.75f, r * 1.4f, r * 0.5f},
                                r * 0.25f, Color::FromHex(0x1B263B));
            return;
        }
        // Sizes come from the narrower end of the cockpit, so the seats fit at both. Centres at
        // 0.45 and half widths of 0.36 put each seat between 0.09 and 0.81 of that width, with a
        // gap in the middle.
        float seatHalf = std::min(front, back) * 0.36f;
        for (float side : {-1.0f, 1.0f}) {
            float cx = 50 + side * std::min(front, back) * 0.45f;
            Rect r = _Frame.R(cx - seatHalf, Y(seatTop), seatHalf * 2, seatLen);
            car.FillRoundedRect(r, _Frame.S(seatHalf * 0.5f), seat);
            car.FillRoundedRect(
                {r.x + r.width * 0.15f, r.y + r.height * 0.65f, r.width * 0.7f, r.height * 0.3f},
                _Frame.S(seatHalf * 0.3f), ArtStyle::Darker(seat, 0.25f));
        }
        // Steering wheel in front of the left seat.
        float cx = 50 - std::min(front, back) * 0.45f;
        car.StrokeEllipse(_Frame.P(cx, Y(seatTop) - 2.5f), {_Frame.S(3.2f), _Frame.S(1.6f)},
                          _Frame.S(1.2f), Color::FromHex(0x111111));
    }

    void PaintCanopy(PixelCanvas& car) {
        const BodyPlan& p = _Plan;
        // The ellipse takes its width from the body at the cabin's midpoint and its height from
        // the cabin's length. Both radii are in pixels, so the glint below uses them directly.
        float mid = (p.cabinFrom + p.cabinTo) * 0.5f;
        Vec2 centre = _Frame.P(50, Y(mid));
        Vec2 radii{_Frame.S(HalfWidth(mid) * p.cabinWidth),
                   _Frame.S((p.cabinTo - p.cabinFrom) * _Row.length * 0.5f)};
        Color deep = Color::FromHex(0x23395B);
        car.FillEllipse(centre, radii,
                        Brush::Linear({0, centre.y - radii.y}, {0, centre.y + radii.y},
                                      ArtStyle::Glass(), deep));
        car.StrokeEllipse(centre, radii, ArtStyle::InkWidth(car) * 0.5f, ArtStyle::Ink());
        car.FillEllipse({centre.x - radii.x * 0.35f, centre.y - radii.y * 0.35f},
                        {radii.x * 0.22f, radii.y * 0.35f},
                        ArtStyle::WithAlpha(Color::White(), 0.7f));
        if (Has(kFins)) {
            // The shark fin running from the canopy to the tail.
            car.DrawLine({centre.x, centre.y + radii.y}, _Frame.P(50, Y(0.96f)), _Frame.S(2.4f),
                         ArtStyle::Darker(_Body, 0.2f));
        }
    }

    // ---- small parts ------------------------------------------------------------------

    void PaintLights(PixelCanvas& car) {
        const Frame& f = _Frame;
        Color lamp = Color::FromHex(0xFFF3B0);
        Color tail = Color::FromHex(0xFF2E4D);
        // Lamps are spaced by the body's width near each end, not by the row's nominal width, so
        // they stay on narrow noses and tails.
        float front = HalfWidth(0.05f);
        float back = HalfWidth(0.97f);
        float yF = Y(0.035f);
        float yB = Y(0.975f);
        switch (_Plan.lights) {
            case Lights::None:
                return;
            case Lights::Round:
                for (float side : {-1.0f, 1.0f}) {
                    // Cars with the Rust decal have a grey lamp on the right, while the left one
                    // still shines.
                    bool broken = _Row.decal == Decal::Rust && side > 0;
                    Vec2 at = f.P(50 + side * front * 0.62f, yF + 1.5f);
                    car.FillCircle(at, f.S(3.2f), broken ? Hex(0x8A8F99) : lamp);
                    car.FillCircle(at, f.S(1.6f), Color::White());
                    car.StrokeEllipse(at, {f.S(3.2f), f.S(3.2f)}, f.S(0.9f), ArtStyle::Ink());
                }
                break;
            case Lights::Square:
                for (float side : {-1.0f, 1.0f}) {
                    Rect r = f.R(50 + side * front * 0.62f - 3.5f, yF - 0.5f, 7.0f, 3.2f);
                    car.FillRoundedRect(r, f.S(1.0f), lamp);
                    car.StrokeRoundedRect(r, f.S(1.0f), f.S(0.8f), ArtStyle::Ink());
                }
                break;
            case Lights::Slim:
                for (float side : {-1.0f, 1.0f}) {
                    car.DrawLine(f.P(50 + side * front * 0.35f, yF + 1.6f),
                                 f.P(50 + side * front * 0.8f, yF + 0.2f), f.S(2.4f), lamp);
                }
                break;
            case Lights::Strip:
                car.DrawLine(f.P(50 - front * 0.7f, yF + 0.8f), f.P(50 + front * 0.7f, yF + 0.8f),
                             f.S(1.8f), Color::FromHex(0x9BF6FF));
                car.DrawLine(f.P(50 - back * 0.7f, yB - 0.8f), f.P(50 + back * 0.7f, yB - 0.8f),
                             f.S(1.8f), tail);
                // The rear bar is already painted, so this returns instead of breaking out to the
                // shared tail lamps below.
                return;
        }
        for (float side : {-1.0f, 1.0f}) {
            Rect r = f.R(50 + side * back * 0.66f - 3.0f, yB - 2.2f, 6.0f, 2.4f);
            car.FillRoundedRect(r, f.S(1.0f), tail);
        }
    }

    void PaintSpoiler(PixelCanvas& car) {
        const Frame& f = _Frame;
        float back = HalfWidth(0.96f);
        float yB = Y(1.0f);
        // A car without a decal would show the accent nowhere else on its paintwork, so its wing
        // takes the dark trim colour.
        Color wing = _Row.decal == Decal::None ? _Trim : _Accent;
        switch (_Row.spoiler) {
            case Spoiler::None:
                return;
            case Spoiler::Lip:
                // Stays narrower than the tail and ends 1 unit before it, so it does not change
                // the outline.
                car.FillRoundedRect(f.R(50 - back * 0.85f, yB - 3.2f, back * 1.7f, 2.2f), f.S(1.0f),
                                    _Trim);
                return;
            case Spoiler::Wing: {
                float half = _Row.width * 0.5f;
                // The posts go first. The blade covers their rear half, leaving 2.5 units visible
                // ahead of it.
                for (float side : {-1.0f, 1.0f}) {
                    car.FillRect(f.R(50 + side * half * 0.45f - 1.2f, yB - 7.0f, 2.4f, 5.0f),
                                 _Trim);
                }
                Rect r = f.R(50 - half, yB - 4.5f, half * 2, 4.5f);
                car.FillRoundedRect(r, f.S(1.5f), wing);
                car.StrokeRoundedRect(r, f.S(1.5f), ArtStyle::InkWidth(car) * 0.45f,
                                      ArtStyle::Ink());
                return;
            }
            case Spoiler::BigWing: {
                // At 0.56 of the width to each side, the blade is wider than the nominal body. The
                // end plates reach 4 units behind the tail, so this spoiler adds to the car's
                // outline.
                float half = _Row.width * 0.56f;
                Rect r = f.R(50 - half, yB - 3.5f, half * 2, 6.0f);
                car.FillRoundedRect(r, f.S(1.5f), wing);
                car.FillRect(f.R(50 - half, yB - 0.8f, half * 2, 1.2f),
                             ArtStyle::Darker(wing, 0.4f));
                for (float side : {-1.0f, 1.0f}) {
                    Rect plate = f.R(50 + side * half - 1.6f, yB - 6.0f, 3.2f, 10.0f);
                    car.FillRoundedRect(plate, f.S(1.2f), _Trim);
                }
                car.StrokeRoundedRect(r, f.S(1.5f), ArtStyle::InkWidth(car) * 0.45f,
                                      ArtStyle::Ink());
                return;
            }
        }
    }

    void PaintWheels(PixelCanvas& car, bool exposed) {
        const Frame& f = _Frame;
        // The row's factor scales length and width alike, so a bigger wheel keeps its proportions.
        float wl = _Plan.wheelLen * _Row.wheel;
        float ww = _Plan.wheelWidth * _Row.wheel;
        Color tyre = Color::FromHex(0x2B2B36);
        Color tread = Color::FromHex(0x4A4A58);
        for (float t : {_Plan.axleFront, _Plan.axleRear}) {
            float hw = HalfWidth(t);
            // The body of this shape is narrow at the axles, so the wheels are placed from the
            // car's full width instead and stand well clear of it.
            if (_Row.shape == Shape::OpenWheel) {
                hw = _Row.width * 0.36f;
            }
            // Exposed wheels leave a gap of 1 unit between body and tyre. Tucked ones are centred
            // almost on the body's edge, so about half of each is later covered.
            float x = exposed ? hw + ww * 0.5f + 1.0f : hw + ww * 0.02f;
            for (float side : {-1.0f, 1.0f}) {
                Vec2 c{50 + side * x, Y(t)};
                if (exposed) {
                    // The axle arm starts 2 units inside the body so that no gap opens at the
                    // edge, and the tyre then covers its outer end.
                    car.DrawLine(f.P(50 + side * (hw - 2), c.y), f.P(c.x, c.y), f.S(2.4f), _Trim);
                }
                Rect r = f.R(c.x - ww * 0.5f, c.y - wl * 0.5f, ww, wl);
                car.FillRoundedRect(r, f.S(ww * 0.38f), tyre);
                // About one tread gap for each 3 units, and no fewer than three. A wheel 10.8 long
                // gets 3 gaps, meaning 2 lines, and one 25.2 long gets 8 gaps with 7 lines.
                int lines = std::max(3, static_cast<int>(wl / 3.0f));
                for (int i = 1; i < lines; ++i) {
                    float y = c.y - wl * 0.5f + wl * i / lines;
                    car.DrawLine(f.P(c.x - ww * 0.32f, y), f.P(c.x + ww * 0.32f, y), f.S(1.0f),
                                 tread);
                }
                if (exposed) {
                    // Only exposed wheels show a rim. A size factor above 1.05 switches it to the
                    // second accent, so a row with exactly 1.05 still uses the first.
                    car.FillRoundedRect(
                        f.R(c.x - ww * 0.12f, c.y - wl * 0.3f, ww * 0.24f, wl * 0.6f),
                        f.S(ww * 0.1f), _Row.wheel > 1.05f ? _Accent2 : _Accent);
                    car.StrokeRoundedRect(r, f.S(ww * 0.38f), ArtStyle::InkWidth(car) * 0.45f,
                                          ArtStyle::Ink());
                }
            }
        }
        // The front wing belongs to the wheel step because it has to lie on top of the finished
        // nose. It is wider than the car's nominal width.
        if (exposed && _Row.shape == Shape::OpenWheel) {
            // Front wing.
            float half = _Row.width * 0.62f;
            Rect r = f.R(50 - half, Y(0.0f) - 1.0f, half * 2, 4.0f);
            car.FillRoundedRect(r, f.S(1.2f), _Accent);
            car.StrokeRoundedRect(r, f.S(1.2f), ArtStyle::InkWidth(car) * 0.45f, ArtStyle::Ink());
        }
    }

    void PaintThrusters(PixelCanvas& car) {
        const Frame& f = _Frame;
        // A hovering car without a glow colour lights its pods in the accent, even though
        // PaintGlow then leaves the ground dark.
        Color glow = _Row.glow != 0 ? Hex(_Row.glow) : _Accent;
        // The plan's axle positions place the pods, so shapes without wheels still need sensible
        // values there.
        for (float t : {_Plan.axleFront, _Plan.axleRear}) {
            float hw = HalfWidth(t);
            for (float side : {-1.0f, 1.0f}) {
                Rect pod = f.R(50 + side * (hw + 1.5f) - 3.5f, Y(t) - 7.0f, 7.0f, 14.0f);
                car.FillRoundedRect(pod, f.S(3.5f), _Trim);
                car.FillRoundedRect({pod.x + pod.width * 0.25f, pod.y + pod.height * 0.2f,
                                     pod.width * 0.5f, pod.height * 0.6f},
                                    f.S(1.5f), ArtStyle::Lighter(glow, 0.4f));
                car.StrokeRoundedRect(pod, f.S(3.5f), ArtStyle::InkWidth(car) * 0.45f,
                                      ArtStyle::Ink());
            }
        }
        // Hovering cars get their side fins here, and PaintExtras leaves them out in return. They
        // are longer than the ones drawn there and reach 12 units past the body.
        if (Has(kFins)) {
            for (float side : {-1.0f, 1.0f}) {
                float hw = HalfWidth(0.8f);
                car.FillPolygon(f.Poly({{50 + side * hw * 0.6f, Y(0.6f)},
                                        {50 + side * (hw + 12.0f), Y(0.98f)},
                                        {50 + side * hw * 0.7f, Y(0.92f)}}),
                                _Accent);
            }
        }
    }

    // The parts are independent and drawn in a fixed order, so where two overlap the later one is
    // on top, with the crown above the rest. Several are placed by the plan's cabin range and need
    // no case of their own for each shape.
    void PaintExtras(PixelCanvas& car) {
        const Frame& f = _Frame;
        const BodyPlan& p = _Plan;
        // Slightly behind the cabin's middle, because the windscreen takes up the front part and
        // the roof sits further back.
        float roofMid = Mathf::Lerp(p.cabinFrom, p.cabinTo, 0.55f);
        if (Has(kRack)) {
            float half = HalfWidth(roofMid) * p.cabinWidth * 0.55f;
            // Starts 30 percent into the cabin and ends a little before its rear, so the rack
            // rests on the roof and not on the glass.
            float y0 = Y(p.cabinFrom + (p.cabinTo - p.cabinFrom) * 0.3f);
            float y1 = Y(p.cabinTo - 0.08f);
            Color bar = Color::FromHex(0x3D3D4A);
            for (float side : {-1.0f, 1.0f}) {
                car.DrawLine(f.P(50 + side * half, y0), f.P(50 + side * half, y1), f.S(1.6f), bar);
            }
            for (int i = 0; i < 4; ++i) {
                float y = Mathf::Lerp(y0, y1, i / 3.0f);
                car.DrawLine(f.P(50 - half, y), f.P(50 + half, y), f.S(1.3f), bar);
            }
        }
        if (Has(kRoofLights)) {
            float y = Y(p.cabinFrom + (p.cabinTo - p.cabinFrom) * 0.42f);
            float half = HalfWidth(roofMid) * p.cabinWidth * 0.55f;
            car.FillRoundedRect(f.R(50 - half, y - 2.2f, half * 2, 4.4f), f.S(2.0f),
                                Color::FromHex(0x2B2B36));
            for (int i = 0; i < 4; ++i) {
                Vec2 at = f.P(50 - half * 0.75f + half * 1.5f * i / 3.0f, y);
                car.FillCircle(at, f.S(1.8f), Color::FromHex(0xFFF3B0));
                car.FillCircle(at, f.S(0.8f), Color::White());
            }
        }
        if (Has(kScoop)) {
            float y = Y(0.14f);
            Rect r = f.R(50 - _Row.width * 0.12f, y, _Row.width * 0.24f, _Row.length * 0.12f);
            car.FillRoundedRect(r, f.S(2.0f), ArtStyle::Darker(_Body, 0.55f));
            car.FillRoundedRect({r.x, r.y, r.width, r.height * 0.35f}, f.S(2.0f),
                                Color::FromHex(0x111111));
            car.StrokeRoundedRect(r, f.S(2.0f), ArtStyle::InkWidth(car) * 0.4f, ArtStyle::Ink());
        }
        if (Has(kIntakes)) {
            for (float side : {-1.0f, 1.0f}) {
                // The slits begin just behind the cabin. The limit of 0.9 keeps the first one on
                // the car for shapes whose cabin runs nearly to the tail.
                float t = std::min(0.9f, p.cabinTo + 0.02f);
                float x = 50 + side * HalfWidth(t) * 0.62f;
                for (int i = 0; i < 3; ++i) {
                    float y = Y(t) + i * 2.6f;
                    car.DrawLine(f.P(x - 2.5f, y), f.P(x + 2.5f, y), f.S(1.3f),
                                 Color::FromHex(0x15151C));
                }
            }
        }
        if (Has(kCage)) {
            float front = HalfWidth(p.cabinFrom) * p.cabinWidth * 0.9f;
            float back = HalfWidth(p.cabinTo) * p.cabinWidth * 0.9f;
            Color bar = Color::FromHex(0x3D3D4A);
            float w = f.S(2.2f);
            // The corners run clockwise from the front left, and the first is repeated in the line
            // to close the frame. The extra bar joins points 45 percent of the way back on both
            // sides.
            Vec2 a = f.P(50 - front, Y(p.cabinFrom + 0.02f));
            Vec2 b = f.P(50 + front, Y(p.cabinFrom + 0.02f));
            Vec2 c = f.P(50 + back, Y(p.cabinTo - 0.02f));
            Vec2 d = f.P(50 - back, Y(p.cabinTo - 0.02f));
            ArtStyle::Polyline(car, {a, b, c, d, a}, w, bar);
            Vec2 m0 = Vec2::Lerp(a, d, 0.45f);
            Vec2 m1 = Vec2::Lerp(b, c, 0.45f);
            car.DrawLine(m0, m1, w, bar);
        }
        if (Has(kSpare)) {
            Vec2 at = f.P(50, Y(0.88f));
            float r = f.S(_Row.width * 0.16f);
            car.FillCircle(at, r, Color::FromHex(0x2B2B36));
            car.FillCircle(at, r * 0.5f, _Accent2);
            car.StrokeEllipse(at, {r, r}, ArtStyle::InkWidth(car) * 0.45f, ArtStyle::Ink());
        }
        if (Has(kBullBar)) {
            float half = HalfWidth(0.02f) * 0.9f;
            // Sits mostly in front of the nose: 2.5 units ahead of it and half a unit over it.
            Rect r = f.R(50 - half, Y(0.0f) - 2.5f, half * 2, 3.0f);
            car.FillRoundedRect(r, f.S(1.5f), Color::FromHex(0x8D99AE));
            car.StrokeRoundedRect(r, f.S(1.5f), ArtStyle::InkWidth(car) * 0.4f, ArtStyle::Ink());
        }
        if (Has(kRoundel)) {
            // Halfway between the nose and the cabin. The radius is limited by the car's width and
            // by the hood's length, so the disc does not reach the glass. The level 6 pickup,
            // fitted to 59.6 by 37.6, allows 7.5 by width but only 6.2 by length, so 6.2 is used.
            float t = _Plan.cabinFrom * 0.5f;
            Vec2 at = f.P(50, Y(t));
            float r = f.S(std::min(_Row.width * 0.2f, _Row.length * t * 0.8f));
            car.FillCircle(at, r, Color::White());
            car.StrokeEllipse(at, {r, r}, ArtStyle::InkWidth(car) * 0.4f, ArtStyle::Ink());
            car.FillPolygon(ArtStyle::Star(at, r * 0.75f, r * 0.32f, 5), _Accent2);
        }
        if (Has(kAntenna)) {
            Vec2 base = f.P(50 + HalfWidth(0.8f) * 0.5f, Y(0.82f));
            Vec2 tip = base + Vec2{f.S(6.0f), f.S(7.0f)};
            car.DrawLine(base, tip, f.S(0.9f), ArtStyle::Ink());
            car.FillCircle(tip, f.S(1.4f), Color::FromHex(0xFF595E));
        }
        // Covers the bodies that PaintCanopy and PaintThrusters do not. Without the two tests a
        // canopy or hovering car would get a second set.
        if (Has(kFins) && _Plan.cabin != Cabin::Canopy && _Plan.wheels != Wheels::Hidden) {
            for (float side : {-1.0f, 1.0f}) {
                float hw = HalfWidth(0.85f);
                car.FillPolygon(f.Poly({{50 + side * hw * 0.5f, Y(0.65f)},
                                        {50 + side * (hw + 5.0f), Y(1.02f)},
                                        {50 + side * hw * 0.6f, Y(0.95f)}}),
                                _Accent);
            }
        }
        if (Has(kCrown)) {
            // A closed roof carries the crown in its middle. Open cabins and canopies wear it near
            // the tail, so it does not cover the driver, seats or glass.
            Vec2 at = _Plan.cabin == Cabin::Closed ? f.P(50, Y(roofMid)) : f.P(50, Y(0.86f));
            // Grows with the car up to 8 units. The result is in pixels, as are the crown points
            // built from it around `at`.
            float s = f.S(std::min(_Row.width * 0.14f, 8.0f));
            std::vector<Vec2> crown = {at + Vec2{-s, s * 0.6f},
                                       at + Vec2{-s * 1.1f, -s * 0.6f},
                                       at + Vec2{-s * 0.5f, -s * 0.05f},
                                       at + Vec2{0, -s * 0.8f},
                                       at + Vec2{s * 0.5f, -s * 0.05f},
                                       at + Vec2{s * 1.1f, -s * 0.6f},
                                       at + Vec2{s, s * 0.6f}};
            car.FillPolygon(crown, ArtStyle::Gold());
            std::vector<Vec2> closed = crown;
            closed.push_back(crown.front());
            ArtStyle::Polyline(car, closed, ArtStyle::InkWidth(car) * 0.4f, ArtStyle::Ink());
            car.FillCircle(at + Vec2{0, s * 0.15f}, s * 0.2f, Color::FromHex(0xE63946));
        }
    }

    // Each flame is an orange tongue with a shorter yellow core, beginning at the tail line. The
    // tongue reaches 8.5 units behind the car, which on the longest fitted car ends at about 96.7
    // of the 100 units.
    void PaintExhaust(PixelCanvas& car) {
        const Frame& f = _Frame;
        float yB = Y(1.0f);
        for (float side : {-1.0f, 1.0f}) {
            float x = 50 + side * _Row.width * 0.17f;
            car.FillPolygon(f.Poly({{x - 3.0f, yB},
                                    {x + 3.0f, yB},
                                    {x + 1.0f, yB + 5.0f},
                                    {x, yB + 8.5f},
                                    {x - 1.0f, yB + 5.0f}}),
                            Color::FromHex(0xFF6D00));
            car.FillPolygon(f.Poly({{x - 1.6f, yB}, {x + 1.6f, yB}, {x, yB + 5.0f}}),
                            Color::FromHex(0xFFE066));
        }
    }

    void PaintGlow(PixelCanvas& out) {
        // A row without a colour gets no glow, whatever its extras say.
        if (_Row.glow == 0) {
            return;
        }
        Color glow = Hex(_Row.glow);
        // The aura is one large round glow behind the whole car, centred on the picture and not on
        // the car's own middle.
        if (Has(kAura)) {
            out.FillRadialGlow(_Frame.P(50, 50), _Frame.S(_Row.length * 0.6f),
                               ArtStyle::WithAlpha(glow, 0.7f), 1.3f);
        }
        if (Has(kUnderglow)) {
            // Three overlapping pools follow the car's length. A radius of 0.72 of the width is
            // more than half the body, so the light shows on both sides.
            for (float t : {0.2f, 0.5f, 0.8f}) {
                out.FillRadialGlow(_Frame.P(50, Y(t)), _Frame.S(_Row.width * 0.72f),
                                   ArtStyle::WithAlpha(glow, 0.6f), 1.6f);
            }
        }
    }

    const CarRow _Row;
    const BodyPlan _Plan;
    // The target itself, which stays untouched until the last step of Paint().
    PixelCanvas& _Canvas;
    const Frame _Frame;
    const float _Top;
    const Color _Body;
    const Color _Accent;
    const Color _Accent2;
    const Color _Trim;
};

}  // namespace

// The bare car without a badge, as used on the track and for the bonus car. The painter lives only
// for this statement, and the previous canvas content is replaced.
void ArtCars::PaintTrack(int level, PixelCanvas& canvas) {
    CarPainter(RowOf(level), canvas).Paint();
}

// The badge goes on after the car, since painting the car would wipe it out.
void ArtCars::Paint(int level, PixelCanvas& canvas) {
    PaintTrack(level, canvas);
    Frame f = ArtStyle::Fit(canvas);
    // The badge keeps a radius of at least 11 pixels so the number stays readable on small
    // pictures. At a scale of 1 it is 12.5, which puts the centre 15.5 units from the right and
    // lower edges.
    float radius = std::max(f.S(12.5f), 11.0f);
    Vec2 centre{f.origin.x + f.S(100.0f) - radius - f.S(3.0f),
                f.origin.y + f.S(100.0f) - radius - f.S(3.0f)};
    // A level below 1 shows a question mark over the first car's picture.
    std::string text = level >= 1 ? std::to_string(level) : "?";
    ArtStyle::LevelBadge(canvas, centre, radius, text, BadgeColor(level));
}

// Goes through RowOf, so levels beyond the table return their generated colour and not that of the
// row they reuse.
Color ArtCars::BodyColor(int level) {
    return Hex(RowOf(level).body);
}

namespace {
// Groups the shapes into the coarser families given to callers in Look. A new shape needs a case
// here, otherwise it falls through to Compact.
ArtCars::Family FamilyOf(Shape shape) {
    switch (shape) {
        case Shape::Hatch:
        case Shape::Bug:
            return ArtCars::Family::Compact;
        case Shape::Wagon:
        case Shape::Sedan:
        case Shape::Coupe:
            return ArtCars::Family::Family;
        case Shape::Pickup:
        case Shape::Buggy:
            return ArtCars::Family::Pickup;
        case Shape::Roadster:
        case Shape::GT:
        case Shape::Spyder:
            return ArtCars::Family::Sports;
        case Shape::Wedge:
        case Shape::OpenWheel:
        case Shape::Proto:
            return ArtCars::Family::Racer;
        case Shape::Monster:
            return ArtCars::Family::Monster;
        case Shape::Comet:
        case Shape::Hover:
        case Shape::Rocket:
            return ArtCars::Family::Future;
    }
    return ArtCars::Family::Compact;
}
}  // namespace

// Describes the car in plain values, taken from the same row that the painter uses, so whoever
// builds on a Look gets sizes and colours that match the picture.
ArtCars::Look ArtCars::LookOf(int level) {
    CarRow row = RowOf(level);
    Look look;
    look.family = FamilyOf(row.shape);
    // Length and width are the fitted sizes in design units, not the larger catalogue numbers of
    // the table.
    look.length = row.length;
    look.width = row.width;
    look.body = Hex(row.body);
    look.accent = Hex(row.accent);
    look.accent2 = Hex(row.accent2);
    // Both an extra bit and a colour are needed, the same two conditions under which PaintGlow
    // lights the ground. Otherwise the glow is a clear colour.
    bool glows = (row.extras & (kUnderglow | kAura)) != 0 && row.glow != 0;
    look.glow = glows ? Hex(row.glow) : Color::Clear();
    // These four are the shapes with Cabin::Open in PlanOf. The list is kept by hand, so both
    // places must change together.
    look.openTop = row.shape == Shape::Roadster || row.shape == Shape::Buggy ||
                   row.shape == Shape::OpenWheel || row.shape == Shape::Spyder;
    // The small lip spoiler does not count as a wing.
    look.wing = row.spoiler == Spoiler::Wing || row.spoiler == Spoiler::BigWing;
    // True for each Monster and for other shapes from a wheel factor of 1.15, which in the table
    // means the two Buggy rows with 1.15 and 1.2.
    look.bigWheels = row.shape == Shape::Monster || row.wheel >= 1.15f;
    look.hovers = row.shape == Shape::Hover;
    return look;
}
