/*
 * Turns the board's measurements into a track layout, and a layout into the scene objects of the
 * track. BesideBoard chooses the rectangle, PointOnTrack and TrackLength describe the road's
 * centre line in it, and Waypoints samples that line for the car path, the finish line and the
 * start gate. Build then works in order of dependence: picture, waypoints, markers, pools, and
 * last the managers. Objects whose components need their fields on activation are switched off,
 * filled and switched on again, so a new field must be set before that last step.
 */
#include "board/TrackBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/BasePlaneMoving.h"
#include "board/EarningManager.h"
#include "board/FxRaiseGold.h"
#include "board/GameMovingManager.h"
#include "board/TrackSlots.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/GameData.h"
#include "foundation/PoolRegister.h"

namespace {
constexpr float kRoadWidth = 1.3f;
constexpr float kKerbWidth = 0.18f;
constexpr float kCarSize = 1.0f;
constexpr float kSlotStep = 0.65f;  // marker plus gap, at most
constexpr float kSlotFill = 0.78f;  // the marker's share of a step
constexpr float kEdgeGap = 0.25f;   // between the drop zone and what it must not reach
constexpr float kScreenMargin = 0.2f;
constexpr float kPi = 3.14159265f;

// Drawing order of the track's layers; cars draw above the road, their level on top.
constexpr int kOrderKerb = -30;
constexpr int kOrderRoad = -29;
constexpr int kOrderInfield = -28;
constexpr int kOrderLines = -27;
constexpr int kOrderCar = 10;
constexpr int kOrderTrail = 9;
constexpr int kOrderText = 60;

const Color kKerb = Color::FromHex(0xF24B4B);
const Color kKerbInner = Color::White();
const Color kRoad = Color::FromHex(0x676C82);
const Color kInfield = Color::FromHex(0x7FCB55);
const Color kLine = Color(1.0f, 1.0f, 1.0f, 0.85f);
const Color kGold = Color::FromHex(0xFFC627);

SpriteRenderer& AddSprite(GameObject& object, const std::string& picture, Vec2 size, Color color,
                          int order) {
    auto* sprite = object.AddComponent<SpriteRenderer>();
    sprite->sprite = picture;
    sprite->size = size;
    sprite->color = color;
    sprite->sortingOrder = order;
    return *sprite;
}

GameObject& Layer(Engine& engine, Transform& parent, const std::string& name, Vec3 at,
                  const std::string& picture, Vec2 size, Color color, int order) {
    GameObject& object = engine.CreateObject(name, &parent);
    object.transform().SetPosition(at);
    AddSprite(object, picture, size, color, order);
    return object;
}

// The centre line of the road: a rounded rectangle whose corners are a quarter of its short
// side, the same shape the road pictures are drawn in.
Vec3 PointOnTrack(const TrackBuilder::Layout& layout, float distance) {
    const float w = layout.width;
    const float h = layout.height;
    // With the default layout of 5.6 by 5.8 the radius is 1.4, which leaves straights of 2.8 and
    // 3.0 and makes each corner arc about 2.2 long.
    const float r = std::min(w, h) * 0.25f;
    const float sx = w - 2.0f * r;  // straight lengths
    const float sy = h - 2.0f * r;
    const float arc = 0.5f * kPi * r;
    const Vec3 c = layout.centre;
    // From the middle of the near (bottom) straight, counter-clockwise.
    const float pieces[8] = {sx * 0.5f, arc, sy, arc, sx, arc, sy, arc};
    float d = distance;
    for (int i = 0; i < 8; ++i) {
        // Finds the piece that holds the distance by taking off the lengths of the pieces before
        // it. In the default layout a distance of 5 loses 1.4 and then 2.2, so it ends about 1.4
        // up the right-hand straight.
        if (d <= pieces[i] || i == 7) {
            // t is the share of this piece already covered. A layout without size has pieces of
            // length 0, and the test keeps them from dividing by zero.
            const float t = pieces[i] > 0.0f ? std::min(d / pieces[i], 1.0f) : 0.0f;
            switch (i) {
                case 0:
                    return {c.x + sx * 0.5f * t, c.y - h * 0.5f, 0.0f};
                case 1: {
                    // Each corner turns a quarter circle about its own centre. This one runs from
                    // -90 to 0 degrees, so it starts where the bottom straight ends and finishes
                    // where the right one begins; the other corners follow on, a quarter further
                    // each.
                    const float a = -0.5f * kPi + 0.5f * kPi * t;
                    return {c.x + sx * 0.5f + r * std::cos(a), c.y - sy * 0.5f + r * std::sin(a),
                            0.0f};
                }
                case 2:
                    return {c.x + w * 0.5f, c.y - sy * 0.5f + sy * t, 0.0f};
                case 3: {
                    const float a = 0.5f * kPi * t;
                    return {c.x + sx * 0.5f + r * std::cos(a), c.y + sy * 0.5f + r * std::sin(a),
                            0.0f};
                }
                case 4:
                    return {c.x + sx * 0.5f - sx * t, c.y + h * 0.5f, 0.0f};
                case 5: {
                    const float a = 0.5f * kPi + 0.5f * kPi * t;
                    return {c.x - sx * 0.5f + r * std::cos(a), c.y + sy * 0.5f + r * std::sin(a),
                            0.0f};
                }
                case 6:
                    return {c.x - w * 0.5f, c.y + sy * 0.5f - sy * t, 0.0f};
                default: {
                    const float a = kPi + 0.5f * kPi * t;
                    return {c.x - sx * 0.5f + r * std::cos(a), c.y - sy * 0.5f + r * std::sin(a),
                            0.0f};
                }
            }
        }
        d -= pieces[i];
    }
    return c;
}

// Two pairs of straights plus four quarter corners, which add up to one full circle. The default
// layout gives 5.6 + 6.0 + 8.8, about 20.4. The radius rule must stay the same as in PointOnTrack,
// or distances along the line no longer fit the shape.
float TrackLength(const TrackBuilder::Layout& layout) {
    const float r = std::min(layout.width, layout.height) * 0.25f;
    return 2.0f * (layout.width - 2.0f * r) + 2.0f * (layout.height - 2.0f * r) + 2.0f * kPi * r;
}

void BuildRoad(Engine& engine, Transform& root, const TrackBuilder::Layout& layout) {
    const Vec3 c = layout.centre;
    const float w = layout.width;
    const float h = layout.height;
    const float outer = kRoadWidth + 2.0f * kKerbWidth;
    // The road is built from four filled shapes laid over each other, each smaller than the one
    // before, so only their rims stay visible. For a loop 5.6 wide the widths are 7.26, 6.9, 4.3
    // and 3.94, which shows 0.18 of kerb on each side of the road.
    Layer(engine, root, "TrackKerb", c, "rounded-rect", {w + outer, h + outer}, kKerb, kOrderKerb);
    Layer(engine, root, "TrackRoad", c, "rounded-rect", {w + kRoadWidth, h + kRoadWidth}, kRoad,
          kOrderRoad);
    Layer(engine, root, "TrackInnerKerb", c, "rounded-rect", {w - kRoadWidth, h - kRoadWidth},
          kKerbInner, kOrderRoad);
    Layer(engine, root, "TrackInfield", c, "rounded-rect", {w - outer, h - outer}, kInfield,
          kOrderInfield);
    // Dashes of the centre line on the two long straights.
    const float r = std::min(w, h) * 0.25f;
    const float straight = w - 2.0f * r;
    // One dash for each full 0.9 of the straight, but at least one. A straight of 2.8 gets 3, each
    // centred in its own third, at -0.93, 0 and 0.93 from the middle.
    const int dashes = std::max(1, static_cast<int>(straight / 0.9f));
    for (int i = 0; i < dashes; ++i) {
        const float x = c.x - straight * 0.5f +
                        straight * (static_cast<float>(i) + 0.5f) / static_cast<float>(dashes);
        for (float y : {c.y - h * 0.5f, c.y + h * 0.5f}) {
            Layer(engine, root, "TrackDash", {x, y, 0.0f}, "white", {0.42f, 0.07f}, kLine,
                  kOrderLines);
        }
    }
}

GameObject& RunningCar(Engine& engine, Transform* parent) {
    GameObject& car = engine.CreateObject("BaseItemMoving", parent);
    // Built switched off, so the car's own creation step sees its finished parts when the
    // pool first shows it.
    car.SetActive(false);
    // The picture stays empty here because the template is built before any car level is known.
    SpriteRenderer& picture = AddSprite(car, "", {kCarSize, kCarSize}, Color::White(), kOrderCar);
    auto* trail = car.AddComponent<ParticleBurst>();
    trail->texture = "soft-dot";
    trail->lifetime = 0.35f;
    trail->minSpeed = 0.0f;
    trail->maxSpeed = 0.4f;
    trail->startSize = 0.35f;
    trail->endSize = 0.05f;
    // The trail comes from the steady emission rate alone; a burst count of 0 adds no puff of
    // particles.
    trail->burstCount = 0;
    trail->emissionRate = 45.0f;
    trail->sortingOrder = kOrderTrail;
    auto* moving = car.AddComponent<BasePlaneMoving>();
    moving->_RendererItem = &picture;
    moving->_FxRunLine = trail;
    moving->_ColorData = &GameData::Assets().colorData;
    return car;
}

GameObject& CoinText(Engine& engine, Transform* parent) {
    GameObject& object = engine.CreateObject("FxRaiseGold", parent);
    // Switched off for the same reason as the car: the text must be linked to its component before
    // the object is first shown.
    object.SetActive(false);
    auto* text = object.AddComponent<TextMesh>();
    text->fontSize = 44;
    text->bold = true;
    text->color = kGold;
    text->sortingOrder = kOrderText;
    object.AddComponent<FxRaiseGold>()->_Text = text;
    return object;
}
}  // namespace

float TrackBuilder::BoardTop(const BoardFrame& board) {
    // Half the row count less one gives the distance from the board's middle to the centre of its
    // top row, in row steps. One whole cell height is then added, not half. By default this is
    // -4.6 + 1.6 + 2 * 1.8 = 0.6.
    const float r = static_cast<float>(board.maxRow - 1) * 0.5f;
    return board.centre.y + board.cellHeight + r * (board.cellHeight + board.gap);
}

TrackBuilder::Layout TrackBuilder::BesideBoard(const BoardFrame& board) {
    Layout layout;
    // With the default board the zone starts at 0.6 + 0.25 = 0.85 and may reach up to 9.6 - 1.6 =
    // 8.0; its left edge is at -5.2.
    const float bottom = BoardTop(board) + kEdgeGap;
    const float top = board.screenTop - board.hudHeight;
    const float left = -board.screenHalfWidth + kScreenMargin;
    float right = board.screenHalfWidth - kScreenMargin;
    // The board is two columns wide at the start and grows to its widest; the trash strip
    // moves with it, so the zone keeps left of every place it can take.
    for (int columns = 2; columns <= std::max(2, board.maxColumn); ++columns) {
        // More columns move the strip to the left, so the widest board decides. By default the
        // limits for 2, 3 and 4 columns are 3.45, 2.55 and 1.65.
        right =
            std::min(right, TrashStrip(board, columns, board.maxRow, board.screenTop).x - kEdgeGap);
    }
    // Leaves the waypoint loop at least two road widths in each direction, so the inner kerb and
    // the infield, which are made by subtracting from the loop, keep a positive size. When this
    // minimum applies, the zone grows to the right and upwards from its lower left corner.
    const float minimum = 2.0f * layout.zoneMargin + 2.0f * kRoadWidth;
    const float zoneWidth = std::max(right - left, minimum);
    const float zoneHeight = std::max(top - bottom, minimum);
    // The default board gives a zone of 6.85 by 7.15, so the centre lies at (-1.775, 4.425) and
    // the loop measures 5.65 by 5.95 once the margin is taken off both sides.
    layout.centre = {left + zoneWidth * 0.5f, bottom + zoneHeight * 0.5f, 0.0f};
    layout.width = zoneWidth - 2.0f * layout.zoneMargin;
    layout.height = zoneHeight - 2.0f * layout.zoneMargin;
    return layout;
}

std::vector<Vec3> TrackBuilder::Waypoints(const Layout& layout) {
    // At least four points are made whatever the layout asks for, so the list is never empty and
    // Build can take its front.
    const int count = std::max(layout.waypointCount, 4);
    const float length = TrackLength(layout);
    std::vector<Vec3> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Dividing by the count, not by the count less one, keeps the start from being repeated as
        // a last point. With 32 points, number 16 is asked for at half the length, which is the
        // middle of the far straight.
        points.push_back(
            PointOnTrack(layout, length * static_cast<float>(i) / static_cast<float>(count)));
    }
    return points;
}

Rect TrackBuilder::Zone(const Layout& layout) {
    const float m = layout.zoneMargin;
    // The rectangle is given by its lower left corner and its size. TrackSlots receives only the
    // size and centres it on the start marker, so that marker must stand at the layout's centre
    // for both to describe the same area.
    return {layout.centre.x - layout.width * 0.5f - m, layout.centre.y - layout.height * 0.5f - m,
            layout.width + 2.0f * m, layout.height + 2.0f * m};
}

Rect TrackBuilder::TrashStrip(const BoardFrame& board, int columns, int rows, float screenTop) {
    const float c = static_cast<float>(columns - 1) * 0.5f;
    const float r = static_cast<float>(rows - 1) * 0.5f;
    // The left edge of column 3 on a board that is centred on its columns. With 4 columns c is
    // 1.5, so x is 1.8 * 1.5 - 0.8 = 1.9.
    const float x =
        board.centre.x + (board.cellWidth + board.gap) * (3.0f - c) - board.cellWidth * 0.5f;
    const float bottom = board.centre.y + board.cellHeight + r * (board.cellHeight + board.gap);
    // The gap to the right of the column counts as part of the strip. A board that reaches above
    // the screen's top gives a height of 0, never a negative one.
    return {x, bottom, board.cellWidth + board.gap, std::max(0.0f, screenTop - bottom)};
}

TrackBuilder::Objects TrackBuilder::Build(Engine& engine, Transform& parent, const Layout& layout) {
    GameObject& root = engine.CreateObject("Track", &parent);
    Transform& rootT = root.transform();
    BuildRoad(engine, rootT, layout);

    const std::vector<Vec3> points = Waypoints(layout);
    GameObject& path = engine.CreateObject("TrackWaypoints", &rootT);
    std::vector<Ref<GameObject>> waypoints;
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject& point = engine.CreateObject("Waypoint-" + std::to_string(i), &path.transform());
        point.transform().SetPosition(points[i]);
        waypoints.emplace_back(&point);
    }
    // The list is never empty, so the clamp has a valid range, and a start index past the end
    // becomes the last waypoint. The start gate and the moving manager both use this value and
    // therefore agree.
    const int entry = std::clamp(layout.startIndexPoint, 0, static_cast<int>(points.size()) - 1);

    // Finish line across the road at waypoint 0, where laps pay out.
    GameObject& endLine = engine.CreateObject("FinishLine", &rootT);
    endLine.transform().SetPosition(points.front());
    SpriteRenderer& endPicture =
        AddSprite(endLine, "finish-marker", {0.45f, kRoadWidth}, Color::White(), kOrderLines + 1);
    GameObject& burstObject = engine.CreateObject("FxExploseGold", &endLine.transform());
    auto* burst = burstObject.AddComponent<ParticleBurst>();
    burst->texture = "spark";
    burst->burstCount = 16;
    burst->lifetime = 0.6f;
    burst->minSpeed = 1.5f;
    burst->maxSpeed = 3.5f;
    burst->startColor = kGold;
    burst->endColor = Color(1.0f, 0.78f, 0.15f, 0.0f);
    burst->gravity = {0.0f, -4.0f, 0.0f};
    burst->sortingOrder = kOrderText - 1;

    // Where sent cars join the track.
    Layer(engine, rootT, "StartGate", points[static_cast<size_t>(entry)], "start-marker",
          {0.45f, kRoadWidth}, Color::White(), kOrderLines + 1);

    // The start marker in the infield carries the slot row, laid out along its own height.
    // In a wide infield it is turned a quarter so the row runs across; markers and count
    // text stand upright either way.
    GameObject& line = engine.CreateObject("StartLine", &rootT);
    line.transform().SetPosition(layout.centre);
    const bool wide = layout.width > layout.height;
    if (wide) {
        // A quarter turn clockwise points the marker's own upward axis to the right, so the slot
        // row, which is laid out upwards, runs from left to right.
        line.transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    }
    GameObject& countObject = engine.CreateObject("SlotCount", &line.transform());
    // Set after the parent has been turned; the other way round, the text would turn with it.
    countObject.transform().SetRotation(Quat::Identity());
    auto* count = countObject.AddComponent<TextMesh>();
    count->fontSize = 48;
    count->bold = true;
    count->sortingOrder = kOrderText - 2;

    GameObject& pools = engine.CreateObject("TrackPools", &rootT);
    // The pool list has to be complete before the register becomes active.
    pools.SetActive(false);
    auto* source = pools.AddComponent<PoolRegister>();
    source->poolData = {
        {PoolEnums::PoolId::BaseItemMoving, Template("BaseItemMoving", RunningCar),
         layout.carPoolSize, true},
        {PoolEnums::PoolId::FxRaiseGold, Template("FxRaiseGold", CoinText), layout.textPoolSize,
         true},
    };
    pools.SetActive(true);

    Objects made;
    GameObject& earningObject = engine.CreateObject("EarningManager", &rootT);
    made.earning = earningObject.AddComponent<EarningManager>();

    GameObject& slotsObject = engine.CreateObject("TrackSlots", &rootT);
    slotsObject.SetActive(false);
    made.slots = slotsObject.AddComponent<TrackSlots>();
    made.slots->_TransformLine = &line;
    made.slots->_TransformEndLine = &endLine;
    made.slots->_TextBaseActive = count;
    made.slots->_EndLineRenderer = &endPicture;
    made.slots->_FxExploseGold = burst;
    const Rect zone = Zone(layout);
    made.slots->_WidthLine = zone.width;
    made.slots->_HeightLine = zone.height;
    // The row of the most slots, with the count text, fits the infield's long side.
    const float infield = std::max(layout.width, layout.height) - kRoadWidth - 2.0f * kKerbWidth;
    // The two extra steps leave room for the count text. The default layout has 5.8 - 1.3 - 0.36 =
    // 4.14 for 12 steps, so a step is 0.345; with only 4 slots it would be 0.69 and is held at
    // 0.65.
    const float step =
        std::min(kSlotStep, infield / static_cast<float>(std::max(1, layout.maxSlots) + 2));
    // Marker and gap together make up exactly one step: 0.345 splits into about 0.269 and 0.076.
    made.slots->_OffsetHeightSpriteBaseActive = step * kSlotFill;
    made.slots->_OffsetDistanceEachBase = step * (1.0f - kSlotFill);
    made.slots->_SizeSpriteBaseActive = {step * kSlotFill, step * kSlotFill};
    // Activation comes after the start marker and the finish line have been placed, because
    // TrackSlots copies their positions when it wakes.
    slotsObject.SetActive(true);

    GameObject& movingObject = engine.CreateObject("GameMovingManager", &rootT);
    movingObject.SetActive(false);
    made.moving = movingObject.AddComponent<GameMovingManager>();
    // The references are moved out, so the local list must not be used after this.
    made.moving->_TransformsPathMoving = std::move(waypoints);
    made.moving->_StartIndexPoint = entry;
    movingObject.SetActive(true);
    return made;
}
