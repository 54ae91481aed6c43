#include "platform/gif/SdlFrameGrabber.h"

#include <cstring>

#include "platform/sdl/SdlRenderer.h"

SdlFrameGrabber::SdlFrameGrabber(const TextureLibrary& pictures, FontLibrary* fonts)
    : _Pictures(pictures), _Fonts(fonts) {}

SdlFrameGrabber::~SdlFrameGrabber() = default;

bool SdlFrameGrabber::Grab(const DrawList& list, int width, int height,
                           std::vector<std::uint32_t>& pixels) {
    pixels.clear();
    if (width <= 0 || height <= 0) {
        return false;
    }
    auto& surface = _Surfaces[{width, height}];
    if (!surface) {
        surface = SdlRenderer::CreateOffscreen(_Pictures, _Fonts, width, height);
        if (!surface) {
            _Surfaces.erase({width, height});
            return false;
        }
    }
    surface->Draw(list);
    SdlSurfacePtr frame = surface->ReadPixels();
    if (!frame || frame->w != width || frame->h != height) {
        return false;
    }
    pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width,
                    static_cast<const std::uint8_t*>(frame->pixels) +
                        static_cast<std::size_t>(y) * frame->pitch,
                    static_cast<std::size_t>(width) * 4);
    }
    return true;
}

void SdlFrameGrabber::Release(int width, int height) {
    _Surfaces.erase({width, height});
}
