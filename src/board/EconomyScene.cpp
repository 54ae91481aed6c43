/*
 * Creates the managers as children of the board root and their two panels under the canvas. Each
 * panel is built before its manager, because the manager receives it by a plain pointer assignment
 * once its component exists. The notice is not built directly: the pool row holds a template that
 * calls the notice builder with whatever engine and parent it is given.
 */
#include "board/EconomyScene.h"

#include "board/BoardAppEvents.h"
#include "board/OfflineManager.h"
#include "board/SpeedUpManager.h"
#include "board/TimeManager.h"
#include "board/UIOfflineManager.h"
#include "board/UISpeedUpManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/PoolComponent.h"
#include "foundation/PoolRegister.h"

namespace {
constexpr float NoticeSeconds = 1.5f;
constexpr int NoticeOrder = 80;

// The notice shown over the board when a speed-up bought in the panel starts.
GameObject& BuildSpeedUpNotice(Engine& engine, Transform* parent) {
    GameObject& notice = engine.CreateObject("FxUIDisplaySpeedUp", parent);
    auto* icon = notice.AddComponent<SpriteRenderer>();
    icon->sprite = "icon-speedup";
    icon->size = {2.2f, 2.2f};
    icon->sortingOrder = NoticeOrder;
    GameObject& label = engine.CreateObject("FxUIDisplaySpeedUp.Text", &notice.transform());
    label.transform().SetLocalPosition({0.0f, -1.5f, 0.0f});
    auto* text = label.AddComponent<TextMesh>();
    // A fixed text, not read from the speed-up manager, so it does not follow a change of the
    // factor made there.
    text->text = "x4.5";
    text->fontSize = 64;
    text->bold = true;
    text->color = Color::FromHex(0xFFD54A);
    // One above the icon (81 over 80), so the label stays on top where the two overlap.
    text->sortingOrder = NoticeOrder + 1;
    auto* pooled = notice.AddComponent<PoolComponent>();
    // Must be the id used for the row in BuildNoticePool, since both name the pool this object
    // belongs to.
    pooled->poolID = PoolEnums::PoolId::FxUIDisplaySpeedUp;
    pooled->duration = NoticeSeconds;
    return notice;
}

void BuildNoticePool(Engine& engine, Transform& boardRoot) {
    PoolRegister::PoolData row;
    row.poolID = PoolEnums::PoolId::FxUIDisplaySpeedUp;
    row.poolTemplate = Template("FxUIDisplaySpeedUp", [](Engine& e, Transform* p) -> GameObject& {
        return BuildSpeedUpNotice(e, p);
    });
    row.quantity = 1;
    row.IsExpand = true;
    GameObject& source = engine.CreateObject("Economy.Pools", &boardRoot);
    // The rows go in through the constructor, so the component never exists without them. The
    // local row is moved from here and must not be read afterwards.
    source.AddComponent<PoolRegister>(std::vector<PoolRegister::PoolData>{std::move(row)});
}
}  // namespace

void EconomyScene::Build(Engine& engine, Transform& boardRoot, Transform& canvas) {
    BuildNoticePool(engine, boardRoot);
    engine.CreateObject("TimeManager", &boardRoot).AddComponent<TimeManager>();

    UISpeedUpManager* speedUpPanel = UISpeedUpManager::Build(canvas);
    GameObject& speedUp = engine.CreateObject("SpeedUpManager", &boardRoot);
    speedUp.SetActive(false);  // the panel is joined before the stock starts ticking
    speedUp.AddComponent<SpeedUpManager>()->_UiSpeedUpManager = speedUpPanel;
    speedUp.SetActive(true);

    UIOfflineManager* offlinePanel = UIOfflineManager::Build(canvas);
    engine.CreateObject("OfflineManager", &boardRoot)
        .AddComponent<OfflineManager>()
        ->_UiOfflineManager = offlinePanel;

    engine.CreateObject("BoardAppEvents", &boardRoot).AddComponent<BoardAppEvents>();
}
