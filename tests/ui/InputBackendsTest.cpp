// Input backends: the scripted queue's one-edge-per-frame rule, the window's event
// mapping and view, the scripted alert and the link recorder.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/headless/RecordingUrlOpener.h"
#include "platform/headless/ScriptedAlert.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/sdl/SdlInput.h"

namespace {

// Tests fill this by position, in the order held, pressed, released: {true, true, false} is the
// first frame of a press.
struct Edges {
    bool held;
    bool pressed;
    bool released;
};

Edges PointerEdges(const IInput& input) {
    PointerState p = input.Pointer();
    return {p.held, p.pressedThisFrame, p.releasedThisFrame};
}

// Uses expectations rather than assertions, so one failing frame shows all three flags. The frame
// number is there only for the message.
void ExpectEdges(const IInput& input, Edges want, int frame) {
    Edges got = PointerEdges(input);
    EXPECT_EQ(got.held, want.held) << "frame " << frame;
    EXPECT_EQ(got.pressed, want.pressed) << "frame " << frame;
    EXPECT_EQ(got.released, want.released) << "frame " << frame;
}

}  // namespace

// ---------------------------------------------------------------------------
// ScriptedInput
// ---------------------------------------------------------------------------

TEST(ScriptedInput, DownAndUpInOneFrameShowBothEdgesOnConsecutiveFrames) {
    ScriptedInput input;
    input.PointerDown({100, 200});
    input.PointerUp({110, 210});

    // Both events are already queued, but a frame takes no more than one edge. The press comes out
    // here with its own position, and the release waits for the next frame with (110, 210).
    input.BeginFrame();
    ExpectEdges(input, {true, true, false}, 1);
    EXPECT_EQ(input.Pointer().position, Vec2(100, 200));

    input.BeginFrame();
    ExpectEdges(input, {false, false, true}, 2);
    EXPECT_EQ(input.Pointer().position, Vec2(110, 210));

    // With the queue empty the edges fall away; they do not linger from the frame before.
    input.BeginFrame();
    ExpectEdges(input, {false, false, false}, 3);
}

TEST(ScriptedInput, TwoQuickTapsInOneFrameAreNotMerged) {
    ScriptedInput input;
    input.PointerDown({1, 1});
    input.PointerUp({1, 1});
    input.PointerDown({2, 2});
    input.PointerUp({2, 2});
    // Two taps are four edges and so take four frames. Merging them would lose a click for code
    // that looks once per frame.
    const std::vector<Edges> want = {
        {true, true, false}, {false, false, true}, {true, true, false}, {false, false, true}};
    for (size_t i = 0; i < want.size(); ++i) {
        input.BeginFrame();
        ExpectEdges(input, want[i], static_cast<int>(i) + 1);
    }
}

TEST(ScriptedInput, MovesWhileHeldFollowTheFingerWithoutEdges) {
    ScriptedInput input;
    input.PointerDown({0, 0});
    // Takes the press out of the queue, so the next frame holds moves alone.
    input.BeginFrame();
    input.PointerMove({50, 60});
    input.PointerMove({70, 80});
    // Moves are no edges, so one frame takes them all and the last position wins.
    input.BeginFrame();
    ExpectEdges(input, {true, false, false}, 2);
    EXPECT_EQ(input.Pointer().position, Vec2(70, 80));
}

TEST(ScriptedInput, KeyPressLastsExactlyOneFrame) {
    ScriptedInput input;
    // One call queues both the press and the release. They come out in consecutive frames, which
    // makes the key count as held for one frame.
    input.PressKey(KeyCode::Back);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Back));
    EXPECT_TRUE(input.GetKey(KeyCode::Back));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Back));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));

    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Back));
    EXPECT_FALSE(input.GetKey(KeyCode::Back));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Back));

    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Back));
}

TEST(ScriptedInput, KeyPressedTwiceInOneFrameGivesTwoPresses) {
    ScriptedInput input;
    input.PressKey(KeyCode::Space);
    input.PressKey(KeyCode::Space);
    int downs = 0;
    int ups = 0;
    // Two presses need four frames: down, up, down, up. The fifth would show an edge too many.
    for (int i = 0; i < 5; ++i) {
        input.BeginFrame();
        downs += input.GetKeyDown(KeyCode::Space) ? 1 : 0;
        ups += input.GetKeyUp(KeyCode::Space) ? 1 : 0;
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
}

TEST(ScriptedInput, ReleaseAllLetsGoOfHeldFingerAndKeys) {
    ScriptedInput input;
    input.PointerDown({5, 5});
    input.KeyDown(KeyCode::Left);
    input.BeginFrame();
    // Queues a release for whatever is down. The finger and the key both come up in the next
    // frame, so the limit of one edge holds for each input and not for all of them together.
    input.ReleaseAll();
    input.BeginFrame();
    EXPECT_TRUE(input.Pointer().releasedThisFrame);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Left));
    EXPECT_FALSE(input.GetKey(KeyCode::Left));
}

TEST(ScriptedInput, ReportsReferenceScreenAndSettableSafeArea) {
    ScriptedInput input;
    EXPECT_EQ(input.ScreenSize(), Vec2(1080, 1920));
    EXPECT_EQ(input.SafeArea(), (Rect{0, 0, 1080, 1920}));
    // The area leaves 80 pixels free at one end and 1920 - 80 - 1790 = 50 at the other.
    input.SetSafeArea({0, 80, 1080, 1790});
    EXPECT_EQ(input.SafeArea(), (Rect{0, 80, 1080, 1790}));
}

TEST(ScriptedInput, AppEventsAreTakenOnce) {
    ScriptedInput input;
    input.PushAppEvent(AppEvent::Type::Pause);
    input.PushAppEvent(AppEvent::Type::Resume);
    // Taking the events empties the queue, and they come in the order they were pushed. No
    // BeginFrame is needed.
    std::vector<AppEvent> events = input.TakeAppEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, AppEvent::Type::Pause);
    EXPECT_EQ(events[1].type, AppEvent::Type::Resume);
    EXPECT_TRUE(input.TakeAppEvents().empty());
}

// ---------------------------------------------------------------------------
// SdlInput
// ---------------------------------------------------------------------------

TEST(SdlInputView, LetterboxMapsWindowPointsToReferencePixels) {
    struct Case {
        const char* what;
        Vec2 window;
        Vec2 output;
        Vec2 point;
        Vec2 reference;
    };
    // The picture is scaled to fit and centred. A window of 1000 by 960 gives a scale of 960 /
    // 1920 = 0.5, so the picture is 540 wide with bars of (1000 - 540) / 2 = 230. The point (230,
    // 0) is then its corner, and (770, 960) maps to (540 / 0.5, 960 / 0.5) = (1080, 1920). On the
    // dense screen points are still given in window units, not in output pixels.
    const Case cases[] = {
        {"exact half size", {540, 960}, {540, 960}, {270, 480}, {540, 960}},
        {"wide window: bars left and right", {1000, 960}, {1000, 960}, {230, 0}, {0, 0}},
        {"wide window, far corner", {1000, 960}, {1000, 960}, {770, 960}, {1080, 1920}},
        {"tall window: bars above and below", {540, 1160}, {540, 1160}, {0, 100}, {0, 0}},
        {"dense screen: twice the pixels", {540, 960}, {1080, 1920}, {540, 960}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        SdlInput::View view = SdlInput::View::Letterbox(c.window, c.output);
        Vec2 got = view.ToReference(c.point);
        EXPECT_NEAR(got.x, c.reference.x, 0.01f) << c.what;
        EXPECT_NEAR(got.y, c.reference.y, 0.01f) << c.what;
    }
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hint is read when video starts, so it has to come before the init call. The dummy
        // driver needs no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        input = std::make_unique<SdlInput>();
        // Window and output are both half the reference size, so mouse positions double in the
        // tests below.
        input->SetViewProvider([] { return SdlInput::View::Letterbox({540, 960}, {540, 960}); });
    }
    void TearDown() override {
        // The input goes before the SDL subsystems it was created under.
        input.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Fills the button part of the event union, so it suits button events only, not motion.
    // Coordinates are window points.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        input->HandleEvent(e);
    }
    // A repeat other than 0 marks a key-down that the system sends while the key stays held.
    void Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        input->HandleEvent(e);
    }
    void Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        input->HandleEvent(e);
    }
    // For events that consist of a type alone, including SDL_QUIT.
    void App(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        input->HandleEvent(e);
    }
    // Takes the events out of the input, so a second call returns only what came in since.
    std::vector<AppEvent::Type> Events() {
        std::vector<AppEvent::Type> out;
        for (const AppEvent& e : input->TakeAppEvents()) {
            out.push_back(e.type);
        }
        return out;
    }

    std::unique_ptr<SdlInput> input;
};

TEST_F(SdlInputTest, LeftButtonIsTheFingerInReferencePixels) {
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    // The right button must neither count as a second press nor move the finger: the position
    // below is still 2 * (270, 480), not (20, 20).
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    input->BeginFrame();
    ExpectEdges(*input, {true, true, false}, 1);
    EXPECT_EQ(input->Pointer().position, Vec2(540, 960));
    Mouse(SDL_MOUSEBUTTONUP, 135, 240);
    input->BeginFrame();
    ExpectEdges(*input, {false, false, true}, 2);
    EXPECT_EQ(input->Pointer().position, Vec2(270, 480));
}

TEST_F(SdlInputTest, KeysMapToGameKeysAndRepeatsAreIgnored) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    const Case cases[] = {{SDLK_ESCAPE, KeyCode::Back}, {SDLK_AC_BACK, KeyCode::Back},
                          {SDLK_LEFT, KeyCode::Left},   {SDLK_RIGHT, KeyCode::Right},
                          {SDLK_UP, KeyCode::Up},       {SDLK_DOWN, KeyCode::Down},
                          {SDLK_SPACE, KeyCode::Space}, {SDLK_F11, KeyCode::Fullscreen},
                          {SDLK_a, KeyCode::Left},      {SDLK_d, KeyCode::Right}};
    for (const Case& c : cases) {
        Key(SDL_KEYDOWN, c.sym);
        input->BeginFrame();
        EXPECT_TRUE(input->GetKeyDown(c.key)) << SDL_GetKeyName(c.sym);
        // A repeat is no new press, but the key still counts as held.
        Key(SDL_KEYDOWN, c.sym, 1);
        input->BeginFrame();
        EXPECT_FALSE(input->GetKeyDown(c.key)) << "repeat of " << SDL_GetKeyName(c.sym);
        EXPECT_TRUE(input->GetKey(c.key));
        // Several keys share one game key, such as Escape and the phone's back key, so each case
        // lets go before the next one begins.
        Key(SDL_KEYUP, c.sym);
        input->BeginFrame();
        EXPECT_TRUE(input->GetKeyUp(c.key)) << SDL_GetKeyName(c.sym);
    }
}

TEST_F(SdlInputTest, GoingToTheBackgroundPausesOnceAndComesBackOnce) {
    // A phone reports both the window and the app event.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    // The app is already paused by the minimised window, so this adds nothing. In the same way the
    // first restore finds it already resumed.
    App(SDL_APP_WILLENTERBACKGROUND);
    App(SDL_APP_DIDENTERFOREGROUND);
    Window(SDL_WINDOWEVENT_RESTORED);
    // Restoring from maximised is no resume.
    Window(SDL_WINDOWEVENT_RESTORED);
    App(SDL_QUIT);
    // Six events go in and three come out.
    std::vector<AppEvent::Type> want = {AppEvent::Type::Pause, AppEvent::Type::Resume,
                                        AppEvent::Type::Quit};
    EXPECT_EQ(Events(), want);
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfTheFinger) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    input->BeginFrame();
    // The mouse may be released over another window and that event never arrive, so losing focus
    // has to end the touch itself. Otherwise the finger would stay down.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    input->BeginFrame();
    ExpectEdges(*input, {false, false, true}, 2);
    // Losing focus is reported as such and is not taken for a pause.
    std::vector<AppEvent::Type> want = {AppEvent::Type::FocusLost};
    EXPECT_EQ(Events(), want);
}

TEST_F(SdlInputTest, TypingGoesToTheTextFieldNotToGameKeys) {
    input->SetTextInputActive(true);
    Key(SDL_KEYDOWN, SDLK_SPACE);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // An SDL text event holds UTF-8 in a fixed array. The copy is bounded by its size and ends
    // with a zero byte.
    SDL_strlcpy(text.text.text, "é ", sizeof(text.text.text));
    input->HandleEvent(text);
    Key(SDL_KEYDOWN, SDLK_BACKSPACE);
    Key(SDL_KEYDOWN, SDLK_RETURN);
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    input->BeginFrame();
    // While a field is active the space key does not reach the game, but Escape still does, so a
    // back key can close the field.
    EXPECT_FALSE(input->GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input->GetKeyDown(KeyCode::Back));
    std::vector<TextEdit> edits = input->TextEdits();
    // The key-down of the space adds no edit; the space itself comes with the text event. The
    // edits keep the order in which they arrived.
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[0].type, TextEdit::Type::Insert);
    EXPECT_EQ(edits[0].text, "é ");
    EXPECT_EQ(edits[1].type, TextEdit::Type::Backspace);
    EXPECT_EQ(edits[2].type, TextEdit::Type::Submit);

    // A key held while typing still comes up afterwards.
    input->SetTextInputActive(false);
    // Typing is off again before the key comes up. The release must still be seen, or Back would
    // stay held.
    Key(SDL_KEYUP, SDLK_ESCAPE);
    input->BeginFrame();
    EXPECT_TRUE(input->GetKeyUp(KeyCode::Back));
    // Edits last for one frame; those of the frame before are gone.
    EXPECT_TRUE(input->TextEdits().empty());
}

// ---------------------------------------------------------------------------
// Alerts and links
// ---------------------------------------------------------------------------

TEST(ScriptedAlert, StaysOpenUntilAnsweredAndQueuesLaterAlerts) {
    // Handlers receive the index of the chosen button, and the text they store shows both which
    // alert was answered and in what order.
    ScriptedAlert alert;
    std::vector<std::string> answers;
    alert.Show({"Exit Game", "Are you sure you want to exit?", {"Yes", "No"}},
               [&](int i) { answers.push_back("exit:" + std::to_string(i)); });
    alert.Show({"Second", "", {"A", "B"}},
               [&](int i) { answers.push_back("second:" + std::to_string(i)); });

    ASSERT_TRUE(alert.IsOpen());
    EXPECT_EQ(alert.Current()->title, "Exit Game");
    EXPECT_EQ(alert.Current()->buttons[1], "No");
    // Two buttons have indices 0 and 1, so 2 is refused: no handler runs and the alert stays open.
    EXPECT_FALSE(alert.Answer(2));
    // The count takes in the alert that is waiting as well as the one on show.
    EXPECT_EQ(alert.openCount(), 2);

    EXPECT_TRUE(alert.Answer(1));
    EXPECT_EQ(alert.Current()->title, "Second");
    EXPECT_TRUE(alert.Answer(0));
    EXPECT_FALSE(alert.IsOpen());
    EXPECT_EQ(alert.Current(), nullptr);
    // With nothing open an answer is refused, and the list below confirms that no handler ran a
    // second time.
    EXPECT_FALSE(alert.Answer(0));
    EXPECT_EQ(answers, (std::vector<std::string>{"exit:1", "second:0"}));
}

TEST(ScriptedAlert, AnswerMayOpenTheNextAlert) {
    ScriptedAlert alert;
    int chained = 0;
    alert.Show({"First", "", {"Yes", "No"}}, [&](int) {
        // This runs while Answer is still busy with the first alert. The new one must survive the
        // closing of the old one and be on show once Answer returns.
        alert.Show({"Follow-up", "", {"Ok", "Cancel"}}, [&](int) { ++chained; });
    });
    EXPECT_TRUE(alert.Answer(0));
    ASSERT_TRUE(alert.IsOpen());
    EXPECT_EQ(alert.Current()->title, "Follow-up");
    EXPECT_TRUE(alert.Answer(0));
    // The second answer goes to the new handler; had the first run again, another alert would be
    // open and the count still 0.
    EXPECT_EQ(chained, 1);
}

TEST(RecordingUrlOpener, RecordsWellFormedLinksAndRefusesOthers) {
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.Open("market://details?id=com.example.game"));
    // Spaces written as %20 are accepted, while the raw space and the line break below are
    // refused.
    EXPECT_TRUE(opener.Open("mailto:help@example.com?subject=Lapyard%20%5B1.0%5D%20Support"));
    EXPECT_FALSE(opener.Open(""));
    EXPECT_FALSE(opener.Open("https://example.com/a b"));
    EXPECT_FALSE(opener.Open("https://example.com/\n--evil"));
    // Refused links leave no trace, and accepted ones are kept unchanged and in order. The extra
    // parentheses stop the macro from splitting the list at its comma.
    EXPECT_EQ(opener.urls(), (std::vector<std::string>{
                                 "market://details?id=com.example.game",
                                 "mailto:help@example.com?subject=Lapyard%20%5B1.0%5D%20Support"}));
}
