// ArtEffects: the pictures of short-lived effects: sparks, stars, firework dots, the
// merge flash, flying coins, rings, the shine after a merge, the level-up burst and the
// speed-up trail.
//
// Dots, rings and trails are white so that effects can tint them; the rest carry their
// own colours.
#pragma once

#include "base/PixelCanvas.h"

class ArtEffects {
public:
    static void PaintSpark(PixelCanvas& canvas);
    static void PaintStar(PixelCanvas& canvas);
    static void PaintFireworkDot(PixelCanvas& canvas);
    static void PaintMergeFlash(PixelCanvas& canvas);
    static void PaintCoinFly(PixelCanvas& canvas);
    static void PaintRing(PixelCanvas& canvas);
    static void PaintShine(PixelCanvas& canvas);
    static void PaintLevelUp(PixelCanvas& canvas);
    // A streak fading out towards the bottom of the canvas.
    static void PaintSpeedTrail(PixelCanvas& canvas);
};
