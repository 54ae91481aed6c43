/*
 * Assembles the merge scene in code: camera, services, pools, track, trash can, canvases and,
 * last, the board manager. The helpers in the unnamed namespace each build one kind of object and
 * wire its component references by hand, and BoardScene::Build calls them in order. Cells, cars,
 * boxes and effects are not created by that run directly; their builder functions are handed over
 * inside templates, to GameManager for cells and to the pool register for the rest. The track
 * frame and GameManager receive the same size constants, which keeps the two layouts in step.
 */
#include "board/BoardScene.h"

#include "app/FxTemplates.h"
#include "app/GameActionManager.h"
#include "app/SoundManager.h"
#include "app/SoundRegister.h"
#include "app/UIMessageManager.h"
#include "art/SoundLibrary.h"
#include "board/BasePlaneComponent.h"
#include "board/BoardHud.h"
#include "board/BoxBehaviour.h"
#include "board/GameManager.h"
#include "board/NodeComponent.h"
#include "board/NodeGridComponent.h"
#include "board/SuperMergeManager.h"
#include "board/TrackBuilder.h"
#include "board/UISuperMergeManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/ApplicationManager.h"
#include "foundation/GameData.h"
#include "foundation/PoolComponent.h"
#include "foundation/PoolManager.h"
#include "foundation/PoolRegister.h"

namespace {
// Drawing order, back to front.
constexpr int OrderCell = 0;
constexpr int OrderCellIcon = 1;
constexpr int OrderCellBack = 2;
constexpr int OrderOutline = 3;
constexpr int OrderItem = 10;
// Above the cell layers (0 to 3) but below items at 10, so a car overlapping the can is drawn in
// front of it.
constexpr int OrderTrash = 8;
// The sunshine flash uses one less than this, 69, so its own sparks at 70 are drawn over it.
constexpr int OrderEffect = 70;

constexpr Vec2 CellSize{BoardScene::CellWidth, BoardScene::CellHeight};
constexpr Vec2 Standing{0.5f, 0.0f};  // board pictures stand on their position

// The default pivot is the middle of the bottom edge, so a position means the picture's foot;
// callers that want the picture centred on its position pass {0.5, 0.5}. The sprite is returned so
// the caller can wire it into a component.
SpriteRenderer& AddSprite(GameObject& object, const std::string& picture, Vec2 size, int order,
                          Vec2 pivot = Standing) {
    auto* sprite = object.AddComponent<SpriteRenderer>();
    sprite->sprite = picture;
    sprite->size = size;
    sprite->sortingOrder = order;
    sprite->pivot = pivot;
    return *sprite;
}

// The three children start hidden. The icon is hidden by disabling its renderer, because the node
// keeps a reference to the renderer; the back marker and the outline are switched off as whole
// objects, because the node keeps the objects.
GameObject& BuildCell(Engine& engine, Transform* parent) {
    GameObject& cell = engine.CreateObject("Cell", parent);
    AddSprite(cell, "cell", CellSize, OrderCell);
    auto* node = cell.AddComponent<NodeGridComponent>();
    // Points into the shared game assets; the cell does not own the table, so the assets have to
    // outlive it.
    node->_ItemNodeImage = &GameData::Assets().itemNodeImageGrid;

    GameObject& icon = engine.CreateObject("Cell.Icon", &cell.transform());
    SpriteRenderer& faint = AddSprite(icon, "", CellSize * 0.9f, OrderCellIcon);
    faint.color = Color(1, 1, 1, 0.3f);
    faint.SetEnabled(false);
    node->_SpriteRendererIcon = &faint;

    GameObject& back = engine.CreateObject("Cell.Back", &cell.transform());
    // The cell's origin is on its bottom edge while the marker is centred on its own position, so
    // it is raised by half a cell, 1.6 * 0.5 = 0.8, to sit in the middle.
    back.transform().SetLocalPosition({0.0f, CellSize.y * 0.5f, 0.0f});
    AddSprite(back, "back-marker", CellSize * 0.5f, OrderCellBack, {0.5f, 0.5f});
    back.SetActive(false);
    node->_TransformIconBack = &back;

    GameObject& outline = engine.CreateObject("Cell.Outline", &cell.transform());
    AddSprite(outline, "cell-highlight", CellSize, OrderOutline);
    outline.SetActive(false);
    node->_TransformOutlineSelect = &outline;
    return cell;
}

GameObject& BuildCar(Engine& engine, Transform* parent) {
    GameObject& car = engine.CreateObject("Car", parent);
    SpriteRenderer& sprite = AddSprite(car, "", CellSize * 0.92f, OrderItem);
    auto* plane = car.AddComponent<BasePlaneComponent>();
    plane->_RendererItem = &sprite;
    plane->_ItemNodeImage = &GameData::Assets().itemNodeImageGrid;
    return car;
}

GameObject& BuildBox(Engine& engine, Transform* parent) {
    GameObject& box = engine.CreateObject("Box", parent);
    // The sprite is added before the behaviour, so the search in BoxBehaviour::Awake can find it
    // even if Awake runs before _SpriteBox is assigned below.
    SpriteRenderer& sprite = AddSprite(box, "box-0", CellSize * 0.8f, OrderItem);
    auto* behaviour = box.AddComponent<BoxBehaviour>();
    behaviour->_SpriteBox = &sprite;
    return box;
}

GameObject& BuildStar(Engine& engine, Transform* parent) {
    GameObject& star = engine.CreateObject("FxStarExp", parent);
    AddSprite(star, "star", {0.7f, 0.7f}, OrderEffect, {0.5f, 0.5f});
    return star;
}

// The root carries the pool component and stands at the foot of a cell; the picture and the sparks
// sit on a child raised by 0.8, so the flash appears around the middle of the cell. The sparks'
// lifetime and the pool duration are both 0.5, so look at both when changing either.
GameObject& BuildSunshine(Engine& engine, Transform* parent) {
    GameObject& shine = engine.CreateObject("FxSunshine", parent);
    shine.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    GameObject& flash = engine.CreateObject("FxSunshine.Flash", &shine.transform());
    flash.transform().SetLocalPosition({0.0f, CellSize.y * 0.5f, 0.0f});
    AddSprite(flash, "merge-flash", CellSize * 1.3f, OrderEffect - 1, {0.5f, 0.5f});
    auto* sparks = flash.AddComponent<ParticleBurst>();
    sparks->playOnEnable = true;
    sparks->burstCount = 24;
    sparks->lifetime = 0.5f;
    sparks->startSize = 0.25f;
    sparks->sortingOrder = OrderEffect;
    auto* pool = shine.AddComponent<PoolComponent>();
    pool->poolID = PoolEnums::PoolId::FxSunshine;
    pool->duration = 0.5f;
    return shine;
}

// The builder is a plain function pointer captured by value, so the template stays usable after
// this function and the local row list are gone.
PoolRegister::PoolData Row(PoolEnums::PoolId id, std::string name,
                           GameObject& (*build)(Engine&, Transform*), int quantity) {
    PoolRegister::PoolData row;
    row.poolID = id;
    row.poolTemplate = Template(
        std::move(name), [build](Engine& e, Transform* p) -> GameObject& { return build(e, p); });
    row.quantity = quantity;
    row.IsExpand = true;
    return row;
}

void BuildPools(Engine& engine) {
    GameObject& pools = engine.CreateObject("PoolManager");
    pools.AddComponent<PoolManager>();
    GameObject& source = engine.CreateObject("Board.Pools", &pools.transform());
    std::vector<PoolRegister::PoolData> rows = FxTemplates::PoolRows();
    // 4 * 5 = 20, one pooled car for each cell of a full board.
    int cells = BoardScene::MaxColumn * BoardScene::MaxRow;
    rows.push_back(Row(PoolEnums::PoolId::BaseItemGrid, "Car", BuildCar, cells));
    rows.push_back(Row(PoolEnums::PoolId::BaseItemBox, "Box", BuildBox, 4));
    rows.push_back(Row(PoolEnums::PoolId::FxStarExp, "FxStarExp", BuildStar, 4));
    rows.push_back(Row(PoolEnums::PoolId::FxSunshine, "FxSunshine", BuildSunshine, 2));
    // The finished list goes in through the constructor, so the register has every row from the
    // moment it exists; rows added to the local vector afterwards would not reach it.
    source.AddComponent<PoolRegister>(std::move(rows));
}

// Describes the cell grid to the track builder with the constants that Build also gives
// GameManager. A size changed in only one of the two places would leave the track laid out for a
// different board.
TrackBuilder::BoardFrame Frame() {
    TrackBuilder::BoardFrame frame;
    frame.centre = {BoardScene::BoardCentreX, BoardScene::BoardCentreY, 0.0f};
    frame.cellWidth = BoardScene::CellWidth;
    frame.cellHeight = BoardScene::CellHeight;
    frame.gap = BoardScene::CellGap;
    frame.maxColumn = BoardScene::MaxColumn;
    frame.maxRow = BoardScene::MaxRow;
    return frame;
}

GameObject& BuildCanvas(Engine& engine, const std::string& name, int order) {
    GameObject& canvas = engine.CreateObject(name);
    canvas.AddComponent<Canvas>()->sortingOrder = order;
    canvas.AddComponent<UIRect>()->SetStretch();
    return canvas;
}

// No position is set here. The node is returned because GameManager needs it as its _trashNode.
NodeComponent& BuildTrash(Engine& engine, Transform& parent) {
    GameObject& trash = engine.CreateObject("TrashCan", &parent);
    AddSprite(trash, "trash-can", CellSize * 0.9f, OrderTrash);
    auto* node = trash.AddComponent<NodeComponent>();
    node->_PoolId = PoolEnums::PoolId::Trash;
    return *node;
}

// The board's sound: the manager and the clips of every sound and music id. The register
// is filled while its object is off, so it hands over a complete list when switched on.
void BuildSound(Engine& engine) {
    engine.CreateObject("SoundManager").AddComponent<SoundManager>();
    GameObject& clips = engine.CreateObject("SoundRegister");
    clips.SetActive(false);
    auto* reg = clips.AddComponent<SoundRegister>();
    reg->soundItems = SoundLibrary::SoundItems();
    reg->musicItems = SoundLibrary::MusicItems();
    clips.SetActive(true);
}

}  // namespace

// The order follows the dependencies: GameManager comes last because it is given the start marker,
// the trash node and the HUD reference, which have to exist by then.
void BoardScene::Build(Engine& engine, Scene&) {
    GameObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    // Moved back along z, because the board's objects are placed at z = 0.
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<Camera>()->backgroundColor = Color::FromHex(0x22313F);

    // An instance that is already alive is kept, so building this scene again does not add a
    // second one.
    if (!ApplicationManager::Instance()) {
        engine.CreateObject("ApplicationManager").AddComponent<ApplicationManager>();
    }
    engine.CreateObject("ActionEventDispatcher").AddComponent<ActionEventDispatcher>();
    BuildSound(engine);
    BuildPools(engine);
    engine.CreateObject("GameActionManager").AddComponent<GameActionManager>();

    GameObject& world = engine.CreateObject("Board");
    TrackBuilder::Build(engine, world.transform(), TrackBuilder::BesideBoard(Frame()));

    GameObject& start = engine.CreateObject("Board.StartPosition", &world.transform());
    start.transform().SetPosition({BoardCentreX, BoardCentreY, 0.0f});
    NodeComponent& trash = BuildTrash(engine, world.transform());

    // The canvas orders 10, 20 and 30 put panels over the HUD and messages over both; the gaps
    // leave room for further layers.
    GameObject& hudCanvas = BuildCanvas(engine, "Board.HudCanvas", 10);
    Ref<BoardHud> hud = BoardHud::Build(hudCanvas);
    GameObject& panelCanvas = BuildCanvas(engine, "Board.PanelCanvas", 20);
    GameObject& messageCanvas = BuildCanvas(engine, "Board.MessageCanvas", 30);
    UIMessageManager::Create(engine, messageCanvas.transform());

    GameObject& offer = engine.CreateObject("SuperMergeManager");
    auto* superMerge = offer.AddComponent<SuperMergeManager>();
    superMerge->mUI_superMergeMgr = UISuperMergeManager::Build(panelCanvas);

    GameObject& board = engine.CreateObject("GameManager", &world.transform());
    // The fields below are assigned after AddComponent returns, so code that runs inside that call
    // cannot rely on them.
    auto* manager = board.AddComponent<GameManager>();
    manager->_TransformNode =
        Template("Cell", [](Engine& e, Transform* p) -> GameObject& { return BuildCell(e, p); });
    manager->_TransformStartPosition = &start;
    // The start marker serves for both roles, so moving it shifts the reward position along with
    // the board's start.
    manager->_TransformRewardItem = &start;
    manager->_MaxColumn = MaxColumn;
    manager->_MaxRow = MaxRow;
    manager->_WidthOffset = CellWidth;
    manager->_HeightOffset = CellHeight;
    manager->_DistanceOffset = CellGap;
    manager->_trashNode = &trash;
    // The reference is tested on each call instead of once here, so a HUD that is gone yields the
    // fixed point. With 19.2 units of height around y = 0 the top edge is at 9.6, which puts 8.8
    // just inside the screen.
    manager->_PositionHubExp = [hud] {
        return hud ? hud->GetPositionHubExp() : Vec3(0.0f, 8.8f, 0.0f);
    };
}
