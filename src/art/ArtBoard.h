// ArtBoard: the pictures of the merge board: parking cells, the trash can, the track and
// its markers, and the reward boxes.
//
// The finish line and the slot markers are drawn in light greys so that the track colour
// they are tinted with (the earn-coins equipment) shows through.
#pragma once

#include "base/PixelCanvas.h"
#include "foundation/BoxEnums.h"

class ArtBoard {
public:
    static void PaintCell(PixelCanvas& canvas);
    static void PaintCellHighlight(PixelCanvas& canvas);
    static void PaintCellLocked(PixelCanvas& canvas);
    static void PaintTrashCan(PixelCanvas& canvas, bool open);

    // The whole closed track (grass, kerbs, asphalt ribbon, centre dashes) for any size.
    static void PaintTrack(PixelCanvas& canvas);
    // Repeating pieces: asphalt with a centre dash (repeats up and down), and a kerb strip
    // (repeats left and right).
    static void PaintTrackTile(PixelCanvas& canvas);
    static void PaintTrackKerb(PixelCanvas& canvas);
    static void PaintStartMarker(PixelCanvas& canvas);
    static void PaintFinishMarker(PixelCanvas& canvas);
    // A free slot (hollow) or a used one (filled, with a little car).
    static void PaintSlotMarker(PixelCanvas& canvas, bool used);
    // Left on a cell whose car is out on the track: tap to bring it back.
    static void PaintBackMarker(PixelCanvas& canvas);

    // The closed reward box of a kind; kinds outside the table draw the random box.
    static void PaintBox(PixelCanvas& canvas, BoxEnums::BoxId id);
    static void PaintBoxOpen(PixelCanvas& canvas);
    // The little bonus car that drives onto the board with a present on its roof.
    static void PaintBonusCar(PixelCanvas& canvas);
};
