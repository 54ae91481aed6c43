// NineSlice: how a picture with kept borders covers a rectangle of any size.
//
// The picture is cut by its four borders into nine pieces. The corners keep their size,
// the top and bottom edges stretch across, the left and right edges stretch down, and the
// middle stretches both ways. A rectangle narrower (or lower) than the two borders together
// shrinks all four corners by one factor, so they stay round. Where the rectangle's middle
// is smaller than the picture's, the middle shows a cut of the picture's middle at its own
// size instead of a squeezed copy; pictures meant for slicing keep their middle plain, so
// a cut and a stretch look the same.
#pragma once

#include <vector>

#include "base/Math.h"

struct NineSlice {
    // The picture's own size and its borders, in pixels of the picture.
    Vec2 pictureSize;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    struct Piece {
        Rect target;  // part of the covered rectangle, same frame (y down)
        Rect uv;      // part of the picture shown, (0, 0) at its bottom left
    };

    // False for a picture without size or borders that leave no middle.
    bool Valid() const;
    // The pieces covering `target` (y down), empty ones left out; one plain piece with the
    // whole picture when the slice is not valid.
    std::vector<Piece> Layout(const Rect& target) const;
};
