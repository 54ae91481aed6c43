// ArtSwing: the pictures of the swing challenge — the six vehicle looks, the anchor kinds,
// the gem, the rope caps and circle dots, the side walls, the sky, the look shop's locks
// and the tutorial's two frames — in the game's shared style.
#pragma once

#include "base/PixelCanvas.h"

class ArtSwing {
public:
    static constexpr int LookCount = 6;
    // A little rocket-plane pointing up, in the colours of look `look` (0…5).
    static void PaintLook(PixelCanvas& canvas, int look);
    // kind 0: a plain peg; 1: a spinning star; 2: a big ring.
    static void PaintAnchor(PixelCanvas& canvas, int kind);
    static void PaintGem(PixelCanvas& canvas);
    static void PaintDot(PixelCanvas& canvas);
    static void PaintWall(PixelCanvas& canvas);
    static void PaintSky(PixelCanvas& canvas);
    static void PaintLock(PixelCanvas& canvas, bool open);
    // frame 0: the finger holds and the rope swings; 1: released, the vehicle flies on.
    static void PaintTutorial(PixelCanvas& canvas, int frame);
};
