// ArtPanels: the frames the interface is built from: panels, title ribbons, buttons,
// progress bars, list rows, the message pop-up and the lucky wheel.
//
// Every painter fills whatever canvas it is given: corners and borders follow the
// shorter side (within limits), so a panel built at its drawn size needs no 9-slicing.
// Buttons carry no text; labels are drawn over them by the interface.
#pragma once

#include "base/PixelCanvas.h"

class ArtPanels {
public:
    static void PaintPanel(PixelCanvas& canvas);
    static void PaintTitleRibbon(PixelCanvas& canvas);
    static void PaintButton(PixelCanvas& canvas, Color color);
    // A round button for an icon to sit on.
    static void PaintRoundButton(PixelCanvas& canvas, Color color);
    static void PaintBarBack(PixelCanvas& canvas);
    static void PaintBarFill(PixelCanvas& canvas, Color color);
    static void PaintPopupMessage(PixelCanvas& canvas);
    static void PaintListRow(PixelCanvas& canvas);
    static void PaintHudPill(PixelCanvas& canvas);
    // The lucky wheel's disc with `slots` coloured slots (at least 2), first slot centred
    // at the top, and the pointer that stands over it.
    static void PaintWheelDisc(PixelCanvas& canvas, int slots);
    static void PaintWheelPointer(PixelCanvas& canvas);
};
