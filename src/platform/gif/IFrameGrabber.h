// IFrameGrabber: draws a frame's draw list off screen at a size of its own and hands back
// the pixels (ARGB8888, `width` a row), for the run's still picture and its clip.
#pragma once

#include <cstdint>
#include <vector>

#include "base/DrawList.h"

class IFrameGrabber {
public:
    virtual ~IFrameGrabber() = default;
    // False when the frame could not be drawn; `pixels` is then left empty.
    virtual bool Grab(const DrawList& list, int width, int height,
                      std::vector<std::uint32_t>& pixels) = 0;
    // Lets go of the surfaces kept for a size (the still's, once taken).
    virtual void Release(int width, int height) = 0;
};
