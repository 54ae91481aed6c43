// FrameShrinker: shrinks a drawn frame to the clip's size with a box filter.
//
// Each clip pixel averages the block of frame pixels under it (blocks of two or three
// pixels a side when the default window is shrunk by about two, three or four from the
// full-size canvas), so every frame pixel counts towards some clip pixel: nearest
// sampling, or a fixed square on a block a hair wider, would drop thin lines and texts
// and make them flicker from clip frame to frame. Where each clip column and row reads is
// worked out once a size, and the sums of a row are kept, so a shrink allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

class FrameShrinker {
public:
    // Shrinks `src` (ARGB8888 or XRGB8888, `pitch` pixels a row, `sw`×`sh`) into `dst`
    // (`dw`×`dh`, `dw` a row, opaque ARGB8888). A frame smaller than the clip is sampled
    // (the filter never grows a picture).
    void Shrink(const std::uint32_t* src, int sw, int sh, int pitch, std::uint32_t* dst, int dw,
                int dh);

private:
    void Plan(int sw, int sh, int dw, int dh);

    int _Sw = 0, _Sh = 0, _Dw = 0, _Dh = 0;
    // The frame columns [first, last) under each clip column; the same for rows.
    std::vector<int> _ColumnFirst, _ColumnLast, _RowFirst, _RowLast;
    // One clip row's column sums (red and blue side by side, green), kept between frames.
    std::vector<std::uint32_t> _RedBlue, _Green;
};
