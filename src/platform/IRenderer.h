// IRenderer: draws a DrawList into the window or an off-screen surface.
#pragma once

#include <string>

#include "base/DrawList.h"

class IRenderer {
public:
    virtual ~IRenderer() = default;
    // False when nobody looks at the frames (headless): the game then builds no draw list
    // unless a screenshot is asked for.
    virtual bool PresentsEveryFrame() const = 0;
    virtual void Draw(const DrawList& list) = 0;
    // Writes the last drawn frame as PNG. False (with a log line) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // Output size in real pixels.
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;
};
