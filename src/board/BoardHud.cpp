/*
 * Builds the status strip in code and keeps it in step with the player data. Build creates the
 * objects, links their parts to the component and returns it; Update then compares the data with
 * the values last shown. The position getters work the other way, from a counter's screen
 * rectangle through the main camera to a point on the z = 0 plane.
 */
#include "board/BoardHud.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/ApplicationManager.h"
#include "foundation/Contains.h"
#include "foundation/PlayerData.h"

namespace {
GameObject& AddBox(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor,
                   Vec2 size, const std::string& picture, Color tint) {
    GameObject& box = engine.CreateObject(name, &parent);
    box.AddComponent<UIRect>()->SetFixed(anchor, size);
    auto* image = box.AddComponent<UIImage>();
    image->texture = picture;
    image->color = tint;
    // The pictures of the strip are no touch targets, so they do not catch fingers.
    image->raycastTarget = false;
    return box;
}

UIText* AddText(Engine& engine, Transform& parent, const std::string& name, int fontSize,
                TextAnchor align) {
    GameObject& label = engine.CreateObject(name, &parent);
    label.AddComponent<UIRect>()->SetStretch(8, 0, 8, 0);
    auto* text = label.AddComponent<UIText>();
    text->fontSize = fontSize;
    text->bold = true;
    text->alignment = align;
    // As maxSize equals the font size, fitting can shrink a long text but not enlarge a short one.
    text->bestFit = true;
    text->maxSize = fontSize;
    return text;
}

std::string CoinText(double coins, std::int32_t unit) {
    if (ApplicationManager* app = ApplicationManager::Instance()) {
        return app->GetPlayerCoinsText(coins, unit);
    }
    // Fallback without the application object: the fraction is cut off and each unit stands for
    // three powers of ten, so 12.7 coins in unit 2 read "12e6".
    std::string text = std::to_string(static_cast<long long>(coins));
    if (unit > 0) {
        text.append("e").append(std::to_string(unit * 3));
    }
    return text;
}
}  // namespace

BoardHud* BoardHud::Build(GameObject& canvas) {
    Engine& engine = canvas.engine();
    GameObject& strip = engine.CreateObject("BoardHud", &canvas.transform());
    auto* rect = strip.AddComponent<UIRect>();
    // The anchors span the full width at the top edge and the pivot sits on that edge, so the
    // strip hangs 150 down from it. The zero width in sizeDelta adds nothing to the span.
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->sizeDelta = {0.0f, 150.0f};
    auto* back = strip.AddComponent<UIImage>();
    back->color = Color(0.05f, 0.08f, 0.14f, 0.75f);
    back->raycastTarget = false;
    auto* hud = strip.AddComponent<BoardHud>();
    Transform& s = strip.transform();

    GameObject& level =
        AddBox(engine, s, "BoardHud.Level", {0.12f, 0.5f}, {150, 120}, "ring", Color::White());
    hud->_TextLevel =
        AddText(engine, level.transform(), "BoardHud.LevelText", 56, TextAnchor::MiddleCenter);

    GameObject& exp = AddBox(engine, s, "BoardHud.Exp", {0.37f, 0.5f}, {300, 56}, "",
                             Color(0.15f, 0.2f, 0.3f, 1.0f));
    GameObject& fill = engine.CreateObject("BoardHud.ExpFill", &exp.transform());
    fill.AddComponent<UIRect>()->SetStretch(4, 4, 4, 4);
    auto* bar = fill.AddComponent<UIImage>();
    bar->color = Color::FromHex(0x7ED957);
    // Lets Update show progress as a fraction through SetFillAmount.
    bar->fillMethod = FillMethod::Horizontal;
    bar->raycastTarget = false;
    hud->_FillExp = bar;
    hud->_TextExp =
        AddText(engine, exp.transform(), "BoardHud.ExpText", 34, TextAnchor::MiddleCenter);
    hud->_HubExp = &exp;

    GameObject& coins = AddBox(engine, s, "BoardHud.Coins", {0.76f, 0.5f}, {440, 110}, "",
                               Color(0.1f, 0.12f, 0.2f, 1.0f));
    GameObject& icon = AddBox(engine, coins.transform(), "BoardHud.CoinIcon", {0.12f, 0.5f},
                              {86, 86}, "icon-coin", Color::White());
    (void)icon;
    GameObject& coinLabel = engine.CreateObject("BoardHud.CoinText", &coins.transform());
    // Made without AddText, whose insets are fixed at 8, because this label needs 110 and 16.
    coinLabel.AddComponent<UIRect>()->SetStretch(110, 0, 16, 0);
    auto* coinText = coinLabel.AddComponent<UIText>();
    coinText->fontSize = 60;
    coinText->bold = true;
    coinText->alignment = TextAnchor::MiddleRight;
    coinText->bestFit = true;
    coinText->maxSize = 60;
    coinText->color = Color::FromHex(0xFFD34D);
    hud->_TextCoins = coinText;
    hud->_HubCoins = &coins;
    // The strip has no diamond counter, so rewards of that kind fly to the level badge.
    hud->_HubDiamonds = &level;
    return hud;
}

void BoardHud::Update() {
    // Both parts are compared, since the same number in another unit is a different balance. The
    // shown values start at -1, so ordinary data of 0 or more is written on the first Update.
    if (PlayerData::Coins != _ShownCoins || PlayerData::CoinUnit != _ShownCoinUnit) {
        // Recorded before the text is looked up, so a change that finds no text is not tried
        // again.
        _ShownCoins = PlayerData::Coins;
        _ShownCoinUnit = PlayerData::CoinUnit;
        if (UIText* text = _TextCoins.get()) {
            text->text = CoinText(_ShownCoins, _ShownCoinUnit);
        }
    }
    if (PlayerData::Level != _ShownLevel) {
        _ShownLevel = PlayerData::Level;
        if (UIText* text = _TextLevel.get()) {
            text->text = std::to_string(_ShownLevel);
        }
    }
    // The requirement can change while the experience stays the same, and both the text and the
    // bar depend on it.
    if (PlayerData::Exp != _ShownExp || Contains::ExpNeedReach != _ShownNeed) {
        _ShownExp = PlayerData::Exp;
        _ShownNeed = Contains::ExpNeedReach;
        if (UIText* text = _TextExp.get()) {
            text->text = std::to_string(_ShownExp) + " / " + std::to_string(_ShownNeed);
        }
        if (UIImage* bar = _FillExp.get()) {
            // 30 of 120 fills a quarter of the bar. A requirement of 0 or less shows an empty bar
            // instead of dividing by it.
            bar->SetFillAmount(_ShownNeed > 0 ? static_cast<float>(_ShownExp) / _ShownNeed : 0.0f);
        }
    }
}

Vec3 BoardHud::WorldOf(const Ref<GameObject>& hub) const {
    GameObject* object = hub.get();
    // If the counter or the camera is gone, callers still get a fixed point high above the origin.
    Camera* camera = Camera::main(engine());
    if (!object || !camera) {
        return {0.0f, 8.8f, 0.0f};
    }
    auto* rect = object->GetComponent<UIRect>();
    // A counter without a rectangle falls back to the middle of the strip: half of 1080 across and
    // half of 150 down.
    Vec2 centre = rect ? rect->ScreenRect().Center() : Vec2{540.0f, 75.0f};
    // The third value is the depth in front of the camera. For a camera at z -10 looking straight
    // along z it is 10, which reaches the z = 0 plane.
    Vec3 world =
        camera->ScreenToWorldPoint({centre.x, centre.y, -camera->transform().position().z});
    // z is set to 0 outright, so rounding or a tilted camera cannot leave the point off that
    // plane.
    return {world.x, world.y, 0.0f};
}

Vec3 BoardHud::GetPositionHubCoins() const {
    return WorldOf(_HubCoins);
}

Vec3 BoardHud::GetPositionHubExp() const {
    return WorldOf(_HubExp);
}

Vec3 BoardHud::GetPositionHubDiamonds() const {
    return WorldOf(_HubDiamonds);
}
