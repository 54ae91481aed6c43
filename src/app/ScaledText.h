// ScaledText: remembers the sizes a text was made with while the larger text size is on,
// so switching back restores them exactly.
#pragma once

#include "engine/Component.h"

class ScaledText : public Component {
public:
    int _BaseFontSize = 0;
    int _BaseMinSize = 0;
    int _BaseMaxSize = 0;
};
