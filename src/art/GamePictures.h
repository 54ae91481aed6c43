// GamePictures: every picture of the game, by name, with the size it is usually drawn at.
// RegisterAll puts them all into the texture library at start; nothing is painted until
// the renderer first asks for a picture at the size it draws it.
//
// Names:
//   car-<level>, car-<level>-small, car-<level>-track   levels 1…ArtCars::DesignedLevels
//   cell, cell-highlight, cell-locked, trash-can, trash-can-open, track, track-tile,
//   track-kerb, start-marker, finish-marker, slot-marker, slot-marker-active, back-marker,
//   box-<BoxId>, box-open, bonus-car
//   icon-…, touch-box, flag-<language code>
//   panel, panel-title, button-<colour>, button-round-<colour>, bar-bg, bar-fill, bar-fill-gold,
//   popup-message, list-row, hud-pill, wheel-disc, wheel-pointer spark, star, firework-dot,
//   merge-flash, coin-fly, diamond-fly, star-fly, ring, shine, level-up, speed-trail
// The designer tables name some pictures their own way ("Car-Grid-3", "Box-Reward",
// "Flag-French", "Reward-Cash"); those names are registered too, as aliases.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/TextureLibrary.h"

struct GamePicture {
    std::string name;
    int width = 0;
    int height = 0;
    TextureLibrary::Painter painter;
};

class GamePictures {
public:
    // The pictures in the order a contact sheet shows them (cars, board, icons, panels,
    // effects).
    static const std::vector<GamePicture>& All();
    // Pairs of (name used by the designer tables, picture it stands for).
    static const std::vector<std::pair<std::string, std::string>>& Aliases();
    // Registers every picture and alias; false when any registration was refused. Car
    // tables longer than the designed cars pass their top level, and the cars above are
    // registered too (in the colours of the higher levels).
    static bool RegisterAll(TextureLibrary& library, int carLevels = DesignedCarLevels());
    static int DesignedCarLevels();

    // Picture names, so callers don't build them by hand.
    static std::string CarName(int level);
    static std::string CarSmallName(int level);
    static std::string CarTrackName(int level);
};
