// LaidOutText: a text broken into lines and placed in its box, ready to be drawn run by
// run. Runs are listed left to right as they appear on screen; each one's characters stay
// in reading order, and its font (set to the run's direction) puts them in place.
#pragma once

#include <string>
#include <vector>

#include "platform/text/FontLibrary.h"
#include "platform/text/TextMetrics.h"

struct PlacedRun {
    std::string text;  // UTF-8, reading order
    FontHandle font;   // null when no face could be loaded: nothing is drawn
    int x = 0;         // left edge in box coordinates
    int y = 0;         // top of the font's line box
    int width = 0;
    bool rightToLeft = false;
    size_t logicalStart = 0;  // index of the run's first character in its paragraph
};

struct LaidOutLine {
    std::vector<PlacedRun> runs;
    TextRect rect;  // box coordinates; the height is the line's, before line spacing
    size_t paragraph = 0;
    size_t start = 0;  // code point range in the paragraph, trailing spaces left out
    size_t end = 0;
};

struct LaidOutText {
    std::vector<LaidOutLine> lines;
    TextMetrics metrics;  // inkRect stays empty: nothing is drawn yet
};
