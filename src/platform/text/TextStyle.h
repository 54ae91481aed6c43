// TextStyle: how a text is set in its box. Sizes are pixels of the surface the text is
// drawn into. Colour is not part of the style: texts are drawn white with alpha and the
// caller tints them, so one picture serves every colour.
#pragma once

#include <string>

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    std::string font = "default";  // logical font name (see FontCatalog)
    int size = 32;                 // used when bestFit is off
    int minSize = 10;              // best-fit range
    int maxSize = 32;
    bool bestFit = false;  // largest size in [minSize, maxSize] that fits the box
    bool wrap = true;      // break lines at the box width
    // Alignment is taken as given, also for right-to-left texts: each label sets its own.
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool bold = false;

    bool operator==(const TextStyle&) const = default;
};
