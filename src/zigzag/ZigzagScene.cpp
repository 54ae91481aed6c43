#include "zigzag/ZigzagScene.h"

#include <functional>
#include <string>

#include "app/SceneEnums.h"
#include "art/ArtPanels.h"
#include "art/ArtZigzag.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/CarData.h"
#include "racing/CharacterManager.h"
#include "zigzag/ZIRBlock.h"
#include "zigzag/ZIRGameController.h"
#include "zigzag/ZIRLoadLevel.h"
#include "zigzag/ZIRMessages.h"
#include "zigzag/ZIRPlayer.h"
#include "zigzag/ZIRRemoveAfterDistance.h"

namespace {

// Road pieces and what lies on them are cleared this far behind the camera.
constexpr float kClearBehind = 10.0f;
// Rocks stand just off the road's edge: only a car that cuts a corner meets one.
constexpr float kRockSide = 1.45f;
constexpr float kStartLength = 10.0f;
// Words on the cream panels.
const Color kInk = Color::FromHex(0x2B2D42);
// The car models are made to the board's scale; on the road they are shown smaller.
constexpr float kCarScale = 0.6f;

// ---- The world -------------------------------------------------------------------------------

MeshRenderer& Look(GameObject& o, std::shared_ptr<const Mesh> mesh, int order = 0) {
    auto* r = o.AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sortingOrder = order;
    return *r;
}

GameObject& Piece(Engine& e, const std::string& name, std::shared_ptr<const Mesh> mesh,
                  float length, float centreZ) {
    GameObject& piece = e.CreateObject(name);
    piece.SetTag("Road");
    Look(piece, std::move(mesh), 1);
    auto* ground = piece.AddComponent<BoxCollider>();
    ground->size = {ArtZigzag::PieceSize, ArtZigzag::RoadThickness, length};
    ground->center = {0.0f, -ArtZigzag::RoadThickness * 0.5f, centreZ};
    piece.AddComponent<ZIRRemoveAfterDistance>()->distance = kClearBehind;
    return piece;
}

Template Straight() {
    return Template("Zigzag.Road", [](Engine& e, Transform*) -> GameObject& {
        return Piece(e, "Zigzag.Road", ArtZigzag::StraightPiece(), ArtZigzag::PieceSize, 0.0f);
    });
}

Template Turn() {
    return Template("Zigzag.Turn", [](Engine& e, Transform*) -> GameObject& {
        return Piece(e, "Zigzag.Turn", ArtZigzag::TurnPiece(), ArtZigzag::PieceSize, 0.0f);
    });
}

Template CoinDrop() {
    return Template("Zigzag.Coin", [](Engine& e, Transform*) -> GameObject& {
        GameObject& coin = e.CreateObject("Zigzag.Coin");
        coin.SetTag("PickUp");
        Look(coin, ArtZigzag::Coin(), 2);
        auto* shape = coin.AddComponent<SphereCollider>();
        shape->isTrigger = true;
        shape->radius = 0.35f;
        shape->center = {0.0f, 0.45f, 0.0f};
        auto* block = coin.AddComponent<ZIRBlock>();
        block->removeAfterTouches = 1;
        coin.AddComponent<ZIRRemoveAfterDistance>()->distance = kClearBehind;
        return coin;
    });
}

Template RockDrop() {
    return Template("Zigzag.Rocks", [](Engine& e, Transform*) -> GameObject& {
        GameObject& holder = e.CreateObject("Zigzag.Rocks");
        holder.AddComponent<ZIRRemoveAfterDistance>()->distance = kClearBehind;
        for (float side : {-kRockSide, kRockSide}) {
            GameObject& rock = e.CreateObject("Zigzag.Rock", &holder.transform());
            rock.SetTag("Killer");
            rock.transform().SetLocalPosition({side, 0.0f, 0.0f});
            Look(rock, ArtZigzag::Rock(), 2);
            auto* shape = rock.AddComponent<BoxCollider>();
            shape->isTrigger = true;
            shape->size = {0.6f, 0.6f, 0.6f};
            shape->center = {0.0f, 0.3f, 0.0f};
            auto* block = rock.AddComponent<ZIRBlock>();
            block->touchFunctions = {{"Die", "Player", 0.0f}};
        }
        return holder;
    });
}

Template TreeDetail() {
    return Template("Zigzag.Tree", [](Engine& e, Transform*) -> GameObject& {
        GameObject& tree = e.CreateObject("Zigzag.Tree");
        Look(tree, ArtZigzag::Tree(), 2);
        tree.AddComponent<ZIRRemoveAfterDistance>()->distance = kClearBehind + 6.0f;
        return tree;
    });
}

// ---- Interface -------------------------------------------------------------------------------

GameObject& Node(Engine& e, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size) {
    // Layouts below read top-down; the interface's anchors count from the bottom.
    GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<UIRect>()->SetFixed({anchor.x, 1.0f - anchor.y}, size);
    return o;
}

UIText& Label(Engine& e, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
              int fontSize, Color color = Color::White()) {
    GameObject& o = Node(e, parent, name, anchor, size);
    auto* t = o.AddComponent<UIText>();
    t->fontSize = fontSize;
    t->maxSize = fontSize;
    t->minSize = 16;
    t->bestFit = true;
    t->bold = true;
    t->color = color;
    return *t;
}

UIButton& Button(Engine& e, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
                 const std::string& caption, std::function<void()> press) {
    GameObject& o = Node(e, parent, name, anchor, size);
    o.AddComponent<UIImage>()->SetSliced("button-green", ArtPanels::ButtonSlice());
    auto* b = o.AddComponent<UIButton>();
    b->AddListener(std::move(press));
    Label(e, o.transform(), name + ".Label", {0.5f, 0.5f}, {size.x - 40, size.y - 24}, 52).text =
        caption;
    return *b;
}

GameObject& Panel(Engine& e, Transform& parent, const std::string& name) {
    GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<UIRect>()->SetStretch();
    auto* cover = o.AddComponent<UIImage>();
    cover->color = Color(0.02f, 0.06f, 0.08f, 0.55f);
    GameObject& frame = Node(e, o.transform(), name + ".Base", {0.5f, 0.5f}, {860, 1000});
    frame.AddComponent<UIImage>()->SetSliced("panel", ArtPanels::PanelSlice());
    return o;
}

template <class T, class F>
std::function<void()> On(Ref<T> target, F operation) {
    return [target, operation] {
        if (T* t = target.get()) {
            (t->*operation)();
        }
    };
}

void BuildInterface(Engine& e, ZIRGameController& game, ZIRLoadLevel& exits) {
    GameObject& canvasObject = e.CreateObject("Zigzag.Canvas");
    canvasObject.AddComponent<Canvas>()->useSafeArea = true;
    canvasObject.AddComponent<UIRect>()->SetStretch();
    Transform& canvas = canvasObject.transform();
    Ref<ZIRGameController> g(&game);
    Ref<ZIRLoadLevel> x(&exits);

    GameObject& playing = e.CreateObject("Zigzag.GameCanvas", &canvas);
    playing.AddComponent<UIRect>()->SetStretch();
    game.scoreText = &Label(e, playing.transform(), "Zigzag.Score", {0.5f, 0.06f}, {600, 120}, 96);
    Label(e, playing.transform(), "Zigzag.Target", {0.5f, 0.115f}, {600, 60}, 40,
          Color::FromHex(0xFFF6E0))
        .text = "/ " + std::to_string(game.scoreToWin);
    Button(e, playing.transform(), "ZIRGameController.Pause", {0.9f, 0.05f}, {150, 110}, "II",
           On(g, &ZIRGameController::Pause));
    game.gameCanvas = &playing;

    GameObject& pause = Panel(e, canvas, "Zigzag.PauseCanvas");
    Transform& pauseBase = *pause.transform().GetChild(0);
    Label(e, pauseBase, "Zigzag.PauseTitle", {0.5f, 0.2f}, {700, 120}, 80, kInk).text = "PAUSE";
    Button(e, pauseBase, "ZIRGameController.Unpause", {0.5f, 0.5f}, {560, 150}, "PLAY",
           On(g, &ZIRGameController::Unpause));
    Button(e, pauseBase, "ZIRLoadLevel.BackToMain", {0.5f, 0.75f}, {560, 150}, "BACK",
           On(x, &ZIRLoadLevel::BackToMain));
    game.pauseCanvas = &pause;

    GameObject& over = Panel(e, canvas, "Zigzag.GameOverCanvas");
    Transform& overBase = *over.transform().GetChild(0);
    Label(e, overBase, "Zigzag.GameOverTitle", {0.5f, 0.12f}, {700, 120}, 80, kInk).text =
        "GAME OVER";
    game.gameOverScoreText =
        &Label(e, overBase, "Zigzag.GameOverScore", {0.5f, 0.28f}, {700, 90}, 60, kInk);
    game.gameOverHighScoreText =
        &Label(e, overBase, "Zigzag.GameOverHighScore", {0.5f, 0.38f}, {700, 70}, 44, kInk);
    Button(e, overBase, "ZIRLoadLevel.RestartLevel", {0.5f, 0.55f}, {600, 140}, "CONTINUE",
           On(x, &ZIRLoadLevel::RestartLevel));
    Button(e, overBase, "ZIRGameController.Restart", {0.5f, 0.71f}, {600, 140}, "RESTART",
           On(g, &ZIRGameController::Restart));
    Button(e, overBase, "ZIRLoadLevel.BackToMain", {0.5f, 0.87f}, {600, 140}, "BACK",
           On(x, &ZIRLoadLevel::BackToMain));
    game.gameOverCanvas = &over;

    GameObject& win = Panel(e, canvas, "Zigzag.VictoryCanvas");
    Transform& winBase = *win.transform().GetChild(0);
    Label(e, winBase, "Zigzag.VictoryTitle", {0.5f, 0.12f}, {700, 120}, 80, kInk).text = "VICTORY";
    game.victoryScoreText =
        &Label(e, winBase, "Zigzag.VictoryScore", {0.5f, 0.26f}, {700, 90}, 60, kInk);
    game.victoryHighScoreText =
        &Label(e, winBase, "Zigzag.VictoryHighScore", {0.5f, 0.35f}, {700, 70}, 44, kInk);
    game.victoryCoinText = &Label(e, winBase, "Zigzag.VictoryCoins", {0.5f, 0.45f}, {700, 90}, 64,
                                  Color::FromHex(0xFFC627));
    Button(e, winBase, "ZIRLoadLevel.BtnBackDoubleCoin", {0.5f, 0.62f}, {600, 140}, "x2",
           On(x, &ZIRLoadLevel::BtnBackDoubleCoin));
    Button(e, winBase, "ZIRGameController.Restart", {0.5f, 0.76f}, {600, 140}, "RESTART",
           On(g, &ZIRGameController::Restart));
    Button(e, winBase, "ZIRLoadLevel.BackToMain", {0.5f, 0.9f}, {600, 140}, "BACK",
           On(x, &ZIRLoadLevel::BackToMain));
    game.victoryCanvas = &win;
}

}  // namespace

void ZigzagScene::Register(Engine& engine) {
    engine.scenes().Register(kName, Build);
}

GameObject& ZigzagScene::BuildCar(Engine& e, int level) {
    CharacterManager& models = CharacterManager::Ensure(e);
    const int index = std::max(level, 1) - 1;
    GameObject& car = models.Instantiate(index, Vec3::Zero());
    car.SetName("Zigzag.Car");
    auto* body = car.GetComponent<Rigidbody>();
    if (!body) {
        body = car.AddComponent<Rigidbody>();
    }
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* shape = car.GetComponent<BoxCollider>();
    if (!shape) {
        // No model for this level: the road's own stand-in car.
        shape = car.AddComponent<BoxCollider>();
        shape->size = {0.7f, 0.5f, 1.2f};
        shape->center = {0.0f, 0.3f, 0.0f};
        if (auto* look = car.GetComponent<MeshRenderer>()) {
            look->mesh = ArtZigzag::Car(level);
        }
    }
    shape->isTrigger = true;
    if (auto* look = car.GetComponent<MeshRenderer>()) {
        look->sortingOrder = 3;
    }
    const CarData& data = models.CarDataAt(index);
    car.transform().SetLocalScale(data.scale * kCarScale);
    auto* driver = car.AddComponent<ZIRPlayer>();
    driver->speed = data.speed;
    driver->turnSpeed = data.turnSpeed;
    auto* messages = car.AddComponent<ZIRMessages>();
    Ref<ZIRPlayer> d(driver);
    messages->Register("SetTurn", [d](float v) {
        if (ZIRPlayer* p = d.get()) {
            p->SetTurn(v);
        }
    });
    messages->Register("Die", [d](float v) {
        if (ZIRPlayer* p = d.get()) {
            p->Die(static_cast<int>(v));
        }
    });
    messages->Register("Victory", [d](float) {
        if (ZIRPlayer* p = d.get()) {
            p->Victory();
        }
    });
    return car;
}

void ZigzagScene::Build(Engine& e, Scene&) {
    GameObject& rig = e.CreateObject("Zigzag.CameraRig");
    GameObject& eye = e.CreateObject("Zigzag.Camera", &rig.transform());
    eye.SetTag("MainCamera");
    eye.transform().SetLocalPosition({-5.5f, 11.0f, -5.5f});
    eye.transform().LookAt({2.5f, 0.0f, 2.5f});
    auto* camera = eye.AddComponent<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 55.0f;
    camera->backgroundColor = ArtZigzag::SkyColor();

    GameObject& sun = e.CreateObject("Zigzag.Sun");
    sun.transform().SetEulerAngles({55.0f, -30.0f, 0.0f});
    sun.AddComponent<Light>();

    GameObject& ground = e.CreateObject("Zigzag.Ground");
    ground.transform().SetPosition({0.0f, -0.6f, 0.0f});
    Look(ground, ArtZigzag::Ground(), 0).lit = false;

    GameObject& start = e.CreateObject("Zigzag.StartRoad");
    start.SetTag("Road");
    Look(start, ArtZigzag::StartPiece(kStartLength), 1);
    auto* startGround = start.AddComponent<BoxCollider>();
    startGround->size = {ArtZigzag::PieceSize, ArtZigzag::RoadThickness, kStartLength};
    startGround->center = {0.0f, -ArtZigzag::RoadThickness * 0.5f,
                           -(kStartLength - ArtZigzag::PieceSize) * 0.5f};
    start.AddComponent<ZIRRemoveAfterDistance>()->distance = kClearBehind;

    GameObject& control = e.CreateObject("Zigzag.GameController");
    control.SetTag("GameController");
    control.AddComponent<AudioSource>()->playOnAwake = false;
    control.AddComponent<ZIRMessages>();
    auto* game = control.AddComponent<ZIRGameController>();
    game->cameraObject = &rig;
    game->groundObject = &ground;
    game->nextRoadSection = &start;
    game->roadStraight = Straight();
    game->roadTurn = Turn();
    game->itemDrops = {{CoinDrop(), 3}, {RockDrop(), 1}, {Template(), 2}};
    game->groundDetails = {TreeDetail()};
    game->mainMenuLevelName = SceneEnums::GetSceneString(SceneEnums::SceneID::SceneDev);
    game->levelUpMessages = {"FASTER!", "GREAT!", "KEEP GOING!"};
    game->carBuilder = ZigzagScene::BuildCar;
    game->scoreToWin =
        ZIRGameController::ScoreToWin(std::max(1, e.prefs().GetInt("Mode3Level", 1)));

    GameObject& message = e.CreateObject("Zigzag.Message");
    GameObject& messageText = e.CreateObject("Zigzag.Message.Text", &message.transform());
    messageText.transform().SetLocalPosition({0.0f, 2.2f, 0.0f});
    auto* words = messageText.AddComponent<TextMesh>();
    words->fontSize = 64;
    words->characterSize = 0.02f;
    words->bold = true;
    words->sortingOrder = 10;
    game->messageObject = &message;
    game->messageText = words;

    GameObject& exitObject = e.CreateObject("Zigzag.Exits");
    auto* exits = exitObject.AddComponent<ZIRLoadLevel>();
    exits->levelName = game->mainMenuLevelName;
    BuildInterface(e, *game, *exits);
}
