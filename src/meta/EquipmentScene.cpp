#include "meta/EquipmentScene.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "meta/EquipmentManager.h"
#include "meta/UIEquipmentManager.h"

namespace {
// Reference pixels of the 1080 × 1920 screen, y down: the row sits in the gap under the
// track and above the tallest board, clear of the shop column on the left and the trash
// can on the right.
constexpr float kRowLeft = 285.0f;
constexpr float kRowTop = 938.0f;
constexpr float kIconWidth = 150.0f;
constexpr float kIconHeight = 64.0f;
constexpr float kIconPitch = 162.0f;
constexpr float kPixelsPerUnit = 100.0f;

const Color kPillBack{0.08f, 0.1f, 0.18f, 0.92f};
const Color kValueText = Color::FromHex(0xFFD34D);

// The world point under the coin balance, where the coin effect rises while a timed
// multiplier runs.
constexpr float kCoinsX = (905.0f - 540.0f) / kPixelsPerUnit;
constexpr float kCoinsY = (960.0f - 250.0f) / kPixelsPerUnit;
constexpr int kOrderEffect = 66;  // over the HUD's coin text on the board

GameObject& BuildIcon(Engine& engine, Transform* parent) {
    GameObject& icon = engine.CreateObject("Equipment.Icon", parent);
    icon.AddComponent<UIRect>()->SetFixed({0.0f, 0.5f}, {kIconWidth, kIconHeight}, {},
                                          {0.0f, 0.5f});
    auto* back = icon.AddComponent<UIImage>();
    back->texture = "hud-pill";
    back->color = kPillBack;
    back->raycastTarget = false;

    GameObject& picture = engine.CreateObject("Icon", &icon.transform());
    const float side = kIconHeight - 8.0f;
    picture.AddComponent<UIRect>()->SetFixed({0.0f, 0.5f}, {side, side}, {4.0f + side * 0.5f, 0});
    picture.AddComponent<UIImage>()->raycastTarget = false;

    GameObject& label = engine.CreateObject("Text", &icon.transform());
    label.AddComponent<UIRect>()->SetStretch(side + 6.0f, 4.0f, 8.0f, 4.0f);
    auto* text = label.AddComponent<UIText>();
    text->fontSize = 34;
    text->maxSize = 34;
    text->minSize = 16;
    text->bestFit = true;
    text->bold = true;
    text->wrap = false;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = kValueText;
    return icon;
}

ParticleBurst& BuildCoinEffect(Engine& engine) {
    GameObject& fx = engine.CreateObject("Equipment.FxMultiCoins");
    fx.transform().SetPosition({kCoinsX, kCoinsY, 0.0f});
    auto* sparks = fx.AddComponent<ParticleBurst>();
    sparks->texture = "coin-fly";
    sparks->burstCount = 6;
    sparks->emissionRate = 5.0f;
    sparks->lifetime = 1.1f;
    sparks->minSpeed = 0.6f;
    sparks->maxSpeed = 1.4f;
    sparks->direction = Vec3::Up();
    sparks->spreadDegrees = 70.0f;
    sparks->gravity = {0.0f, -0.6f, 0.0f};
    sparks->startSize = 0.34f;
    sparks->endSize = 0.14f;
    sparks->endColor = Color(1, 1, 1, 0);
    sparks->sortingOrder = kOrderEffect;
    return *sparks;
}
}  // namespace

void EquipmentScene::BuildManager(Engine& engine) {
    if (!EquipmentManager::Instance()) {
        engine.CreateObject("EquipmentManager").AddComponent<EquipmentManager>();
    }
}

UIEquipmentManager* EquipmentScene::BuildHud(Engine& engine, Transform& hudCanvas) {
    GameObject& grid = engine.CreateObject("Equipment.Grid", &hudCanvas);
    grid.AddComponent<UIRect>()->SetFixed({0.0f, 1.0f}, {kIconPitch * 4.0f, kIconHeight},
                                          {kRowLeft, -kRowTop}, {0.0f, 0.5f});
    ParticleBurst& fx = BuildCoinEffect(engine);
    // The manager is added to an inactive object and switched on once its references are
    // in place, so its start finds the grid, the template and the effect.
    GameObject& root = engine.CreateObject("UIEquipmentManager", &hudCanvas);
    root.SetActive(false);
    auto* ui = root.AddComponent<UIEquipmentManager>();
    ui->_EquipmentTransformGrid = &grid;
    ui->_EquipmentTemplate = Template("Equipment.Icon", BuildIcon);
    ui->_OffSetDistance = kIconPitch;
    ui->FxMultiCoins = &fx;
    root.SetActive(true);
    return ui;
}
