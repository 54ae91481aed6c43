// GifClip: the last seconds of a run as an animated picture, kept small while it records.
//
// Each frame is shrunk to the clip's size (a box filter, FrameShrinker) and quantised to
// a palette of 256 colours the moment it is added (giflib's GifQuantizeBuffer), so a frame holds
// one byte a pixel plus its palette: 320×569 at 15 frames a second for 3 s is 45 frames of about
// 182 KB, some 8 MB, where full colour would take four times that. Once the clip is full the oldest
// frame makes room for the newest.
//
// Write() encodes the frames (each with its own palette) as a GIF file, looping `loop`
// times (0 = for ever). The file is written under a temporary name and renamed, so a
// failed or interrupted export never leaves half a picture under the real name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gif/FrameShrinker.h"

class GifClip {
public:
    GifClip(int width, int height, int fps, int lengthSeconds);

    int width() const { return _Width; }
    int height() const { return _Height; }
    int fps() const { return _Fps; }
    int capacity() const { return static_cast<int>(_Frames.size()); }
    int frameCount() const { return _Count; }
    bool empty() const { return _Count == 0; }

    // Adds a frame of ARGB8888 pixels, `pitch` pixels a row, of any size.
    void AddFrame(const std::uint32_t* argb, int width, int height, int pitch);
    void Clear() {
        _Count = 0;
        _First = 0;
    }

    // Bytes held by the frames (the recording's memory).
    std::size_t MemoryBytes() const;
    // Centiseconds each frame stays (GIF timing), for frame `index` of the clip.
    int DelayCentiseconds(int index) const;

    bool Write(const std::string& path, int loop, std::string& error) const;
    // Frame `index` (0 = oldest) back in ARGB8888, as it will show in the file.
    bool FrameArgb(int index, std::vector<std::uint32_t>& out) const;

    // Height for a clip `width` wide with the screen's proportions.
    static int AutoHeight(int width, int screenWidth, int screenHeight);

private:
    struct Frame {
        std::vector<std::uint8_t> indices;
        std::array<std::uint8_t, 256 * 3> palette{};
    };
    const Frame& At(int index) const { return _Frames[(_First + index) % _Frames.size()]; }

    int _Width;
    int _Height;
    int _Fps;
    std::vector<Frame> _Frames;
    int _First = 0;
    int _Count = 0;
    // Working pictures of the shrink and the quantiser, reused between frames.
    FrameShrinker _Shrinker;
    std::vector<std::uint32_t> _Shrunk;
    std::vector<std::uint8_t> _Red, _Green, _Blue;
};
