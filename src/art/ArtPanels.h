// ArtPanels: the frames the interface is built from: panels, title ribbons, buttons,
// progress bars, list rows, the message pop-up and the lucky wheel.
//
// Every painter fills whatever canvas it is given. Buttons and panels are drawn sliced
// (corners kept, edges and middle stretched): they are designed at one size, their
// corners, ink and shading scale with the canvas only as far as its tighter side allows,
// and everything but plain colour stays within the borders their slice keeps, so any
// stretch of them looks like the picture itself. Buttons carry no text; labels are drawn
// over them by the interface.
#pragma once

#include <string>

#include "base/PixelCanvas.h"
#include "engine/ui/NineSlice.h"

class ArtPanels {
public:
    // The size the button and panel pictures are registered at, with the borders their
    // sliced drawing keeps.
    static NineSlice ButtonSlice();
    static NineSlice PanelSlice();
    // The slice for a picture drawn sliced ("panel", "button-<colour>"); false for others.
    static bool SliceOf(const std::string& picture, NineSlice& out);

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
    // A switch of the settings: the rounded track (lit when on) and its light knob.
    static void PaintSwitchTrack(PixelCanvas& canvas, bool on);
    static void PaintSwitchKnob(PixelCanvas& canvas);
    // The lucky wheel's disc with `slots` coloured slots (at least 2), first slot centred
    // at the top, and the pointer that stands over it.
    static void PaintWheelDisc(PixelCanvas& canvas, int slots);
    static void PaintWheelPointer(PixelCanvas& canvas);
};
