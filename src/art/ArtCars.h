// ArtCars: the car of every level, seen from above with its nose pointing up, so the same
// picture parks on a cell and drives round the track (turned along the path).
//
// Levels 1…DesignedLevels each have a design of their own: the cars grow from a tiny rusty
// hatchback through family cars, sports and race cars to monster trucks, hover racers and
// gold-trimmed legends, and neighbouring levels always change body, colours and details.
// Higher levels reuse the legend bodies in new colours; levels below 1 draw the first car.
// The board picture carries the level in a round badge (bottom right), drawn with the
// game's own digits; the track picture has no badge.
#pragma once

#include "base/PixelCanvas.h"

class ArtCars {
public:
    static constexpr int DesignedLevels = 60;

    // The car with its level badge (board cells, lists, the buy button).
    static void Paint(int level, PixelCanvas& canvas);
    // The car alone (the track).
    static void PaintTrack(int level, PixelCanvas& canvas);
    // The main paint colour of a level's car (trails, highlights that match the car).
    static Color BodyColor(int level);

    // What a level's car is made of, for models that must look like its picture.
    enum class Family { Compact, Family, Pickup, Sports, Racer, Monster, Future };
    struct Look {
        Family family = Family::Compact;
        float length = 60.0f;  // design units of the 100-unit picture
        float width = 36.0f;
        Color body;
        Color accent;
        Color accent2;
        Color glow;            // underglow or aura; clear when the car has none
        bool openTop = false;  // roadsters, buggies, open-wheel racers
        bool wing = false;     // a rear wing stands on the tail
        bool bigWheels = false;
        bool hovers = false;  // no wheels: it floats
    };
    static Look LookOf(int level);
};
