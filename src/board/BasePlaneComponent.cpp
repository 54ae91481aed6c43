/*
 * Handles a parked car's side of the link to its running twin. SetPlaneMoving stores the link and
 * IsRunning reports it. The two recall methods take the twin off the track, hand it to the board
 * together with this cell, then drop the link; without a twin they do nothing, so a repeated call
 * has no effect.
 */
#include "board/BasePlaneComponent.h"

#include "board/BasePlaneMoving.h"
#include "board/GameManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/ItemNodeData.h"
#include "foundation/ItemNodeImage.h"
#include "foundation/PlayerData.h"

BasePlaneComponent::BasePlaneComponent() {
    _PoolId = PoolEnums::PoolId::BaseItemGrid;
}

void BasePlaneComponent::Awake() {
    if (!_RendererItem) {
        _RendererItem = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    }
}

NodeComponent* BasePlaneComponent::Init(const ItemNodeData* item_node_data) {
    NodeComponent::Init(item_node_data);
    SpriteRenderer* renderer = _RendererItem.get();
    // The base Init has run by now even if the picture cannot be set.
    if (renderer && _ItemNodeImage && item_node_data) {
        renderer->sprite = _ItemNodeImage->GetSpriteWithLevel(item_node_data->Level);
    }
    return this;
}

NodeComponent* BasePlaneComponent::TouchBusy() {
    BasePlaneMoving* moving = _BasePlaneMoving.get();
    if (!moving) {
        return this;
    }
    // Must come first, so the twin has left the track and the earnings before the board takes it
    // over.
    moving->UnRegister();
    GameManager* board = GameManager::Instance();
    if (board) {
        board->SetItemBackToNode(_XColumn, _YRow, moving, this);
        // FlightTouchBusy leaves this count alone, as it does the saved running state.
        board->MinusBaseActive();
    }
    engine().Guarded([this] { PlayerData::SaveItemMoving(-1, _XColumn, _YRow); });
    // Dropped last: until here IsRunning still answers true, also during the board call above.
    _BasePlaneMoving.reset();
    return this;
}

NodeComponent* BasePlaneComponent::FlightTouchBusy() {
    BasePlaneMoving* moving = _BasePlaneMoving.get();
    if (!moving) {
        return this;
    }
    moving->UnRegister();
    if (GameManager* board = GameManager::Instance()) {
        board->SetItemBackToNodeFlight(_XColumn, _YRow, moving, this);
    }
    _BasePlaneMoving.reset();
    return this;
}

NodeComponent* BasePlaneComponent::SetEnable() {
    if (SpriteRenderer* renderer = _RendererItem.get()) {
        renderer->SetEnabled(true);
    }
    return this;
}

NodeComponent* BasePlaneComponent::SetDisable() {
    if (SpriteRenderer* renderer = _RendererItem.get()) {
        renderer->SetEnabled(false);
    }
    return this;
}

NodeComponent* BasePlaneComponent::SetBusy(bool isBusy) {
    // Independent of the twin link: setting this flag neither creates nor drops the link.
    IsMinerGold = isBusy;
    return this;
}

void BasePlaneComponent::SetPlaneMoving(BasePlaneMoving* moving) {
    _BasePlaneMoving = moving;
}

bool BasePlaneComponent::IsRunning() const {
    return static_cast<bool>(_BasePlaneMoving);
}
