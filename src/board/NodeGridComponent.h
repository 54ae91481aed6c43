// NodeGridComponent: one parking cell. Besides its own picture it carries the faint icon
// of its car, the back marker (its car runs on the track) and the merge highlight.
#pragma once

#include "board/INodeGrid.h"
#include "board/NodeComponent.h"
#include "engine/Object.h"

class GameObject;
class ItemNodeImage;
class SpriteRenderer;

class NodeGridComponent : public NodeComponent, public INodeGrid {
public:
    const ItemNodeImage* _ItemNodeImage = nullptr;
    Ref<SpriteRenderer> _SpriteRendererIcon;
    Ref<GameObject> _TransformIconBack;
    Ref<GameObject> _TransformOutlineSelect;
    int _InstanceId = -1;
    int _Level = -1;
    bool _IsBusy = false;
    bool _IsActive = false;

    // INodeGrid.
    void EnableIconItem(int level) override;
    void DisableIconItem() override;
    void EnableIconBack() override;
    void DisableIconBack() override;
    void EnableOutline(int instanceId, int level) override;
    void DisableOutline() override;
    void SetInfo(int instanceId, int level) override;
    void SetState(bool isActive) override;
    void Enable() override;
    void Disable() override;

    // For the dump and tests.
    bool IsOutlineShown() const;
    bool IsIconItemShown() const;
    bool IsIconBackShown() const;
    bool IsShown() const;
};
