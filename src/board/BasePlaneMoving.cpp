/*
 * Puts a running car on the track and into the earnings, and takes it out of both again.
 * _IsRegistered ties the two together: Register sets it once the track has accepted the car. Stop,
 * OnDestroy and ReturnToPools all go through UnRegister, which ignores a car that is not
 * registered.
 */
#include "board/BasePlaneMoving.h"

#include "board/EarningManager.h"
#include "board/GameMovingManager.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/ColorData.h"
#include "foundation/PoolExtension.h"

namespace {
// Identities only need to differ between the cars of one run; counting keeps runs repeatable.
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
}  // namespace

void BasePlaneMoving::Awake() {
    _Transform = &transform();
    InstanceId = NextInstanceId();
    if (SpriteRenderer* renderer = _RendererItem.get()) {
        // Remembered so that SetItemData adds the level to the same base on reuse: level 5
        // followed by level 2 ends at base + 2, not base + 7.
        _SortingOrderDefault = renderer->sortingOrder;
    }
}

void BasePlaneMoving::OnDestroy() {
    UnRegister();
}

void BasePlaneMoving::SetItemData(const ItemNodeData& data, const std::string& sprite) {
    _ItemNodeData = data;
    if (SpriteRenderer* renderer = _RendererItem.get()) {
        renderer->sprite = sprite;
        renderer->sortingOrder = _SortingOrderDefault + data.Level;
    }
}

void BasePlaneMoving::Register(int indexPoint) {
    if (_IsRegistered) {
        return;
    }
    GameMovingManager* track = GameMovingManager::Instance();
    // If the track is absent or refuses the car, nothing is recorded and a later Register can try
    // again.
    if (!track ||
        !track->RegisterMoving(*this, _ItemNodeData, indexPoint, _ItemNodeData.PerCircleTime)) {
        return;
    }
    _IsRegistered = true;
    if (EarningManager* earning = EarningManager::Instance()) {
        earning->RegisterData(_ItemNodeData);
    }
}

void BasePlaneMoving::Stop() {
    UnRegister();
}

void BasePlaneMoving::UnRegister() {
    if (!_IsRegistered) {
        return;
    }
    // Cleared first, so a nested call from either manager returns at once.
    _IsRegistered = false;
    if (GameMovingManager* track = GameMovingManager::Instance()) {
        track->UnRegisterMoving(*this);
    }
    if (EarningManager* earning = EarningManager::Instance()) {
        // Hands back the row held now, so do not swap it through SetItemData while the car is
        // registered.
        earning->UnRegisterData(_ItemNodeData);
    }
}

void BasePlaneMoving::EnableFx() {
    ParticleBurst* trail = _FxRunLine.get();
    if (!trail) {
        return;
    }
    trail->startColor = _ColorData ? _ColorData->GetColor(_ItemNodeData.Level) : Color::White();
    trail->Play();
}

void BasePlaneMoving::DisableFx() {
    if (ParticleBurst* trail = _FxRunLine.get()) {
        trail->Stop();
    }
}

Transform& BasePlaneMoving::GetTransform() {
    return _Transform ? *_Transform : transform();
}

void BasePlaneMoving::ReturnToPools() {
    UnRegister();
    PoolExtension::SetPool(*this, _PoolId, gameObject());
}
