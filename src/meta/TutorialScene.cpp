/*
 * Creates the tutorial's canvas, message board and hand, joins them to a TutorialManager and turns
 * that manager's state into JSON. Build keeps the manager's object inactive until its references
 * and settings are filled in. The widgets start hidden, and this code does not show them
 * afterwards. Dump only reads, taking the completed flag from PlayerData and the rest from the
 * manager.
 */
#include "meta/TutorialScene.h"

#include "art/ArtStyle.h"
#include "art/GamePictures.h"
#include "board/PanelWidgets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/PlayerData.h"
#include "meta/TutorialManager.h"

namespace {
// Shared by the whole program and copied into the manager during Build, so a later change does not
// reach a manager that already exists.
bool gIdleHints = true;

// The picture's pivot in Build is a fraction of this size: 0.18 and 0.94 of 190 put the fingertip
// about 34 from the left edge and 179 above the bottom. A different hand picture needs a matching
// pivot.
constexpr Vec2 kHandSize{190, 190};
constexpr Vec2 kBoardSize{900, 760};

UIImage& AddPicture(Engine& engine, Transform& parent, const std::string& name, Vec2 anchor,
                    Vec2 size, const std::string& picture) {
    UIImage& image = PanelWidgets::AddImage(engine, parent, name, anchor, size, picture);
    return image;
}

// The merge the welcome board shows: two cars of a level make one of the next.
GameObject& BuildIllustration(Engine& engine, Transform& board) {
    // The anchors are fractions of this 760-wide row: 0.12 places the first car at about 91, 0.3
    // the plus at 228 and 0.87 the result at about 661. The five widths add up to 720, so
    // enlarging one picture means moving its neighbours too.
    GameObject& cars = engine.CreateObject("Tutorial.Cars", &board);
    cars.AddComponent<UIRect>()->SetFixed({0.5f, 0.66f}, {760, 240});
    Transform& t = cars.transform();
    AddPicture(engine, t, "Tutorial.CarA", {0.12f, 0.5f}, {170, 170}, GamePictures::CarName(1));
    AddPicture(engine, t, "Tutorial.Plus", {0.3f, 0.5f}, {80, 80}, "icon-plus");
    AddPicture(engine, t, "Tutorial.CarB", {0.48f, 0.5f}, {170, 170}, GamePictures::CarName(1));
    AddPicture(engine, t, "Tutorial.Arrow", {0.67f, 0.5f}, {100, 100}, "tutorial-arrow");
    AddPicture(engine, t, "Tutorial.CarNext", {0.87f, 0.5f}, {200, 200}, GamePictures::CarName(2));
    cars.SetActive(false);
    return cars;
}

// Carries the new widgets to Build, which hands them to the manager. The members are references,
// so this is for passing on at once and not for keeping.
struct MessageParts {
    GameObject& root;
    GameObject& board;
    UICanvasGroup& mask;
    GameObject& cars;
    GameObject& bubble;
    UIText& text;
};

// The mask and the board hang under one root, and the cars and the bubble under the board. Each of
// these except the mask has its own active flag, so showing a message takes the root, the board
// and the wanted part together.
MessageParts BuildMessageBoard(Engine& engine, Transform& canvas) {
    GameObject& root = engine.CreateObject("Tutorial.Message", &canvas);
    root.AddComponent<UIRect>()->SetStretch();
    GameObject& mask = engine.CreateObject("Tutorial.Mask", &root.transform());
    mask.AddComponent<UIRect>()->SetStretch();
    // The mask catches presses, so nothing behind it reacts while a message is read.
    mask.AddComponent<UIImage>()->color = Color(0.02f, 0.04f, 0.08f, 0.62f);
    auto* group = mask.AddComponent<UICanvasGroup>();
    group->alpha = 0.0f;

    GameObject& board = engine.CreateObject("Tutorial.Board", &root.transform());
    board.AddComponent<UIRect>()->SetFixed({0.5f, 0.54f}, kBoardSize);
    board.AddComponent<UIImage>()->texture = "tutorial-board";
    GameObject& cars = BuildIllustration(engine, board.transform());

    GameObject& bubble = engine.CreateObject("Tutorial.Bubble", &board.transform());
    // Measured from the bottom of the 760-high board, the bubble is centred at about 205 and
    // reaches up to 355, while the cars are centred at about 502 and reach down to 382. That
    // leaves some 26 between them, so a taller bubble would run into the cars.
    bubble.AddComponent<UIRect>()->SetFixed({0.5f, 0.27f}, {800, 300});
    bubble.AddComponent<UIImage>()->texture = "tutorial-bubble";
    UIText& text = PanelWidgets::AddText(engine, bubble.transform(), "Tutorial.Text", {0.5f, 0.6f},
                                         {700, 180}, 54, ArtStyle::Ink());
    text.minSize = 24;
    bubble.SetActive(false);
    board.SetActive(false);
    root.SetActive(false);
    return {root, board, *group, cars, bubble, text};
}
}  // namespace

void TutorialScene::SetIdleHints(bool on) {
    gIdleHints = on;
}

bool TutorialScene::IdleHints() {
    return gIdleHints;
}

void TutorialScene::Build(Engine& engine) {
    GameObject& canvas = engine.CreateObject("Tutorial.Canvas");
    canvas.AddComponent<Canvas>()->sortingOrder = CanvasSortingOrder;
    canvas.AddComponent<UIRect>()->SetStretch();
    MessageParts message = BuildMessageBoard(engine, canvas.transform());

    // The hand's origin is its fingertip, anchored to the canvas's bottom-left corner so
    // that its position is a plain canvas point.
    GameObject& hand = engine.CreateObject("Tutorial.Hand", &canvas.transform());
    hand.AddComponent<UIRect>()->SetFixed({0.0f, 0.0f}, {1, 1});
    GameObject& picture = engine.CreateObject("Tutorial.HandPicture", &hand.transform());
    // Pivot at the fingertip, so the press gesture pulses about the point it touches.
    picture.AddComponent<UIRect>()->SetFixed({0.5f, 0.5f}, kHandSize, {}, {0.18f, 0.94f});
    auto* image = picture.AddComponent<UIImage>();
    image->texture = "tutorial-hand";
    image->raycastTarget = false;  // the hand never takes a press meant for what it shows
    hand.SetActive(false);

    GameObject& object = engine.CreateObject("TutorialManager");
    object.SetActive(false);  // joined to its widgets before it wakes
    auto* manager = object.AddComponent<TutorialManager>();
    // The locals are references, so these addresses are those of the engine's objects and stay
    // meaningful after Build returns.
    manager->_TransformHand = &hand;
    manager->_TransformHandPicture = &picture;
    manager->_TransformMessageRoot = &message.root;
    manager->_TransformBoardMessage = &message.board;
    manager->_PanelMaskMessage = &message.mask;
    manager->_TransformCars = &message.cars;
    manager->_TransformMessagePanel = &message.bubble;
    manager->_TextMessageDisplay = &message.text;
    manager->IsAutoTutorials = gIdleHints;
    manager->_TimeForRecallBack = IdleSecondsBeforeHint;
    object.SetActive(true);
}

nlohmann::json TutorialScene::Dump() {
    const TutorialManager* manager = TutorialManager::Instance();
    if (!manager) {
        return nullptr;
    }
    using TutorialId = TutorialEnums::TutorialId;
    const bool running = manager->_TutorialId != TutorialId::None;
    std::string step = "none";
    // A step takes precedence: "message" is reported only when no step is set, and "none" when
    // neither applies.
    if (manager->StepNow() != TutorialId::None) {
        step = TutorialEnums::GetKey(manager->StepNow());
    } else if (manager->IsMessageStepNow()) {
        step = "message";
    }
    // Stays null while the hand is hidden, so a clip or position left from an earlier pose is not
    // reported as current.
    nlohmann::json hand = nullptr;
    if (manager->IsHandShown()) {
        const Vec2 at = manager->HandPosition();
        hand = {{"clip", manager->_AnimationHand}, {"x", at.x}, {"y", at.y}};
    }
    // "completed" is the stored result of the guided run and "running" the present state, so
    // neither can be worked out from the other. "idleHints" is the manager's own copy of the
    // setting.
    return {
        {"completed", PlayerData::IsTutorialCompleted(static_cast<int>(TutorialId::HowToPlayGame))},
        {"running", running},
        {"sequence", TutorialEnums::GetKey(manager->_TutorialId)},
        {"step", step},
        {"waitsFor", TutorialManager::WaitName(manager->WaitingFor())},
        {"locks",
         {{"interface", manager->IsInterfaceLocked()}, {"board", manager->IsBoardLocked()}}},
        {"handShown", manager->IsHandShown()},
        {"hand", hand},
        {"messageShown", manager->IsMessageShown()},
        {"message", manager->IsMessageShown() ? manager->MessageShown() : ""},
        {"idleHints", manager->IsAutoTutorials},
        {"idleSeconds", manager->_TimeRecall},
        {"bannerRequested", manager->IsBannerRequested()}};
}
