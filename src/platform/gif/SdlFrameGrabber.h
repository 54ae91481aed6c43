// SdlFrameGrabber: grabs frames for the share panel.
//
// Where the game draws its frames with an SdlRenderer (a window; TakeDrawnFramesFrom), a
// clip frame is the frame already drawn: copied from the software renderer's surface
// (a copy costs a fraction of a shrink; the clip shrinks it on its worker), or shrunk on
// the GPU and only the small picture read back. Where no frame was drawn (headless), it draws the
// frame's list with SDL's software renderer on an off-screen surface of the asked size (one kept
// per size until released); that needs no display.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/gif/IFrameGrabber.h"

class IRenderer;
class SdlRenderer;
class TextureLibrary;
class FontLibrary;

class SdlFrameGrabber : public IFrameGrabber {
public:
    // The pictures and fonts must outlive the grabber.
    SdlFrameGrabber(const TextureLibrary& pictures, FontLibrary* fonts);
    ~SdlFrameGrabber() override;

    // The renderer whose drawn frames become clip frames (null, or not an SdlRenderer:
    // none). It must outlive the grabber or be taken back with null.
    void TakeDrawnFramesFrom(IRenderer* renderer);

    bool GrabDrawn(int width, int height, GrabbedFrame& frame) override;
    bool Grab(const DrawList& list, int width, int height,
              std::vector<std::uint32_t>& pixels) override;
    void Release(int width, int height) override;

private:
    const TextureLibrary& _Pictures;
    FontLibrary* _Fonts;
    std::map<std::pair<int, int>, std::unique_ptr<SdlRenderer>> _Surfaces;
    SdlRenderer* _Drawn = nullptr;
    std::uint64_t _LastSeen = 0;  // the drawn renderer's frame count at the last grab
};
