/*
 * Keeps the most recent frames of a recording in a ring of fixed length and writes them out as a
 * looping GIF. AddFrame does the costly work as each frame arrives: it brings the picture to the
 * clip's size, splits it into colour planes and reduces it to a palette of its own with one index
 * byte a pixel. Write and FrameArgb therefore only read finished frames, and neither changes the
 * ring. The plane and shrink buffers are scratch, overwritten by the next accepted frame.
 */
#include "platform/gif/GifClip.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Splits a frame already of the clip's size into its three planes.
void SplitInto(const std::uint32_t* argb, int w, int h, int pitch, std::vector<std::uint8_t>& r,
               std::vector<std::uint8_t>& g, std::vector<std::uint8_t>& b) {
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = argb + static_cast<std::size_t>(y) * pitch;
        const std::size_t at = static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            r[at + x] = static_cast<std::uint8_t>(p >> 16);
            g[at + x] = static_cast<std::uint8_t>(p >> 8);
            b[at + x] = static_cast<std::uint8_t>(p);
        }
    }
}

// Must come after the screen descriptor and before the first image. The count is stored low byte
// first, so a loop of 300 becomes 44, 1; the 1 in front of it is the sub-block's id. A loop of 0
// repeats forever.
bool PutLoop(GifFileType* gif, int loop) {
    static const GifByteType kApp[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const GifByteType count[] = {1, static_cast<GifByteType>(loop & 0xFF),
                                 static_cast<GifByteType>((loop >> 8) & 0xFF)};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof(kApp), kApp) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof(count), count) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

}  // namespace

// The ring gets all its slots here, from the clamped rate: 60 fps over 10 seconds gives 50 × 10 =
// 500 slots. Delays are whole hundredths of a second, and 50 fps is the rate at which each frame
// lasts two of them.
GifClip::GifClip(int width, int height, int fps, int lengthSeconds)
    : _Width(std::max(width, 1)),
      _Height(std::max(height, 1)),
      _Fps(std::clamp(fps, 1, 50)),
      _Frames(static_cast<std::size_t>(_Fps * std::max(lengthSeconds, 1))) {}

// Keeps the screen's proportions: width 480 on a 1920×1080 screen gives 270. An unknown screen
// size gives a square clip.
int GifClip::AutoHeight(int width, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) {
        return width;
    }
    return std::max(
        1, static_cast<int>(std::lround(static_cast<double>(width) * screenHeight / screenWidth)));
}

void GifClip::AddFrame(const std::uint32_t* argb, int width, int height, int pitch) {
    if (!argb || width <= 0 || height <= 0 || pitch < width) {
        return;
    }
    const std::size_t pixels = static_cast<std::size_t>(_Width) * _Height;
    _Red.resize(pixels);
    _Green.resize(pixels);
    _Blue.resize(pixels);
    if (width == _Width && height == _Height) {
        SplitInto(argb, _Width, _Height, pitch, _Red, _Green, _Blue);
    } else {
        _Shrunk.resize(pixels);
        _Shrinker.Shrink(argb, width, height, pitch, _Shrunk.data(), _Width, _Height);
        // The shrunk copy has no padding, so its pitch is the clip's width and not the caller's.
        SplitInto(_Shrunk.data(), _Width, _Height, _Width, _Red, _Green, _Blue);
    }

    // One past the newest frame. In a full ring this is _First itself, so the oldest frame is
    // overwritten: with 500 slots and _First at 3, (3 + 500) % 500 is 3.
    const int slot = (_First + _Count) % capacity();
    Frame& frame = _Frames[slot];
    frame.indices.resize(pixels);
    // Goes in as the number of colours wanted and comes back as the number found; entries past it
    // are set to black below, so a palette always has 256 defined entries.
    int colours = 256;
    GifColorType map[256];
    if (GifQuantizeBuffer(static_cast<unsigned>(_Width), static_cast<unsigned>(_Height), &colours,
                          _Red.data(), _Green.data(), _Blue.data(), frame.indices.data(),
                          map) != GIF_OK) {
        return;
    }
    for (int i = 0; i < 256; ++i) {
        const bool used = i < colours;
        frame.palette[i * 3] = used ? map[i].Red : 0;
        frame.palette[i * 3 + 1] = used ? map[i].Green : 0;
        frame.palette[i * 3 + 2] = used ? map[i].Blue : 0;
    }
    if (_Count < capacity()) {
        ++_Count;
    } else {
        _First = (_First + 1) % capacity();
    }
}

// Counts capacity, not size, since the vectors hold on to their memory between frames.
std::size_t GifClip::MemoryBytes() const {
    std::size_t bytes = _Red.capacity() + _Green.capacity() + _Blue.capacity() +
                        _Shrunk.capacity() * sizeof(std::uint32_t);
    for (const Frame& f : _Frames) {
        bytes += f.indices.capacity() + f.palette.size();
    }
    return bytes;
}

int GifClip::DelayCentiseconds(int index) const {
    // Spread the rounding so that the whole clip lasts its true length (15 fps: 7, 7, 6…).
    const int start = index * 100 / _Fps;
    // Each frame ends where the next begins, so rounding never adds up: at 30 fps the marks 0, 3,
    // 6, 10 give delays of 3, 3 and 4.
    const int end = (index + 1) * 100 / _Fps;
    return std::max(end - start, 2);
}

bool GifClip::Write(const std::string& path, int loop, std::string& error) const {
    if (_Count == 0) {
        error = "nothing was recorded";
        return false;
    }
    // Everything goes to a neighbouring file first, so a failed write leaves an existing clip at
    // `path` untouched.
    const std::string temporary = path + ".part";
    int code = 0;
    GifFileType* gif = EGifOpenFileName(temporary.c_str(), false, &code);
    if (!gif) {
        error = GifErrorString(code) ? GifErrorString(code) : "cannot open the file";
        return false;
    }
    // Selects GIF89a, which the loop and timing extensions need; it has to be set before the
    // screen descriptor writes the header.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, _Width, _Height, 8, 0, nullptr) == GIF_OK &&
              PutLoop(gif, std::clamp(loop, 0, 0xFFFF));
    for (int i = 0; ok && i < _Count; ++i) {
        const Frame& frame = At(i);
        GraphicsControlBlock timing{};
        timing.DisposalMode = DISPOSAL_UNSPECIFIED;
        timing.DelayTime = DelayCentiseconds(i);
        timing.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType block[4];
        const size_t length = EGifGCBToExtension(&timing, block);
        ColorMapObject* map =
            GifMakeMapObject(256, reinterpret_cast<const GifColorType*>(frame.palette.data()));
        ok = map &&
             EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block) ==
                 GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, _Width, _Height, false, map) == GIF_OK;
        for (int y = 0; ok && y < _Height; ++y) {
            auto* row = const_cast<GifByteType*>(frame.indices.data() +
                                                 static_cast<std::size_t>(y) * _Width);
            ok = EGifPutLine(gif, row, _Width) == GIF_OK;
        }
        // giflib keeps its own copy of the map for the image, so this one is released every round,
        // also after a failure.
        GifFreeMapObject(map);
    }
    // Read before closing, because EGifCloseFile frees `gif`. It runs after failures too, to
    // release the handle.
    const int writeError = gif->Error;
    const bool closed = EGifCloseFile(gif, &code) == GIF_OK;
    std::error_code ec;
    if (!ok || !closed) {
        const char* text = GifErrorString(ok ? code : writeError);
        error = text ? text : "write failed";
        std::filesystem::remove(temporary, ec);
        return false;
    }
    // giflib makes the file for its owner only; a picture in the pictures folder is for
    // every viewer of the user.
    namespace fs = std::filesystem;
    fs::permissions(temporary,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read,
                    ec);
    // Resets `ec`, so a failed permission change alone does not fail the write.
    fs::rename(temporary, path, ec);
    if (ec) {
        error = ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool GifClip::FrameArgb(int index, std::vector<std::uint32_t>& out) const {
    if (index < 0 || index >= _Count) {
        return false;
    }
    const Frame& frame = At(index);
    out.resize(frame.indices.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Three palette bytes a colour: index 5 starts at byte 15, and the highest, 255, ends at
        // byte 767.
        const std::size_t c = static_cast<std::size_t>(frame.indices[i]) * 3;
        out[i] = 0xFF000000u | (static_cast<std::uint32_t>(frame.palette[c]) << 16) |
                 (static_cast<std::uint32_t>(frame.palette[c + 1]) << 8) | frame.palette[c + 2];
    }
    return true;
}
