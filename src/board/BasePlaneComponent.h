// BasePlaneComponent: a car parked on the board (pool BaseItemGrid). While it is out on
// the track it stays on its cell, hidden and busy, linked to its running twin.
#pragma once

#include "board/NodeComponent.h"
#include "engine/Object.h"

class BasePlaneMoving;
class ItemNodeImage;
class SpriteRenderer;

class BasePlaneComponent : public NodeComponent {
public:
    const ItemNodeImage* _ItemNodeImage = nullptr;
    Ref<SpriteRenderer> _RendererItem;
    Ref<BasePlaneMoving> _BasePlaneMoving;
    bool IsMinerGold = false;

    BasePlaneComponent();

    // Also shows the picture of the data's level.
    NodeComponent* Init(const ItemNodeData* item_node_data) override;
    // Calls the running twin back for good.
    NodeComponent* TouchBusy() override;
    // Calls the twin back for a challenge visit; the stored running state stays.
    NodeComponent* FlightTouchBusy() override;
    NodeComponent* SetEnable() override;
    NodeComponent* SetDisable() override;
    NodeComponent* SetBusy(bool isBusy) override;
    bool IsBusy() const override { return IsMinerGold; }

    void SetPlaneMoving(BasePlaneMoving* moving);
    bool IsRunning() const;

protected:
    void Awake() override;
};
