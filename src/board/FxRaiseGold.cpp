/*
 * Show takes a text from the pool and Play fills, places and raises it. The end of the rise hands
 * the object back to the same pool, so a caller must neither return it nor keep the pointer beyond
 * that.
 */
#include "board/FxRaiseGold.h"

#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "foundation/PoolEnums.h"
#include "foundation/PoolExtension.h"

void FxRaiseGold::Awake() {
    if (!_Text) {
        _Text = GetComponent<TextMesh>();
    }
}

FxRaiseGold* FxRaiseGold::Show(const Component& caller, const Vec3& position,
                               const std::string& value) {
    GameObject* object = PoolExtension::GetPool(caller, PoolEnums::PoolId::FxRaiseGold, true);
    if (!object) {
        return nullptr;
    }
    auto* fx = object->GetComponent<FxRaiseGold>();
    // An object without the component cannot be played, so it goes straight back rather than being
    // lost to the pool.
    if (!fx) {
        PoolExtension::SetPool(caller, PoolEnums::PoolId::FxRaiseGold, *object);
        return nullptr;
    }
    fx->Play(position, value);
    return fx;
}

void FxRaiseGold::Play(const Vec3& position, const std::string& value) {
    if (TextMesh* text = _Text.get()) {
        text->text = value;
    }
    Transform& t = transform();
    // A rise still running from an earlier Play would pull the text away and return it to the pool
    // too early.
    Tweens::KillTarget(&t);
    t.SetPosition(position);
    Tweens::DOMoveY(t, position.y + RiseHeight, RiseDuration)
        .SetEase(Ease::OutQuad)
        .OnComplete([this] {
            PoolExtension::SetPool(*this, PoolEnums::PoolId::FxRaiseGold, gameObject());
        });
}
