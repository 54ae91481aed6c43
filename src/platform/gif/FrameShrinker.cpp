#include "platform/gif/FrameShrinker.h"

#include <algorithm>

namespace {

// At most this many frame pixels a side are averaged: sums of red and blue share a word
// (16 × 16 samples of 255 stay under 16 bits each), and a clip frame never shrinks more.
constexpr int kMostSide = 16;

// The frame cells [first, last) under each of `to` clip cells over `from` frame cells.
void SpansOf(int from, int to, std::vector<int>& first, std::vector<int>& last) {
    first.resize(static_cast<std::size_t>(to));
    last.resize(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const int a = std::min(static_cast<int>(static_cast<long long>(i) * from / to), from - 1);
        const int z = static_cast<int>(static_cast<long long>(i + 1) * from / to);
        first[static_cast<std::size_t>(i)] = a;
        last[static_cast<std::size_t>(i)] = std::clamp(z, a + 1, a + kMostSide);
    }
}

// 65536 / n rounded up, for n samples.
unsigned ReciprocalOf(int n) {
    return (65536u + static_cast<unsigned>(n) - 1) / static_cast<unsigned>(n);
}

}  // namespace

void FrameShrinker::Plan(int sw, int sh, int dw, int dh) {
    if (sw == _Sw && sh == _Sh && dw == _Dw && dh == _Dh) {
        return;
    }
    _Sw = sw;
    _Sh = sh;
    _Dw = dw;
    _Dh = dh;
    SpansOf(sw, dw, _ColumnFirst, _ColumnLast);
    SpansOf(sh, dh, _RowFirst, _RowLast);
    _RedBlue.resize(static_cast<std::size_t>(sw));
    _Green.resize(static_cast<std::size_t>(sw));
}

void FrameShrinker::Shrink(const std::uint32_t* src, int sw, int sh, int pitch, std::uint32_t* dst,
                           int dw, int dh) {
    if (!src || !dst || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || pitch < sw) {
        return;
    }
    Plan(sw, sh, dw, dh);
    // Plain pointers: the writes to `dst` cannot be taken to change the plan, and the
    // row loops below turn into vector code.
    const int* columnFirst = _ColumnFirst.data();
    const int* columnLast = _ColumnLast.data();
    std::uint32_t* redBlue = _RedBlue.data();
    std::uint32_t* green = _Green.data();
    const std::size_t stride = static_cast<std::size_t>(pitch);
    for (int y = 0; y < dh; ++y) {
        // First the frame rows under this clip row, column by column.
        const int rowFirst = _RowFirst[static_cast<std::size_t>(y)];
        const int rows = _RowLast[static_cast<std::size_t>(y)] - rowFirst;
        const std::uint32_t* top = src + static_cast<std::size_t>(rowFirst) * stride;
        for (int c = 0; c < sw; ++c) {
            redBlue[c] = top[c] & 0x00FF00FFu;
            green[c] = top[c] & 0x0000FF00u;
        }
        for (int r = 1; r < rows; ++r) {
            const std::uint32_t* row = top + static_cast<std::size_t>(r) * stride;
            for (int c = 0; c < sw; ++c) {
                redBlue[c] += row[c] & 0x00FF00FFu;
                green[c] += row[c] & 0x0000FF00u;
            }
        }
        // Then the columns under each clip pixel, divided by a multiply and a shift.
        unsigned reciprocals[kMostSide + 1] = {};
        for (int w = 1; w <= kMostSide; ++w) {
            reciprocals[w] = ReciprocalOf(w * rows);
        }
        std::uint32_t* out = dst + static_cast<std::size_t>(y) * dw;
        for (int x = 0; x < dw; ++x) {
            const int c0 = columnFirst[x];
            const int c1 = columnLast[x];
            std::uint32_t rb = 0;
            std::uint32_t g = 0;
            for (int c = c0; c < c1; ++c) {
                rb += redBlue[c];
                g += green[c];
            }
            const unsigned reciprocal = reciprocals[c1 - c0];
            const std::uint32_t red = ((rb >> 16) * reciprocal) >> 16;
            const std::uint32_t blue = ((rb & 0xFFFFu) * reciprocal) >> 16;
            const std::uint32_t grn = ((g >> 8) * reciprocal) >> 16;
            out[x] = 0xFF000000u | (std::min(red, 255u) << 16) | (std::min(grn, 255u) << 8) |
                     std::min(blue, 255u);
        }
    }
}
