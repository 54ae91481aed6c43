#include "engine/ui/NineSlice.h"

#include <algorithm>
#include <array>

namespace {

// One band along an axis: where it lands and which part of the picture it shows, both
// from the picture's top (or left) edge.
struct Band {
    float at = 0.0f;
    float length = 0.0f;
    float from = 0.0f;
    float span = 0.0f;
};

std::array<Band, 3> Bands(float start, float length, float picture, float lead, float trail,
                          float shrink) {
    float leadOut = lead * shrink;
    float trailOut = trail * shrink;
    float middleOut = std::max(0.0f, length - leadOut - trailOut);
    float middle = picture - lead - trail;
    // The picture's middle as it would be drawn with the corners' scale; a smaller middle
    // is a cut of it, centred, shown at that scale.
    float span = middle;
    float from = lead;
    if (middleOut < middle * shrink) {
        span = shrink > 0.0f ? middleOut / shrink : 0.0f;
        from = lead + (middle - span) * 0.5f;
    }
    return {Band{start, leadOut, 0.0f, lead}, Band{start + leadOut, middleOut, from, span},
            Band{start + leadOut + middleOut, trailOut, picture - trail, trail}};
}

}  // namespace

bool NineSlice::Valid() const {
    return pictureSize.x > 0.0f && pictureSize.y > 0.0f && left >= 0.0f && right >= 0.0f &&
           top >= 0.0f && bottom >= 0.0f && left + right < pictureSize.x &&
           top + bottom < pictureSize.y;
}

std::vector<NineSlice::Piece> NineSlice::Layout(const Rect& target) const {
    if (!Valid()) {
        return {Piece{target, Rect{0, 0, 1, 1}}};
    }
    float shrink = 1.0f;
    if (left + right > 0.0f) {
        shrink = std::min(shrink, std::max(0.0f, target.width) / (left + right));
    }
    if (top + bottom > 0.0f) {
        shrink = std::min(shrink, std::max(0.0f, target.height) / (top + bottom));
    }
    std::array<Band, 3> columns = Bands(target.x, target.width, pictureSize.x, left, right, shrink);
    std::array<Band, 3> rows = Bands(target.y, target.height, pictureSize.y, top, bottom, shrink);
    std::vector<Piece> pieces;
    pieces.reserve(9);
    for (const Band& row : rows) {
        for (const Band& column : columns) {
            if (row.length <= 0.0f || column.length <= 0.0f || row.span <= 0.0f ||
                column.span <= 0.0f) {
                continue;
            }
            Rect uv{column.from / pictureSize.x, 1.0f - (row.from + row.span) / pictureSize.y,
                    column.span / pictureSize.x, row.span / pictureSize.y};
            pieces.push_back({Rect{column.at, row.at, column.length, row.length}, uv});
        }
    }
    return pieces;
}
