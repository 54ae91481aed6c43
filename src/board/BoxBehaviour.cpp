/*
 * Runs a reward box from its drop to its opening. IsReady is the gate between the two: SetPosition
 * clears it and the landing sets it, while TouchBusy passes a tap to UnBox, which does nothing as
 * long as the flag is false. GameManager has to accept the car first; only then does the box play
 * its sound, return to the pool and leave a firework behind.
 */
#include "board/BoxBehaviour.h"

#include "app/AudioEnums.h"
#include "app/SoundManagerExtension.h"
#include "board/GameManager.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/BoxData.h"
#include "foundation/Durations.h"
#include "foundation/GameData.h"
#include "foundation/PoolExtension.h"

BoxBehaviour::BoxBehaviour() {
    _PoolId = PoolEnums::PoolId::BaseItemBox;
}

void BoxBehaviour::Awake() {
    if (!_SpriteBox) {
        _SpriteBox = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    }
    if (!_BoxData) {
        _BoxData = &GameData::Assets().boxData;
    }
}

NodeComponent* BoxBehaviour::SetPosition(const Vec3& position) {
    IsReady = false;
    Transform& t = transform();
    Tweens::CompleteTarget(&t);  // before placing, so an old drop cannot land it elsewhere
    t.SetPosition({position.x, position.y + DropHeight, 0.0f});
    Tween drop = Tweens::DOMoveY(t, position.y, Durations::DurationDrop).SetEase(Ease::OutBack);
    // Without a running tween there is no landing callback to wait for, so the box is put down and
    // made ready here; otherwise it could not be opened.
    if (!drop.IsActive()) {
        t.SetPosition({position.x, position.y, 0.0f});
        IsReady = true;
        return this;
    }
    drop.OnComplete([this] { IsReady = true; });
    return this;
}

NodeComponent* BoxBehaviour::TouchBusy() {
    UnBox();
    return this;
}

NodeComponent* BoxBehaviour::SetEnable() {
    if (SpriteRenderer* sprite = _SpriteBox.get()) {
        sprite->SetEnabled(true);
    }
    return this;
}

NodeComponent* BoxBehaviour::SetDisable() {
    if (SpriteRenderer* sprite = _SpriteBox.get()) {
        sprite->SetEnabled(false);
    }
    return this;
}

BoxBehaviour* BoxBehaviour::SetIcon(BoxEnums::BoxId id) {
    if (SpriteRenderer* sprite = _SpriteBox.get()) {
        sprite->sprite = _BoxData ? _BoxData->GetIcon(id) : std::string();
    }
    return this;
}

void BoxBehaviour::UnBox() {
    if (!IsReady) {
        return;
    }
    GameManager* board = GameManager::Instance();
    // Without a car to put in its place the box stays, so the cell keeps what it holds.
    if (!board || !board->SetBaseItemGrid(_ItemNodeData, _XColumn, _YRow)) {
        return;
    }
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::BoxOpen);
    // Read before the box goes back, because from then on the object belongs to the pool.
    Vec3 at = transform().position();
    IsReady = false;
    PoolExtension::SetPool(*this, _PoolId, gameObject());
    if (GameObject* firework =
            PoolExtension::GetPool(*this, PoolEnums::PoolId::FxExplose_Firework, false)) {
        // Placed before it is switched on, so the effect starts where the box stood.
        firework->transform().SetPosition(at);
        firework->SetActive(true);
    }
}
