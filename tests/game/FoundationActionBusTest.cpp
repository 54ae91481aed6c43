// The event bus: registration order and multiplicity, removal, posting to an emptied key,
// changes during a post, and the calls without a dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoundationTestSupport.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/ActionManagerExtension.h"

namespace {

// Checks the event bus, both on ActionEventDispatcher itself and through the
// ActionManagerExtension calls that look it up for a component. Recording callbacks append to one
// shared list, so order, number of calls and presence of a parameter are compared in a single
// step. The dispatcher keeps registrations in _PoolEvent under the text of the action id, and the
// tests look in there to see when a key comes and goes. Dispatcher and listener sit on separate
// objects, so one can be destroyed while the other goes on calling.
class ActionBusTest : public FoundationTest {
protected:
    ActionBusTest() {
        dispatcher = engine->CreateObject("dispatcher").AddComponent<ActionEventDispatcher>();
        caller = engine->CreateObject("listener").AddComponent<Listener>();
    }

    // An empty component is enough, since the extension calls only need some component as their
    // caller.
    class Listener : public Component {};

    // Each call makes a new callback that equals only itself and its copies, so a test that wants
    // to remove one must keep the returned object. The lambda holds the fixture pointer and is
    // valid only as long as the fixture lives.
    ActionCallback Recording(const std::string& name) {
        return ActionCallback([this, name](const std::any& param) {
            calls.push_back(name + ":" + (param.has_value() ? "param" : "none"));
        });
    }

    ActionEventDispatcher* dispatcher = nullptr;
    Listener* caller = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ActionBusTest, APostCallsEveryRegistrationInOrderWithItsParameter) {
    // Both the start value and the fallback of ActionParam are true, so a false can only come from
    // the posted parameter.
    bool seen = true;
    const ActionCallback gate([&](const std::any& p) { seen = ActionParam<bool>(p, true); });
    const ActionCallback first = Recording("first");
    ActionManagerExtension::RegisterActionEvent(*caller,
                                                ActionEnums::ActionID::SetStateInteractGame, first);
    ActionManagerExtension::RegisterActionEvent(*caller,
                                                ActionEnums::ActionID::SetStateInteractGame, gate);
    ActionManagerExtension::PostActionEvent(*caller, ActionEnums::ActionID::SetStateInteractGame,
                                            false);
    EXPECT_FALSE(seen);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:param"}));
    // Two registrations share one key, which is spelled with a capital G.
    EXPECT_EQ(dispatcher->_PoolEvent.count("set_state_interact_Game"), 1u);
    EXPECT_NE(
        log.Find(LogLevel::Info,
                 {"[Action Manager] Register the new event with ID: set_state_interact_Game"}),
        "");
    EXPECT_NE(log.Find(LogLevel::Info,
                       {"[Action Manager] Post the event with ID: set_state_interact_Game"}),
              "");
}

TEST_F(ActionBusTest, TheSameCallbackTwiceIsCalledTwiceAndOneRemovalLeavesOne) {
    const ActionCallback refresh = Recording("hud");
    const ActionCallback copy = refresh;  // a copy is the same callback
    dispatcher->RegisterEvent(ActionEnums::ActionID::RefreshUICoins, refresh)
        .RegisterEvent(ActionEnums::ActionID::RefreshUICoins, copy)
        .PostEvent(ActionEnums::ActionID::RefreshUICoins);
    EXPECT_EQ(calls.size(), 2u);

    calls.clear();
    dispatcher->RemoveEvent(ActionEnums::ActionID::RefreshUICoins, refresh)
        .PostEvent(ActionEnums::ActionID::RefreshUICoins);
    EXPECT_EQ(calls, (std::vector<std::string>{"hud:none"}));

    // A separately made callback from the same code is another callback.
    calls.clear();
    dispatcher->RemoveEvent(ActionEnums::ActionID::RefreshUICoins, Recording("hud"))
        .PostEvent(ActionEnums::ActionID::RefreshUICoins);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ActionBusTest, RemovalTakesTheLastEqualEntry) {
    const ActionCallback a = Recording("a");
    const ActionCallback b = Recording("b");
    dispatcher->RegisterEvent(ActionEnums::ActionID::SpeedUp, a)
        .RegisterEvent(ActionEnums::ActionID::SpeedUp, b)
        .RegisterEvent(ActionEnums::ActionID::SpeedUp, a)
        .RemoveEvent(ActionEnums::ActionID::SpeedUp, a)
        .PostEvent(ActionEnums::ActionID::SpeedUp, true);
    // The list was a, b, a. Taking the last a leaves a, b; taking the first would have left b, a.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:param", "b:param"}));
}

TEST_F(ActionBusTest, APostToAnEmptiedKeyRemovesTheKeyAndCallsNothing) {
    const ActionCallback hud = Recording("hud");
    dispatcher->RegisterEvent(ActionEnums::ActionID::RefreshUIDiamonds, hud)
        .RemoveEvent(ActionEnums::ActionID::RefreshUIDiamonds, hud);
    // Removing the last callback leaves the key behind with an empty list; the next post drops it.
    ASSERT_EQ(dispatcher->_PoolEvent.count("refresh_ui_diamonds"), 1u);
    EXPECT_NE(log.Find(LogLevel::Info,
                       {"[Action Manager] Remove the event with ID: refresh_ui_diamonds"}),
              "");

    dispatcher->PostEvent(ActionEnums::ActionID::RefreshUIDiamonds);
    EXPECT_EQ(dispatcher->_PoolEvent.count("refresh_ui_diamonds"), 0u);
    // The key is gone by now, so this post covers the case of an unknown key.
    dispatcher->PostEvent(ActionEnums::ActionID::RefreshUIDiamonds);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Find(LogLevel::Info, {"Post the event with ID: refresh_ui_diamonds"}), "");

    // Nothing was ever registered for this id; the removal is logged as information, not as an
    // error.
    dispatcher->RemoveEvent(ActionEnums::ActionID::RefreshUICoca, hud);
    EXPECT_NE(
        log.Find(LogLevel::Info, {"[Action Manager] Not Found the event with ID: refresh_ui_coca"}),
        "");
}

TEST_F(ActionBusTest, ChangesDuringAPostApplyToLaterPostsOnly) {
    const ActionCallback late = Recording("late");
    // The callback has to remove itself, but cannot be named before it exists. It captures this
    // variable by reference, and the copy assigned below counts as the same callback.
    ActionCallback self;
    const ActionCallback first([&](const std::any&) {
        calls.push_back("first");
        dispatcher->RegisterEvent(ActionEnums::ActionID::RefreshLanguage, late);
        dispatcher->RemoveEvent(ActionEnums::ActionID::RefreshLanguage, self);
    });
    self = first;
    const ActionCallback second = Recording("second");
    dispatcher->RegisterEvent(ActionEnums::ActionID::RefreshLanguage, first)
        .RegisterEvent(ActionEnums::ActionID::RefreshLanguage, second)
        .PostEvent(ActionEnums::ActionID::RefreshLanguage, 1);
    // The running post keeps to the list it began with: late is not called yet, and second is not
    // skipped although the entry before it was removed.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second:param"}));

    calls.clear();
    dispatcher->PostEvent(ActionEnums::ActionID::RefreshLanguage, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"second:param", "late:param"}));
}

TEST_F(ActionBusTest, ClearForgetsEveryRegistration) {
    // Clear drops the keys too, unlike RemoveEvent, which leaves an emptied one.
    dispatcher->RegisterEvent(ActionEnums::ActionID::SpeedUp, Recording("x")).Clear();
    dispatcher->PostEvent(ActionEnums::ActionID::SpeedUp, true);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(dispatcher->_PoolEvent.empty());
}

TEST_F(ActionBusTest, ValuesOutsideTheEnumerationAreRefused) {
    const auto outside = static_cast<ActionEnums::ActionID>(16);
    EXPECT_EQ(ActionEnums::GetActionString(outside), "");
    // Neither registering nor posting may create a key for such a value; the error gives its
    // number.
    dispatcher->RegisterEvent(outside, Recording("x")).PostEvent(outside);
    EXPECT_TRUE(dispatcher->_PoolEvent.empty());
    EXPECT_NE(log.Find(LogLevel::Error, {"Unknown action id 16"}), "");
}

TEST_F(ActionBusTest, WithoutADispatcherTheCallsLogAndReturnNull) {
    engine->Destroy(dispatcher->gameObject());
    // The frame lets the engine carry out the destruction before Instance is asked.
    engine->Frame(1.0f / 60);
    EXPECT_EQ(ActionEventDispatcher::Instance(), nullptr);
    // The extension calls hand back the dispatcher, so callers that chain on the result must
    // expect null here.
    EXPECT_EQ(ActionManagerExtension::PostActionEvent(*caller, ActionEnums::ActionID::SpeedUp),
              nullptr);
    EXPECT_EQ(ActionManagerExtension::RegisterActionEvent(*caller, ActionEnums::ActionID::SpeedUp,
                                                          Recording("x")),
              nullptr);
    EXPECT_EQ(log.Find(LogLevel::Error, {"[Action Event] Action Event Dispatcher Is Null!"}),
              "[Action Event] Action Event Dispatcher Is Null!");
}

}  // namespace
