/*
 * Builds the pooled reward effects in code and lists them as pool rows. Each template holds a
 * function that creates a fresh object under a given parent and attaches its components, so
 * nothing is created until that function runs. Icons carry only a sprite, because the flight code
 * moves them and hands them back to the pool. The firework and the floating text carry a component
 * that deals with their own time on screen.
 */
#include "app/FxTemplates.h"

#include "app/FXCoin.h"
#include "app/ReducedMotionGate.h"
#include "engine/Engine.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/PoolComponent.h"

namespace {
constexpr int kIconsPreMade = 10;
constexpr int kFireworksPreMade = 6;
constexpr int kTextsPreMade = 4;

Template Icon(const char* name, const char* picture) {
    // The two names are captured as bare pointers, so they must outlive the template; the string
    // literals passed by the callers do.
    return Template(name, [picture, name](Engine& engine, Transform* parent) -> GameObject& {
        GameObject& icon = engine.CreateObject(name, parent);
        auto* sprite = icon.AddComponent<SpriteRenderer>();
        sprite->sprite = picture;
        sprite->size = {FxTemplates::IconSize, FxTemplates::IconSize};
        sprite->sortingOrder = FxTemplates::IconSortingOrder;
        return icon;
    });
}
}  // namespace

Template FxTemplates::CoinIcon() {
    return Icon("FxItem_Coins", "icon-coin");
}

Template FxTemplates::DiamondIcon() {
    return Icon("FxItem_Diamond", "icon-diamond");
}

Template FxTemplates::Firework() {
    return Template("FxExplose_Firework", [](Engine& engine, Transform* parent) -> GameObject& {
        GameObject& fx = engine.CreateObject("FxExplose_Firework", parent);
        auto* burst = fx.AddComponent<ParticleBurst>();
        burst->texture = "firework-dot";
        burst->playOnEnable = true;
        burst->burstCount = 18;
        burst->lifetime = 0.6f;
        burst->minSpeed = 1.5f;
        burst->maxSpeed = 3.5f;
        burst->startColor = Color::FromHex(0xFFD54A);
        // The alpha of zero lets the particles fade out while they turn from gold to orange.
        burst->endColor = Color(1.0f, 0.45f, 0.2f, 0.0f);
        burst->startSize = 0.25f;
        burst->endSize = 0.05f;
        // One above the icons, 61 against 60, to keep the burst in front of them.
        burst->sortingOrder = IconSortingOrder + 1;
        fx.AddComponent<ReducedMotionGate>();
        auto* pooled = fx.AddComponent<PoolComponent>();
        pooled->poolID = PoolEnums::PoolId::FxExplose_Firework;
        // At 0.8 seconds this is longer than the 0.6 second particle lifetime above; keep it so
        // when changing either, or the burst may be cut short.
        pooled->duration = FireworkSeconds;
        return fx;
    });
}

Template FxTemplates::FloatingCoins() {
    return Template("FxRaiseGold", [](Engine& engine, Transform* parent) -> GameObject& {
        GameObject& fx = engine.CreateObject("FxRaiseGold", parent);
        auto* text = fx.AddComponent<TextMesh>();
        text->fontSize = 40;
        text->bold = true;
        text->color = Color::FromHex(0xFFD54A);
        text->sortingOrder = IconSortingOrder;
        auto* coin = fx.AddComponent<FXCoin>();
        // FXCoin writes the amount through this reference and skips the text when it is unset. Its
        // pool id already defaults to FxRaiseGold, so it is not assigned here.
        coin->_TextCoins = text;
        return fx;
    });
}

std::vector<PoolRegister::PoolData> FxTemplates::PoolRows(bool withFloatingCoins) {
    std::vector<PoolRegister::PoolData> rows;
    rows.push_back({PoolEnums::PoolId::FxItem_Coins, CoinIcon(), kIconsPreMade, true});
    rows.push_back({PoolEnums::PoolId::FxItem_Diamond, DiamondIcon(), kIconsPreMade, true});
    rows.push_back({PoolEnums::PoolId::FxExplose_Firework, Firework(), kFireworksPreMade, true});
    if (withFloatingCoins) {
        rows.push_back({PoolEnums::PoolId::FxRaiseGold, FloatingCoins(), kTextsPreMade, true});
    }
    return rows;
}
