// ArtRacing: the race's shapes, made by code: the road segment with its five lanes, edge
// lines and barriers, the lamps that stand on the barriers, trees and rocks beside the
// road, the gold piece, the finish gate and the grass under it all. Each shape is one mesh
// of flat-coloured faces; the road's top is at height 0 and runs along +z.
#pragma once

#include <memory>

#include "base/DrawList.h"

class ArtRacing {
public:
    // One road segment, centred on its origin.
    static constexpr float SegmentLength = 20.0f;
    static constexpr float RoadHalfWidth = 10.5f;
    static constexpr float BarrierX = 11.2f;

    static std::shared_ptr<const Mesh> RoadSegment();
    // A lamp post standing at its origin, its arm reaching over the road toward +x
    // (`armRight`) or −x.
    static std::shared_ptr<const Mesh> Lamp(bool armRight);
    static std::shared_ptr<const Mesh> Tree(int kind);
    static std::shared_ptr<const Mesh> Rock();
    static std::shared_ptr<const Mesh> Gold();
    static std::shared_ptr<const Mesh> FinishGate();
    static std::shared_ptr<const Mesh> Grass();
    static Color SkyColor();
};
