/*
 * Works out whether a widget reacts and which colour tints which graphic, asking afresh on each
 * call instead of storing the result.
 */
#include "engine/ui/UISelectable.h"

#include "engine/GameObject.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIGraphic.h"

bool UISelectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const UICanvasGroup* group : t->gameObject().GetComponents<UICanvasGroup>()) {
            if (!group->enabled()) {
                continue;
            }
            if (!group->interactable) {
                return false;
            }
            // This group cuts the climb short: groups further up are not asked, so their refusal
            // does not count.
            if (group->ignoreParentGroups) {
                return true;
            }
        }
    }
    return true;
}

Color UISelectable::StateColor() const {
    // Tested first, so a blocked widget looks disabled even while pressed.
    if (!IsInteractable()) {
        return disabledColor;
    }
    return _IsPressed ? pressedColor : normalColor;
}

const UIGraphic* UISelectable::TintedGraphic() const {
    if (UIGraphic* chosen = targetGraphic.get()) {
        return chosen;
    }
    return GetComponent<UIGraphic>();
}
