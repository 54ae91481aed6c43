#include "platform/gif/FrameShrinker.h"

#include <algorithm>

namespace {

// The first of `side` cells around the centre of clip cell `i`'s block, kept inside.
int FirstUnder(int i, int from, int to, int side) {
    const long long centre2 = (2LL * i + 1) * from;  // twice the centre, in frame cells × to
    const int start = static_cast<int>((centre2 / to - side + 1) / 2);
    return std::clamp(start, 0, std::max(from - side, 0));
}

// The square's side is fixed at compile time so that its loops unroll. Each clip row
// first adds up its `Side` frame rows column by column (a straight run the compiler
// turns into vector code), then each clip pixel adds `Side` of those column sums.
template <int Side>
void ShrinkBy(const std::uint32_t* src, int sw, int pitch, std::uint32_t* dst, int dw, int dh,
              const int* columns, const int* rows, std::uint32_t* redBlue, std::uint32_t* green) {
    constexpr unsigned kCount = Side * Side;
    constexpr unsigned kReciprocal = (65536u + kCount - 1) / kCount;
    const std::size_t stride = static_cast<std::size_t>(pitch);
    for (int y = 0; y < dh; ++y) {
        const std::uint32_t* top = src + static_cast<std::size_t>(rows[y]) * stride;
        for (int c = 0; c < sw; ++c) {
            // Red and blue add up side by side in one word (16 samples of 255 stay
            // under 16 bits each).
            std::uint32_t rb = 0;
            std::uint32_t g = 0;
            for (int yy = 0; yy < Side; ++yy) {
                const std::uint32_t p = top[yy * stride + c];
                rb += p & 0x00FF00FFu;
                g += p & 0x0000FF00u;
            }
            redBlue[c] = rb;
            green[c] = g;
        }
        std::uint32_t* out = dst + static_cast<std::size_t>(y) * dw;
        for (int x = 0; x < dw; ++x) {
            const int c = columns[x];
            std::uint32_t rb = 0;
            std::uint32_t g = 0;
            for (int xx = 0; xx < Side; ++xx) {
                rb += redBlue[c + xx];
                g += green[c + xx];
            }
            const std::uint32_t r = ((rb >> 16) * kReciprocal) >> 16;
            const std::uint32_t b = ((rb & 0xFFFFu) * kReciprocal) >> 16;
            const std::uint32_t gg = ((g >> 8) * kReciprocal) >> 16;
            out[x] = 0xFF000000u | (std::min(r, 255u) << 16) | (std::min(gg, 255u) << 8) |
                     std::min(b, 255u);
        }
    }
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
    _Side = std::clamp(std::min(sw / dw, sh / dh), 1, 4);
    _Columns.resize(static_cast<std::size_t>(dw));
    _Rows.resize(static_cast<std::size_t>(dh));
    for (int x = 0; x < dw; ++x) {
        _Columns[static_cast<std::size_t>(x)] = FirstUnder(x, sw, dw, _Side);
    }
    for (int y = 0; y < dh; ++y) {
        _Rows[static_cast<std::size_t>(y)] = FirstUnder(y, sh, dh, _Side);
    }
}

void FrameShrinker::Shrink(const std::uint32_t* src, int sw, int sh, int pitch, std::uint32_t* dst,
                           int dw, int dh) {
    if (!src || !dst || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || pitch < sw) {
        return;
    }
    Plan(sw, sh, dw, dh);
    _RedBlue.resize(static_cast<std::size_t>(sw));
    _Green.resize(static_cast<std::size_t>(sw));
    const int* columns = _Columns.data();
    const int* rows = _Rows.data();
    std::uint32_t* rb = _RedBlue.data();
    std::uint32_t* g = _Green.data();
    switch (_Side) {
        case 1:
            ShrinkBy<1>(src, sw, pitch, dst, dw, dh, columns, rows, rb, g);
            break;
        case 2:
            ShrinkBy<2>(src, sw, pitch, dst, dw, dh, columns, rows, rb, g);
            break;
        case 3:
            ShrinkBy<3>(src, sw, pitch, dst, dw, dh, columns, rows, rb, g);
            break;
        default:
            ShrinkBy<4>(src, sw, pitch, dst, dw, dh, columns, rows, rb, g);
            break;
    }
}
