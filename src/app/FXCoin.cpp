#include "app/FXCoin.h"

#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "foundation/PoolExtension.h"

void FXCoin::Enable(const Vec3& position, const std::string& value) {
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);
    }
    if (TextMesh* text = _TextCoins.get()) {
        text->text = value;
    }
    Transform& t = transform();
    // A new amount over a moving car starts its rise afresh from the new place.
    Tweens::CompleteTarget(&t);
    t.SetPosition(position);
    Ref<FXCoin> self = this;
    Tweens::DOMoveY(t, position.y + RiseHeight, RiseSeconds).OnComplete([self] {
        if (FXCoin* coin = self.get()) {
            PoolExtension::SetPool(*coin, coin->_PoolId, coin->gameObject());
        }
    });
}
