// ArtZigzag: the zig-zag road's shapes, made by code: road pieces, the coin pick-up, the
// rocks at the road's edge, trees beside the road, the ground, and a stand-in car for a
// board level when no 3D car model is known. Each shape is one mesh of flat-coloured faces.
#pragma once

#include <memory>

#include "base/DrawList.h"

class PixelCanvas;

class ArtZigzag {
public:
    // The side of one square road piece, in world units.
    static constexpr float PieceSize = 2.0f;
    static constexpr float RoadThickness = 0.4f;

    static std::shared_ptr<const Mesh> StraightPiece();
    static std::shared_ptr<const Mesh> TurnPiece();
    // The first piece: a long straight that reaches back under the car's start.
    static std::shared_ptr<const Mesh> StartPiece(float length);
    static std::shared_ptr<const Mesh> Coin();
    static std::shared_ptr<const Mesh> Rock();
    static std::shared_ptr<const Mesh> Tree();
    static std::shared_ptr<const Mesh> Ground();
    // A small car in the colours of board level `level` (1-based), facing +z.
    static std::shared_ptr<const Mesh> Car(int level);
    static Color SkyColor();
    // The HUD entry's picture: the road bending to and fro, a coin on it.
    static void PaintIcon(PixelCanvas& canvas);
};
