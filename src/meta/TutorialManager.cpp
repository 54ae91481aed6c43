/*
 * Runs the tutorial as sequences that pause for panels, timers, taps and reports. ExecuteTutorial
 * starts the guided run or a single hint, ExecuteMessage shows text, and IdleHints picks a hint
 * after a time without presses. Hints and guided steps go through RunStep, which points the hand
 * by ShowStep and then waits for a flag that PostCompleted or PostTapAnyWhere sets from outside.
 * _TutorialId holds the job under way and keeps idle hints from being drawn meanwhile; _StepNow
 * and _Waiting tell which step it is at and what it waits for.
 */
#include "meta/TutorialManager.h"

#include "app/ApplicationLanguage.h"
#include "base/Log.h"
#include "base/ReferenceScreen.h"
#include "board/BoardAutomation.h"
#include "board/GameManager.h"
#include "board/GameMovingManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/sequence/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIText.h"
#include "foundation/ActionManagerExtension.h"
#include "foundation/ApplicationManager.h"
#include "foundation/GameData.h"
#include "foundation/LevelData.h"
#include "foundation/PlayerData.h"
#include "foundation/Vector.h"
#include "meta/UIGameManager.h"
#include "platform/IRandom.h"
#include "services/ReziAdManager.h"

namespace {
constexpr float PanelSettleSeconds = 0.5f;
constexpr float HintSettleSeconds = 0.3f;
constexpr float BoxOpenDelaySeconds = 0.25f;
constexpr float CallBackDelaySeconds = 3.0f;
constexpr float MaskFadeInSeconds = 0.35f;
constexpr float PopSeconds = 0.2f;
constexpr float IllustrationPauseSeconds = 1.0f;
constexpr float ReadPauseSeconds = 0.5f;
constexpr float HintTickSeconds = 1.0f;

// Compares exactly, without a tolerance, because Vector3Null is a marker for "no position" and not
// the result of a calculation.
bool IsNull(const Vec3& v) {
    return v.x == Vector::Vector3Null.x && v.y == Vector::Vector3Null.y &&
           v.z == Vector::Vector3Null.z;
}

// The hand sits on a canvas whose anchors are measured from its bottom-left corner with
// y up, so a screen point (y down) turns over.
Vec3 CanvasPoint(Vec2 screen) {
    // With a screen height of 1000, a point 200 below the top becomes 800 above the bottom.
    return {screen.x, ReferenceScreen::Height - screen.y, 0.0f};
}

float HalfCellHeight() {
    const GameManager* board = GameManager::Instance();
    return board ? board->_HeightOffset * 0.5f : 0.0f;
}
}  // namespace

// ---- Life ---------------------------------------------------------------------------------

void TutorialManager::OnSingletonAwake() {
    DisableHand();
    if (GameObject* root = _TransformMessageRoot.get()) {
        root->SetActive(false);
    }
    // The flag is read once here to start the loop. Clearing it later ends the loop at its next
    // pass, but setting it later does not start one.
    if (IsAutoTutorials) {
        _Hints = StartSequence(IdleHints());
    }
}

void TutorialManager::OnSingletonDestroy() {
    IsAutoTutorials = false;
}

const LevelData& TutorialManager::Levels() const {
    return _LevelData ? *_LevelData : GameData::Assets().levelData;
}

bool TutorialManager::IsDialogOpen() const {
    const ApplicationManager* app = ApplicationManager::Instance();
    return app && app->OpenDialog() != nullptr;
}

bool TutorialManager::IsMovingCars() const {
    const GameMovingManager* moving = GameMovingManager::Instance();
    return moving && moving->IsMovingCars();
}

// ---- Starting -----------------------------------------------------------------------------

void TutorialManager::ExecuteTutorial(TutorialId id) {
    // Asking for the job already under way does not restart it. The id goes back to None when a
    // job ends, so the same hint can be asked for again afterwards.
    if (id == _TutorialId) {
        return;
    }
    _TutorialId = id;
    // The earlier job must stop before the next one starts, or both would move the same hand and
    // wait on the same flags.
    StopSequence(_Running);
    switch (id) {
        case TutorialId::HowToPlayGame:
            Log::Info("[Tutorial Manager] The guided tutorial starts.");
            _Running = StartSequence(HowToPlayGame());
            break;
        case TutorialId::HowToTouchBox:
        case TutorialId::HowToMerge:
        case TutorialId::HowToEarningCoins:
            _Running = StartSequence(SingleHint(id));
            break;
        case TutorialId::None:
        // HowToTouchItemBack runs only as a step of the guided run. Asked for alone it starts
        // nothing, and the id is cleared so that later requests and idle hints are not held up.
        case TutorialId::HowToTouchItemBack:
            _TutorialId = TutorialId::None;
            break;
    }
}

void TutorialManager::ExecuteMessage(std::vector<std::string> message) {
    // A message that comes while another is showing is dropped, not queued.
    if (_IsShowingMessage) {
        return;
    }
    _Messages = StartSequence(MessageSequence(std::move(message)));
}

Sequence TutorialManager::SingleHint(TutorialId step) {
    co_await RunStep(step, false);
    _TutorialId = TutorialId::None;
}

// ---- The guided run -----------------------------------------------------------------------

Sequence TutorialManager::HowToPlayGame() {
    // The welcome uses the same panel, text and flag as ExecuteMessage, so a message already
    // showing has to finish first.
    if (_IsShowingMessage) {
        _Waiting = WaitId::Panel;
        co_await WaitWhile([this] { return _IsShowingMessage; });
    }
    std::vector<std::string> welcome;
    welcome.push_back(ApplicationLanguage::Text_description_welcome_racer);
    welcome.push_back(ApplicationLanguage::Text_description_racing);
    welcome.push_back(ApplicationLanguage::Text_description_go_go);
    co_await MessageSequence(std::move(welcome));
    // The box step runs twice because the merge step needs two cars to point at.
    co_await RunStep(TutorialId::HowToTouchBox, true);
    co_await RunStep(TutorialId::HowToTouchBox, true);
    // IsMovingCars is asked again before each branch and not remembered, since the steps in
    // between can change the answer: the earning step may have just sent a car onto the track, and
    // then the step for calling it back follows.
    if (!IsMovingCars()) {
        co_await RunStep(TutorialId::HowToMerge, true);
        co_await RunStep(TutorialId::HowToEarningCoins, true);
    }
    if (IsMovingCars()) {
        co_await WaitForSecondsNamed(CallBackDelaySeconds);
        co_await RunStep(TutorialId::HowToTouchItemBack, true);
    }
    co_await RunStep(TutorialId::HowToTouchBox, true);
    co_await RunStep(TutorialId::HowToTouchBox, true);
    if (!IsMovingCars()) {
        co_await RunStep(TutorialId::HowToMerge, true);
    }
    if (!IsMovingCars()) {
        co_await RunStep(TutorialId::HowToMerge, true);
        co_await RunStep(TutorialId::HowToEarningCoins, true);
    }
    OnCompletedTutorial();
}

// Saves the guided run as a whole under one id. Single steps are not saved, so a run that ends
// early leaves no record of completion.
void TutorialManager::OnCompletedTutorial() {
    PlayerData::SaveTutorial(static_cast<int>(TutorialId::HowToPlayGame), true);
    _TutorialId = TutorialId::None;
    _StepNow = TutorialId::None;
    _Waiting = WaitId::None;
    Log::Info("[Tutorial Manager] The guided tutorial is completed.");
    _BannerRequested = true;
    // The same banner the board asks for when it starts past the tutorial.
    if (ReziAdManager* ads = ReziAdManager::instance()) {
        ads->ShowBannerAd();
    }
}

// ---- One step -----------------------------------------------------------------------------

Sequence TutorialManager::WaitForPanels() {
    // Checked before waiting, so _Waiting names a panel only when there really is one to wait for.
    if (IsDialogOpen()) {
        _Waiting = WaitId::Panel;
        co_await WaitWhile([this] { return IsDialogOpen(); });
    }
}

Sequence TutorialManager::WaitForSecondsNamed(float seconds) {
    _Waiting = WaitId::Time;
    co_await WaitForSeconds(seconds);
    _Waiting = WaitId::None;
}

// Runs one step from waiting for a clear screen to hiding the hand. A locked step, used by the
// guided run, ends only when the action is reported. An unlocked one, used by hints, ends at any
// tap. _StepNow and _Waiting are back at None on both ways out.
Sequence TutorialManager::RunStep(TutorialId step, bool locked) {
    _StepNow = step;
    co_await WaitForPanels();
    co_await WaitForSecondsNamed(PanelSettleSeconds);
    if (step != TutorialId::HowToTouchItemBack) {
        // A panel may have opened during the settle time, so the screen is checked again. The
        // call-back step goes on without this second check.
        co_await WaitForPanels();
    }
    // With nothing to point at, the step ends as if it were done. The guided run then moves on and
    // does not wait for an action the player cannot take.
    if (!ShowStep(step)) {
        _StepNow = TutorialId::None;
        _Waiting = WaitId::None;
        co_return;
    }
    if (locked) {
        Lock(step, true);
        // Cleared just before the wait, so a report left over from an earlier step cannot complete
        // this one.
        IsPostCompleted = false;
        _Waiting = WaitId::Action;
        co_await WaitUntil([this] { return IsPostCompleted; });
        if (step == TutorialId::HowToTouchBox) {
            // The box just received opens into its car before the board is given back.
            co_await WaitForSecondsNamed(BoxOpenDelaySeconds);
            if (GameManager* board = GameManager::Instance()) {
                board->ForceUnlockAllBoxes();
            }
        }
        Lock(step, false);
    } else {
        co_await WaitForSecondsNamed(HintSettleSeconds);
        // Taps made during the settle time are forgotten, so the hint is not dismissed before it
        // can be seen.
        IsTapAnyWhere = false;
        _Waiting = WaitId::Tap;
        co_await WaitUntil([this] { return IsTapAnyWhere; });
    }
    DisableHand();
    _StepNow = TutorialId::None;
    _Waiting = WaitId::None;
}

// Finds the target of a step and points the hand at it. Returns false, before touching the hand,
// when the board or the target is missing.
bool TutorialManager::ShowStep(TutorialId step) {
    GameManager* board = GameManager::Instance();
    if (!board) {
        return false;
    }
    if (step == TutorialId::HowToTouchBox) {
        const UIGameManager* hud = UIGameManager::Instance();
        if (!board->IsFreeIndexGrid() || !hud) {
            return false;
        }
        SetHandPress(BoardToScreen(hud->GetPositionTouchBox(), 0.0f));
        return true;
    }
    // Cars still in their boxes are unlocked first, so the searches below can find them.
    board->ForceUnlockAllBoxes();
    const float lift = HalfCellHeight();
    switch (step) {
        case TutorialId::HowToMerge: {
            const std::vector<Vec3> pair = board->GetRandomFreeToUseItemNode();
            if (pair.size() < 2) {
                // A merge needs two positions; a shorter list means there is no pair to show.
                return false;
            }
            SetHandMoving(BoardToScreen(pair[0], lift), BoardToScreen(pair[1], lift));
            return true;
        }
        case TutorialId::HowToEarningCoins: {
            const Vec3 car = board->GetPositionFreeItemNode();
            const Vec3 line = board->GetPositionStartLine();
            if (IsNull(car) || IsNull(line)) {
                return false;
            }
            // The car's position is raised by half a cell to reach its middle, while the start
            // line is used as it is.
            SetHandMoving(BoardToScreen(car, lift), BoardToScreen(line, 0.0f));
            return true;
        }
        case TutorialId::HowToTouchItemBack: {
            const Vec3 cell = board->GetPositionBusyItemNode();
            if (IsNull(cell)) {
                return false;
            }
            SetHandPress(BoardToScreen(cell, lift));
            return true;
        }
        default:
            return false;
    }
}

void TutorialManager::Lock(TutorialId step, bool locked) {
    // Only the box step also locks the board. The other steps ask the player to drag or touch
    // cars, which a locked board would prevent.
    const bool board = step == TutorialId::HowToTouchBox;
    PostLocks(locked, board && locked);
}

// Posts an event only for a lock that changes, so repeated calls stay silent. The events carry
// "may interact", the opposite of "locked", hence the negation. Releasing a box step posts two
// events with true; releasing a merge step posts just the one for the UI.
void TutorialManager::PostLocks(bool ui, bool game) {
    if (ui != _LockedUi) {
        _LockedUi = ui;
        ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::SetStateInteractUI,
                                                !ui);
    }
    if (game != _LockedGame) {
        _LockedGame = game;
        ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::SetStateInteractGame,
                                                !game);
    }
}

// ---- Messages -----------------------------------------------------------------------------

Sequence TutorialManager::MessageSequence(std::vector<std::string> message) {
    // Set before the first wait, so another message is refused even while this one still waits for
    // a panel to close.
    _IsShowingMessage = true;
    co_await WaitForPanels();
    co_await WaitForSecondsNamed(PanelSettleSeconds);
    PostLocks(true, true);
    GameObject* root = _TransformMessageRoot.get();
    GameObject* board = _TransformBoardMessage.get();
    GameObject* cars = _TransformCars.get();
    GameObject* bubble = _TransformMessagePanel.get();
    UIText* text = _TextMessageDisplay.get();
    if (root) {
        root->SetActive(true);
    }
    if (board) {
        // The board was shrunk away when messages last ended.
        Tweens::CompleteTarget(&board->transform());
        board->transform().SetLocalScale(Vec3::One());
        board->SetActive(true);
    }
    if (UICanvasGroup* mask = _PanelMaskMessage.get()) {
        Tweens::CompleteTarget(mask);
        mask->alpha = 0.0f;
        // The mask is also given as the tween's target, which is how CompleteTarget can find this
        // fade again.
        Tweens::To([mask] { return mask->alpha; }, [mask](float a) { mask->alpha = a; }, 1.0f,
                   MaskFadeInSeconds, mask);
    }
    co_await WaitForSecondsNamed(MaskFadeInSeconds);
    if (cars && !cars->activeSelf()) {
        cars->transform().SetLocalScale(Vec3::Zero());
        cars->SetActive(true);
        Tweens::DOScale(cars->transform(), 1.0f, PopSeconds).SetEase(Ease::OutBack);
        co_await WaitForSecondsNamed(IllustrationPauseSeconds);
    }
    if (bubble && !bubble->activeSelf()) {
        // The bubble starts at zero size so the first line pops up like the later ones. Each line
        // grows the bubble, waits for a tap and shrinks it again before the next text is set.
        bubble->transform().SetLocalScale(Vec3::Zero());
        bubble->SetActive(true);
    }
    for (const std::string& line : message) {
        if (bubble) {
            Tweens::DOScale(bubble->transform(), 1.0f, PopSeconds).SetEase(Ease::OutBack);
        }
        if (text) {
            text->text = line;
        }
        co_await WaitForSecondsNamed(ReadPauseSeconds);
        // Taps during the reading pause do not count, so each line stays for at least half a
        // second.
        IsTapAnyWhere = false;
        _Waiting = WaitId::Tap;
        co_await WaitUntil([this] { return IsTapAnyWhere; });
        if (bubble) {
            Tweens::DOScale(bubble->transform(), 0.0f, PopSeconds).SetEase(Ease::InBack);
        }
        co_await WaitForSecondsNamed(PopSeconds);
    }
    if (board) {
        Tweens::DOScale(board->transform(), 0.0f, PopSeconds).SetEase(Ease::InBack);
    }
    // The objects are switched off only after the shrinking has had time to play.
    co_await WaitForSecondsNamed(PopSeconds);
    if (cars) {
        cars->SetActive(false);
    }
    if (bubble) {
        bubble->SetActive(false);
    }
    if (UICanvasGroup* mask = _PanelMaskMessage.get()) {
        Tweens::To([mask] { return mask->alpha; }, [mask](float a) { mask->alpha = a; }, 0.0f,
                   PopSeconds, mask);
    }
    co_await WaitForSecondsNamed(PopSeconds);
    if (board) {
        board->SetActive(false);
    }
    if (root) {
        root->SetActive(false);
    }
    // Touches are given back only once the panel is gone, so the tap that closed the last line
    // cannot also act on the board.
    PostLocks(false, false);
    if (text) {
        text->text.clear();
    }
    _IsShowingMessage = false;
    _Waiting = WaitId::None;
}

bool TutorialManager::IsMessageShown() const {
    const GameObject* bubble = _TransformMessagePanel.get();
    // False during the opening waits, even though a message is under way, because the bubble must
    // be active in the hierarchy and hold text.
    return _IsShowingMessage && bubble && bubble->activeInHierarchy() && !MessageShown().empty();
}

std::string TutorialManager::MessageShown() const {
    const UIText* text = _TextMessageDisplay.get();
    return text ? text->text : std::string();
}

// ---- Idle hints ---------------------------------------------------------------------------

Sequence TutorialManager::IdleHints() {
    if (_TutorialId != TutorialId::None) {
        co_await WaitWhile([this] { return _TutorialId != TutorialId::None; });
    }
    while (true) {
        if (!IsAutoTutorials) {
            co_return;
        }
        _TimeRecall += 1.0f;
        // Ticks are a second apart but a press may fall between them, so the clock of the
        // last press decides too: a hint never comes sooner than its idle time.
        const double idle = engine().time().time - _LastPressTime;
        // With an idle time of 10 and a press at 5.9, the ticks at 6.0 to 15.0 bring the count to
        // 10, but only 9.1 seconds have passed. The tick at 16.0, after 10.1 seconds, lets the
        // hint through.
        if (_TimeRecall < _TimeForRecallBack || idle < _TimeForRecallBack) {
            co_await WaitForSeconds(HintTickSeconds);
            continue;
        }
        // Restarted even when a tutorial is under way, so a hint does not follow the moment that
        // tutorial ends.
        _TimeRecall = 0.0f;
        if (_TutorialId != TutorialId::None) {
            co_await WaitForSeconds(HintTickSeconds);
            continue;
        }
        static constexpr TutorialId kHints[] = {TutorialId::HowToTouchBox, TutorialId::HowToMerge,
                                                TutorialId::HowToEarningCoins};
        // The draw indexes kHints and must stay within 0 to 2. Without a random source it is 0,
        // the box hint.
        const int draw = engine().HasRandom() ? engine().random().Range(0, 3) : 0;
        _TutorialId = kHints[draw];
        co_await RunStep(_TutorialId, false);
        _TutorialId = TutorialId::None;
        co_await WaitForSeconds(HintTickSeconds);
    }
}

// ---- Reports ------------------------------------------------------------------------------

void TutorialManager::PostCompleted(TutorialId id) {
    // Compared with the job and not with the step: during the guided run a report must carry
    // HowToPlayGame, and one with HowToMerge is ignored.
    if (id == _TutorialId) {
        IsPostCompleted = true;
    }
}

// Ends a wait for a tap and restarts both measures of idle time that IdleHints compares.
void TutorialManager::PostTapAnyWhere() {
    IsTapAnyWhere = true;
    _TimeRecall = 0.0f;
    _LastPressTime = engine().time().time;
}

// ---- The hand -----------------------------------------------------------------------------

Vec2 TutorialManager::BoardToScreen(const Vec3& world, float liftToMiddle) {
    // The lift is in board units, so it is added before the conversion to the screen.
    return BoardAutomation::WorldToScreen(world + Vec3(0.0f, liftToMiddle, 0.0f));
}

bool TutorialManager::IsHandShown() const {
    const GameObject* hand = _TransformHand.get();
    return hand && hand->activeSelf();
}

void TutorialManager::PlaceHand(Vec2 position) {
    _HandAt = position;
    GameObject* hand = _TransformHand.get();
    if (!hand) {
        return;
    }
    hand->transform().SetLocalPosition(CanvasPoint(position));
    // Near the right edge the glove would leave the screen, so it points from the left.
    const bool mirrored = position.x > ReferenceScreen::Width * HandMirrorFrom;
    hand->transform().SetLocalScale({mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
}

void TutorialManager::PlayClip(const std::string& clip) {
    _AnimationHand = clip;
    GameObject* picture = _TransformHandPicture.get();
    if (!picture) {
        return;
    }
    // The press loop never ends by itself. It has to be killed before the scale is reset, or it
    // would keep changing it.
    Tweens::KillTarget(&picture->transform());
    picture->transform().SetLocalScale(Vec3::One());
    if (clip == _AnimationPress) {
        Tweens::DOScale(picture->transform(), HandPressScale, HandPressSeconds)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
}

void TutorialManager::SetHandPress(Vec2 position) {
    GameObject* hand = _TransformHand.get();
    if (!hand) {
        return;
    }
    hand->SetActive(true);
    // Stops a drag loop left from an earlier step, which would pull the hand away from its new
    // place.
    Tweens::KillTarget(&hand->transform());
    PlaceHand(position);
    PlayClip(_AnimationPress);
}

void TutorialManager::SetHandNormal(Vec2 position) {
    GameObject* hand = _TransformHand.get();
    if (!hand) {
        return;
    }
    hand->SetActive(true);
    Tweens::KillTarget(&hand->transform());
    PlaceHand(position);
    PlayClip(_AnimationNormal);
}

void TutorialManager::SetHandMoving(Vec2 start, Vec2 end) {
    GameObject* hand = _TransformHand.get();
    if (!hand) {
        return;
    }
    if (!hand->activeSelf()) {
        // A car dropped on a full track only comes back, so the hand does not ask for it.
        const int capacity = Levels().GetMaxItemInPlayWithLevel(PlayerData::Level);
        // With room for 3 cars and 3 already moving, the hand stays hidden. The check is made only
        // when the hand was hidden before.
        hand->SetActive(PlayerData::LoadTotalItemMoving() < capacity);
    }
    Tweens::KillTarget(&hand->transform());
    PlaceHand(start);
    _HandAt = start;
    // Each loop jumps back to the start, so the hand shows the drag in one direction only. _HandAt
    // keeps the start point meanwhile, and the mirroring chosen there holds for the whole path.
    Tweens::DOLocalMove(hand->transform(), CanvasPoint(end), HandMoveSeconds)
        .SetLoops(-1, LoopType::Restart);
    PlayClip(_AnimationNormal);
}

void TutorialManager::DisableHand() {
    GameObject* hand = _TransformHand.get();
    if (!hand) {
        return;
    }
    // The hand and its picture are separate tween targets: one carries the movement, the other the
    // press. Both loops are endless, so both must be stopped.
    Tweens::KillTarget(&hand->transform());
    if (GameObject* picture = _TransformHandPicture.get()) {
        Tweens::KillTarget(&picture->transform());
    }
    hand->SetActive(false);
    _AnimationHand.clear();
}

const char* TutorialManager::WaitName(WaitId id) {
    switch (id) {
        case WaitId::Panel:
            return "panel";
        case WaitId::Time:
            return "time";
        case WaitId::Tap:
            return "tap";
        case WaitId::Action:
            return "action";
        // Leaves the switch to share the last return with values outside the enum.
        case WaitId::None:
            break;
    }
    return "none";
}
