/*
 * Shows and hides a cell's overlays and keeps the facts about its car. SetInfo and SetState store
 * identity, level and activity, the back marker calls store the busy flag, and EnableOutline reads
 * all four to decide whether to light up. Each reference is fetched again and tested on use, so a
 * cell without one of the overlays still keeps its state up to date.
 */
#include "board/NodeGridComponent.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/ItemNodeImage.h"

void NodeGridComponent::EnableIconItem(int level) {
    SpriteRenderer* icon = _SpriteRendererIcon.get();
    if (!icon) {
        return;
    }
    std::string picture = _ItemNodeImage ? _ItemNodeImage->GetSpriteWithLevel(level) : "";
    icon->sprite = picture;
    // An empty picture name, which is also what a missing _ItemNodeImage gives, hides the
    // renderer.
    icon->SetEnabled(!picture.empty());
}

void NodeGridComponent::DisableIconItem() {
    if (SpriteRenderer* icon = _SpriteRendererIcon.get()) {
        icon->SetEnabled(false);
    }
}

void NodeGridComponent::EnableIconBack() {
    if (GameObject* back = _TransformIconBack.get()) {
        back->SetActive(true);
    }
    // Set outside the null test: EnableOutline relies on this flag even when there is no marker
    // object.
    _IsBusy = true;
}

void NodeGridComponent::DisableIconBack() {
    if (GameObject* back = _TransformIconBack.get()) {
        back->SetActive(false);
    }
    _IsBusy = false;
}

void NodeGridComponent::EnableOutline(int instanceId, int level) {
    // A cell with id 4 and level 3, active and not busy, lights up for (7, 3) but not for (4, 3),
    // which is the same car. A mismatch leaves a lit outline as it is; only DisableOutline clears
    // it.
    bool partner = _Level == level && _InstanceId != instanceId && !_IsBusy && _IsActive;
    if (!partner) {
        return;
    }
    if (GameObject* outline = _TransformOutlineSelect.get()) {
        outline->SetActive(true);
    }
}

void NodeGridComponent::DisableOutline() {
    if (GameObject* outline = _TransformOutlineSelect.get()) {
        outline->SetActive(false);
    }
}

void NodeGridComponent::SetInfo(int instanceId, int level) {
    _InstanceId = instanceId;
    _Level = level;
}

void NodeGridComponent::SetState(bool isActive) {
    _IsActive = isActive;
}

void NodeGridComponent::Enable() {
    gameObject().SetActive(true);
}

void NodeGridComponent::Disable() {
    gameObject().SetActive(false);
}

bool NodeGridComponent::IsOutlineShown() const {
    GameObject* outline = _TransformOutlineSelect.get();
    return outline && outline->activeSelf();
}

bool NodeGridComponent::IsIconItemShown() const {
    SpriteRenderer* icon = _SpriteRendererIcon.get();
    return icon && icon->enabled();
}

bool NodeGridComponent::IsIconBackShown() const {
    GameObject* back = _TransformIconBack.get();
    return back && back->activeSelf();
}

bool NodeGridComponent::IsShown() const {
    return gameObject().activeSelf();
}
