// IFrameGrabber: hands back frames as pixels (ARGB8888, `width` a row) at a size of its
// own, for the run's still picture and its clip: either the frame the game drew last,
// shrunk, or a frame's draw list drawn again off screen.
#pragma once

#include <cstdint>
#include <vector>

#include "base/DrawList.h"

class IFrameGrabber {
public:
    virtual ~IFrameGrabber() = default;
    // The frame drawn since the last call, shrunk to `width`×`height` into `pixels`
    // (resized to fit). False when no new frame was drawn where the grabber can read
    // it (a headless run draws none): then ask Grab.
    virtual bool GrabDrawn(int /*width*/, int /*height*/, std::vector<std::uint32_t>& /*pixels*/) {
        return false;
    }
    // Draws `list` off screen. False when the frame could not be drawn; `pixels` is then
    // left empty.
    virtual bool Grab(const DrawList& list, int width, int height,
                      std::vector<std::uint32_t>& pixels) = 0;
    // Lets go of the surfaces kept for a size (the still's, once taken).
    virtual void Release(int width, int height) = 0;
};
