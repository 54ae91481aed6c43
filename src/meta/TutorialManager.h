// TutorialManager: teaches the board with a pointing hand and a message board.
//
// Two kinds of sequence run here:
//  - the guided first run (HowToPlayGame): three welcome messages, then a fixed chain of
//    steps — tap the touch box, merge two cars, send a car to the track, call it back —
//    each shown with the hand and each waiting until the player has done it. While a step
//    waits, the HUD's panel buttons (and in the touch-box step the board too) are locked.
//    Its end is stored ("TutorialId-1") and it never runs again; a run cut short starts
//    again from its first message at the next start.
//  - idle hints: after _TimeForRecallBack seconds without a press on the board, one of the
//    touch-box, merge and send-to-track steps is shown without locking anything; the next
//    press ends it.
//
// Whatever the player does is reported through TutorialManagerExtension, which names
// HowToPlayGame: a report counts only while the guided run waits, and completes whichever
// step is waiting. A scene singleton of the merge scene.
#pragma once

#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/Object.h"
#include "engine/sequence/Sequence.h"
#include "foundation/Singleton.h"
#include "meta/TutorialEnums.h"

class GameObject;
class LevelData;
class UICanvasGroup;
class UIText;

class TutorialManager : public Singleton<TutorialManager> {
public:
    using TutorialId = TutorialEnums::TutorialId;

    // What a running sequence waits for, as the dump names it.
    enum class WaitId { None, Panel, Time, Tap, Action };

    static constexpr float HandMoveSeconds = 1.0f;
    static constexpr float HandPressScale = 0.82f;  // the press gesture's deepest point
    static constexpr float HandPressSeconds = 0.35f;
    static constexpr float HandMirrorFrom = 0.75f;  // of the screen's width
    static constexpr const char* ClipPress = "press";
    static constexpr const char* ClipNormal = "normal";

    // The hand. Its clips are played by name: the press gesture pulses the picture under
    // the hand, the idle pose holds it still.
    std::string _AnimationHand;  // the clip playing now
    std::string _AnimationPress = ClipPress;
    std::string _AnimationNormal = ClipNormal;
    Ref<GameObject> _TransformHand;         // moved and shown; its fingertip is its origin
    Ref<GameObject> _TransformHandPicture;  // the picture the clips scale

    // Designer values.
    bool IsAutoTutorials = true;
    float _TimeForRecallBack = 15.0f;

    // The message board.
    Ref<GameObject> _TransformBoardMessage;  // the board (shown, shrunk)
    Ref<GameObject> _TransformMessageRoot;   // holds the mask and the board
    Ref<UICanvasGroup> _PanelMaskMessage;    // dark mask behind the board
    Ref<GameObject> _TransformCars;          // illustration on the board
    Ref<GameObject> _TransformMessagePanel;  // bubble holding one message
    Ref<UIText> _TextMessageDisplay;
    const LevelData* _LevelData = nullptr;  // the game's table when left unset

    // State.
    TutorialId _TutorialId = TutorialId::None;  // sequence now running
    bool IsPostCompleted = false;               // the awaited action has happened
    bool IsTapAnyWhere = false;                 // a press since the flag was cleared
    float _TimeRecall = 0.0f;                   // whole seconds towards a hint
    bool _IsShowingMessage = false;

    // Starting sequences.
    void ExecuteTutorial(TutorialId id);
    // Shows `message` one text per tap, unless messages are already showing.
    void ExecuteMessage(std::vector<std::string> message);

    // The hand; positions are screen points (reference pixels, y down).
    void SetHandPress(Vec2 position);
    void SetHandNormal(Vec2 position);
    void SetHandMoving(Vec2 start, Vec2 end);
    void DisableHand();

    // Reports.
    void SetStateCompleted(bool state) { IsPostCompleted = state; }
    void PostCompleted(TutorialId id);
    void PostTapAnyWhere();
    void OnCompletedTutorial();

    // What the dump shows.
    TutorialId StepNow() const { return _StepNow; }
    bool IsMessageStepNow() const { return _IsShowingMessage; }
    WaitId WaitingFor() const { return _Waiting; }
    bool IsInterfaceLocked() const { return _LockedUi; }
    bool IsBoardLocked() const { return _LockedGame; }
    bool IsHandShown() const;
    Vec2 HandPosition() const { return _HandAt; }
    bool IsMessageShown() const;
    std::string MessageShown() const;
    bool IsBannerRequested() const { return _BannerRequested; }
    static const char* WaitName(WaitId id);

    // A board position (a car's standing point) as the screen point of its picture.
    static Vec2 BoardToScreen(const Vec3& world, float liftToMiddle);

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    Sequence HowToPlayGame();
    Sequence RunStep(TutorialId step, bool locked);
    Sequence MessageSequence(std::vector<std::string> message);
    Sequence IdleHints();
    Sequence SingleHint(TutorialId step);
    Sequence WaitForPanels();
    Sequence WaitForSecondsNamed(float seconds);

    // Prepares the step and shows its hand; false when it has nothing to show.
    bool ShowStep(TutorialId step);
    void Lock(TutorialId step, bool locked);
    void PostLocks(bool ui, bool game);
    void PlayClip(const std::string& clip);
    void PlaceHand(Vec2 position);
    const LevelData& Levels() const;
    bool IsDialogOpen() const;
    bool IsMovingCars() const;

    TutorialId _StepNow = TutorialId::None;
    WaitId _Waiting = WaitId::None;
    bool _LockedUi = false;
    bool _LockedGame = false;
    bool _BannerRequested = false;
    double _LastPressTime = 0.0;
    Vec2 _HandAt;
    SequenceHandle _Running;
    SequenceHandle _Hints;
    SequenceHandle _Messages;
};
