// FrameShrinker: shrinks a drawn frame to the clip's size with a cheap box filter.
//
// Each clip pixel averages a small square of the frame (as many pixels a side as the
// frame is times bigger, at most four) around the centre of the block it covers: a frame
// of the default window is shrunk by about two, the full-size canvas by about three, and
// nearest sampling would drop thin lines and texts. Where each clip column and row reads
// is worked out once a size, so a shrink allocates nothing.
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
    int _Side = 1;              // pixels a side of the averaged square
    std::vector<int> _Columns;  // first frame column under each clip column
    std::vector<int> _Rows;     // first frame row under each clip row
    // One clip row's column sums (red and blue side by side, green), kept between frames.
    std::vector<std::uint32_t> _RedBlue, _Green;
};
