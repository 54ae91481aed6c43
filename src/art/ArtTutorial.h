// ArtTutorial: the pictures of the tutorial — the pointing hand, the message board with
// its chequered racing band, the speech bubble that holds one message, and the arrow of
// the merge illustration.
#pragma once

#include "base/PixelCanvas.h"

class ArtTutorial {
public:
    // A white-gloved hand pointing up and to the left; its fingertip is the picture's
    // top-left area (design point 18, 6 of 100).
    static void PaintHand(PixelCanvas& c);
    static void PaintBoard(PixelCanvas& c);
    static void PaintBubble(PixelCanvas& c);
    static void PaintArrow(PixelCanvas& c);
};
