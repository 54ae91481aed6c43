// SdlFrameGrabber: grabs frames with SDL's software renderer on an off-screen surface of
// the asked size (one kept per size until released), so the clip is drawn at its small
// size directly rather than drawn big and shrunk. Needs no display.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "platform/gif/IFrameGrabber.h"

class SdlRenderer;
class TextureLibrary;
class FontLibrary;

class SdlFrameGrabber : public IFrameGrabber {
public:
    // The pictures and fonts must outlive the grabber.
    SdlFrameGrabber(const TextureLibrary& pictures, FontLibrary* fonts);
    ~SdlFrameGrabber() override;

    bool Grab(const DrawList& list, int width, int height,
              std::vector<std::uint32_t>& pixels) override;
    void Release(int width, int height) override;

private:
    const TextureLibrary& _Pictures;
    FontLibrary* _Fonts;
    std::map<std::pair<int, int>, std::unique_ptr<SdlRenderer>> _Surfaces;
};
