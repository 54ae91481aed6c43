// UICanvasGroup: opacity and touch rules for an object and everything under it.
// Nested groups multiply their alpha and must all allow interaction and touches, unless
// a group ignores the groups above it.
#pragma once

#include "engine/Component.h"

class UICanvasGroup : public Component {
public:
    float alpha = 1.0f;
    // Off: the widgets under it can be seen and still catch touches, but do nothing.
    bool interactable = true;
    // Off: touches go through the widgets under it to whatever lies behind.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};
