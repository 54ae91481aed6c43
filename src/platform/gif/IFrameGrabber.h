// IFrameGrabber: hands back frames as pixels for the run's still picture and its clip:
// either the frame the game drew last, or a frame's draw list drawn again off screen.
#pragma once

#include <cstdint>
#include <vector>

#include "base/DrawList.h"

// A grabbed frame: ARGB8888 pixels, `width` a row.
struct GrabbedFrame {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
};

class IFrameGrabber {
public:
    virtual ~IFrameGrabber() = default;
    // The frame drawn since the last call, into `frame` (its pixels resized to fit): at
    // `width`×`height` where the grabber shrinks it cheaply (a GPU), else at its own
    // size, for the clip to shrink off the game's thread. False when no new frame was
    // drawn where the grabber can read it (a headless run draws none): then ask Grab.
    virtual bool GrabDrawn(int /*width*/, int /*height*/, GrabbedFrame& /*frame*/) { return false; }
    // Draws `list` off screen at `width`×`height`. False when the frame could not be
    // drawn; `pixels` is then left empty.
    virtual bool Grab(const DrawList& list, int width, int height,
                      std::vector<std::uint32_t>& pixels) = 0;
    // Lets go of the surfaces kept for a size (the still's, once taken).
    virtual void Release(int width, int height) = 0;
};
