// The analytics facade: unique events once per install (also across a restart of the
// session), the install time kept from the first start, milestones forwarded to the
// attribution SDK, nothing recorded without a facade, and the native tracker's calls.
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "AdsFixture.h"
#include "services/TavroTrackAndroid.h"

namespace {

// Sends events through the static VivoruDirer calls and checks where each one lands: the tracker,
// the general SDK, the attribution SDK and the stored preferences. The fixture owns the clock, the
// preferences and the tracker, which survive Restart, while the facade does not and has to be
// added again. Later tests leave the facade aside and drive TavroTrackAndroid with a fake Java
// object that writes its calls down as text. Some counts belong to static members, so they are
// read as differences or under names used for one test.
class AnalyticsTest : public AdsTest {
protected:
    void SetUp() override {
        director = &session->AddAnalytics();
        Frame();
    }
    // Valid only until Restart, which takes the facade down with its session. After that use
    // VivoruDirer::Instance().
    VivoruDirer* director = nullptr;
};

TEST_F(AnalyticsTest, AUniqueEventReachesTheTrackerOncePerInstallAcrossARestart) {
    // Level_7 is sent twice here and once after the restart: the general SDK counts 3 and the
    // tracker 1. The stored mark tavroLevel_7 is what carries the refusal across the restart.
    VivoruDirer::RecordEvent("Level_7", 1, true);
    VivoruDirer::RecordEvent("Level_7", 1, true);

    Restart();
    session->AddAnalytics();
    Frame();
    VivoruDirer::RecordEvent("Level_7", 1, true);
    VivoruDirer::RecordEvent("PlayerLv3", true);
    VivoruDirer::RecordEvent("PlayerLv3", true);

    EXPECT_EQ(Recorded("Level_7"), 1);
    EXPECT_EQ(Recorded("PlayerLv3"), 1);
    EXPECT_EQ(prefs.GetInt("tavroLevel_7"), 1);
    // The name still goes to the general SDK every time.
    EXPECT_EQ(VivoruDirer::generalAnalytics().TimesNamed("Level_7"), 3);
    EXPECT_EQ(VivoruDirer::generalAnalytics().TimesNamed("PlayerLv3"), 2);
}

// times counts the calls and count adds up their amounts. Challenge is sent once with the default
// of 1 and once with 3, giving 2 times and a count of 4. Events that are not unique leave no mark
// in the preferences.
TEST_F(AnalyticsTest, EventsThatAreNotUniqueAreAllRecordedWithTheirCounts) {
    VivoruDirer::RecordEvent("Challenge", false);
    VivoruDirer::RecordEvent("Challenge", 3, false);
    VivoruDirer::RecordEvent("RewardMode1", {{"mode", "swing"}}, 2, false);

    EXPECT_EQ(tracker->events().at("Challenge").times, 2);
    EXPECT_EQ(tracker->events().at("Challenge").count, 4);
    EXPECT_EQ(tracker->events().at("RewardMode1").count, 2);
    EXPECT_NE(log.Find(LogLevel::Info, {"RecordEvent[ key:Challenge count:3]"}), "");
    EXPECT_NE(log.Find(LogLevel::Info, {"RecordEvent From Editor"}), "");
    EXPECT_FALSE(prefs.HasKey("tavroChallenge"));
}

TEST_F(AnalyticsTest, ARestartKeepsTheFirstInstallTime) {
    const std::string first = prefs.GetString(VivoruDirer::InstallTimeKey);
    ASSERT_EQ(first, "03/07/2024 18:05:09");
    // Three days pass before the restart, so a facade that wrote the time again would store a
    // visibly different date.
    clock.Advance(3 * 86400.0);

    Restart();
    session->AddAnalytics();
    Frame();

    EXPECT_EQ(prefs.GetString(VivoruDirer::InstallTimeKey), first);
    EXPECT_EQ(VivoruDirer::InstallTime().ToText(), first);
}

// A stored text that cannot be parsed is replaced by the current time with a warning. Time since
// install then counts from this start, which also delays the level tokens that depend on it.
TEST_F(AnalyticsTest, AnUnreadableInstallTimeStartsAgainFromNow) {
    prefs.SetString(VivoruDirer::InstallTimeKey, "not a date");
    Restart();
    session->AddAnalytics();
    Frame();

    EXPECT_EQ(prefs.GetString(VivoruDirer::InstallTimeKey), clock.UtcNow().ToText());
    EXPECT_NE(log.Find(LogLevel::Warning, {"install time"}), "");
}

struct ForwardCase {
    const char* key;
    bool forwarded;
};

class AttributionTest : public AnalyticsTest, public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(AttributionTest, OnlyMilestonesPastLevelFourteenGoToAttribution) {
    const ForwardCase& c = GetParam();

    VivoruDirer::RecordEvent(c.key, 1, false);

    EXPECT_EQ(Recorded(c.key), 1);  // the server always gets it
    const std::vector<std::string>& tracked = VivoruDirer::attribution().tracked();
    // The count must be exactly 1 for a forwarded key, so sending the same milestone twice would
    // fail as well.
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), c.key), c.forwarded ? 1 : 0);
}

// The pairs at 14 and 15 fix the limit for both prefixes. Level_3 guards against comparing the
// number as text, where 3 sorts after 14. PlayerLv and Level_x9 have no usable number after the
// prefix and must be refused without an error. lapyardMilest25 is forwarded although it has
// neither prefix.
INSTANTIATE_TEST_SUITE_P(
    Keys, AttributionTest,
    ::testing::Values(ForwardCase{"PlayerLv14", false}, ForwardCase{"PlayerLv15", true},
                      ForwardCase{"Level_14", false}, ForwardCase{"Level_15", true},
                      ForwardCase{"Level_3", false}, ForwardCase{"PlayerLv", false},
                      ForwardCase{"Level_x9", false}, ForwardCase{"lapyardMilest25", true},
                      ForwardCase{"RewardMode1", false}, ForwardCase{"total_reward", false}),
    [](const auto& info) {
        std::string name = info.param.key;
        // Googletest advises against underscores in test names. The names stay distinct without
        // them, as parameter names must be.
        std::erase(name, '_');
        return name;
    });

// The general SDK is reached without a facade, but the tracker is not. The unique event must not
// be marked as sent either: a mark left here would block it for good once a facade exists.
TEST_F(AnalyticsTest, WithoutAFacadeNothingIsRecordedButTheNameToTheGeneralSdk) {
    Restart();  // no facade in this session

    VivoruDirer::RecordEvent("Challenge", false);
    VivoruDirer::RecordEvent("Level_20", 1, true);
    VivoruDirer::StartEvent("Challenge");

    EXPECT_EQ(Recorded("Challenge"), 0);
    EXPECT_EQ(Recorded("Level_20"), 0);
    EXPECT_FALSE(prefs.HasKey("tavroLevel_20"));
    EXPECT_EQ(VivoruDirer::generalAnalytics().TimesNamed("Challenge"), 1);
    EXPECT_NE(log.Find(LogLevel::Error, {"not inited!"}), "");
}

TEST_F(AnalyticsTest, ASecondFacadeRemovesItselfAndLeavesTheFirstInCharge) {
    GameObject& copy = engine().CreateObject("VivoruDirer");
    copy.AddComponent<VivoruDirer>();
    // The copy removes itself by the end of this frame. The single count for BackMode2 then shows
    // that the event went through one facade only.
    Frame();

    EXPECT_EQ(VivoruDirer::Instance(), director);
    VivoruDirer::RecordEvent("BackMode2", false);
    EXPECT_EQ(Recorded("BackMode2"), 1);
}

// The mark cannot be stored, but the event is sent all the same. A failing store may therefore
// cost a repeated event later, never a lost one.
TEST_F(AnalyticsTest, ARefusedSaveStillRecordsTheUniqueEvent) {
    prefs.SetFailWrites(true);

    VivoruDirer::RecordEvent("Level_30", 1, true);

    prefs.SetFailWrites(false);
    EXPECT_EQ(Recorded("Level_30"), 1);
    EXPECT_NE(log.Find(LogLevel::Error, {"Could not store preference value"}), "");
}

struct LevelCase {
    int level;
    double secondsPlayed;
    bool recorded;
};

class PlayerLevelTokenTest : public AnalyticsTest,
                             public ::testing::WithParamInterface<LevelCase> {};

// The fixture starts with fresh preferences, so advancing the clock is the same as letting that
// much time pass since install. A level without an entry in eventStr has no event name to look up
// and counts as zero.
TEST_P(PlayerLevelTokenTest, TheLevelTokenNeedsTheTimeSinceInstall) {
    const LevelCase& c = GetParam();
    clock.Advance(c.secondsPlayed);

    VivoruDirer::RecordEventCheckPlayerLv(c.level);

    auto token = VivoruDirer::eventStr.find(c.level);
    const int times = token == VivoruDirer::eventStr.end() ? 0 : Recorded(token->second);
    EXPECT_EQ(times, c.recorded ? 1 : 0);
}

// Four hours are 14400 s: at 14398 s level 20 is still too early and at 14401 s it is recorded.
// For level 30 the change comes at twelve hours, 43200 s. Levels 19 and 31 record nothing even
// after 1e6 s, more than eleven days, so waiting alone is not enough.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerLevelTokenTest,
                         ::testing::Values(LevelCase{20, 14398.0, false},
                                           LevelCase{20, 14401.0, true},
                                           LevelCase{30, 43199.0, false},
                                           LevelCase{30, 43201.0, true}, LevelCase{19, 1e6, false},
                                           LevelCase{31, 1e6, false}));

// The entries keep the caller's order and are not sorted by key, so the same pairs in another
// order give another text. Each entry ends with a semicolon, the last one included.
TEST(SegmentationTextTest, EntriesComeAsKeyEqualsValueInTheirOrder) {
    EXPECT_EQ(TavroTrackAndroid::SegmentationText({{"a", "1"}, {"b", "2"}}), "a=1;b=2;");
    EXPECT_EQ(TavroTrackAndroid::SegmentationText({{"b", "2"}, {"a", "1"}}), "b=2;a=1;");
    EXPECT_EQ(TavroTrackAndroid::SegmentationText({}), "");
}

// A Java tracker that writes down every call and can refuse one method.
class FakeJavaTracker : public IJavaObject {
public:
    explicit FakeJavaTracker(std::vector<std::string>& calls, std::string refuse = "")
        : _Calls(calls), _Refuse(std::move(refuse)) {}
    // Writes the method and its arguments as one line separated by spaces. std::to_string gives a
    // floating-point value six decimals, which is why 2.5 appears as 2.500000 in the expected
    // list.
    bool Call(const std::string& method, const std::vector<Argument>& arguments) override {
        std::string line = method;
        for (const Argument& a : arguments) {
            line.append(" ").append(std::visit(
                [](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::string>) {
                        return v;
                    } else if constexpr (std::is_same_v<T, bool>) {
                        return std::string(v ? "true" : "false");
                    } else {
                        return std::to_string(v);
                    }
                },
                a));
        }
        // The call is noted before the refusal is returned, so a refused method still appears in
        // the list.
        _Calls.push_back(line);
        return method != _Refuse;
    }
    bool CallBool(const std::string& method, bool& result) override {
        _Calls.push_back(method);
        result = true;
        return true;
    }

private:
    // A reference to the test's own list, because the tracker owns this object and may destroy it
    // while the test still has to read the calls.
    std::vector<std::string>& _Calls;
    std::string _Refuse;
};

TEST(TavroTrackAndroidTest, StartsTheJavaTrackerInOrderAndSendsEachForm) {
    LogCapture log;
    std::vector<std::string> calls;
    std::string madeClass;
    // The tracker asks this function for its Java object by class name, so the test can check the
    // name and hand over the fake.
    TavroTrackAndroid tracker([&](const std::string& javaClass) {
        madeClass = javaClass;
        return std::make_unique<FakeJavaTracker>(calls);
    });
    TraceParam param;
    param._appkey = "key";
    param._secretSalt = "salt";
    param._port = "https://track.example";

    tracker.Init(param);
    // OnStart and OnStop are members that hold functions and may be empty, so they are called only
    // after Init has succeeded.
    tracker.OnStart();
    tracker.RecordEvent("Challenge");
    tracker.RecordEvent("Level_15", 1);
    tracker.RecordEvent("RewardMode1", {{"a", "1"}, {"b", "2"}}, 2);
    tracker.EndEvent("Race", {{"lap", "3"}}, 1, 2.5);
    tracker.OnStop();

    EXPECT_EQ(madeClass, "com.tavro.track.TavroTrack");
    // The whole list is compared, so order counts: the server address and the salt must be set
    // before init, and start comes after it. An event sent without a count arrives with 1.
    const std::vector<std::string> expected = {
        "enableCrashReporting",
        "setLoggingEnabled false",
        "setServerURL https://track.example",
        "enableParameterTamperingProtection salt",
        "init key",
        "setHttpPostForced true",
        "checkLocation",
        "start",
        "recordEvent Challenge 1",
        "recordEvent Level_15 1",
        "recordEvent RewardMode1 a=1;b=2; 2",
        "endEvent Race lap=3; 1 2.500000",
        "stop",
    };
    EXPECT_EQ(calls, expected);
}

TEST(TavroTrackAndroidTest, AFailedStartLeavesATrackerThatDoesNothing) {
    LogCapture log;
    std::vector<std::string> calls;
    TavroTrackAndroid tracker(
        [&](const std::string&) { return std::make_unique<FakeJavaTracker>(calls, "init"); });

    tracker.Init(TraceParam{});
    // Noted after the failure, as the steps up to init have already been written down. The two
    // events that follow must add nothing, since the tracker has let go of its Java object.
    const size_t callsAtFailure = calls.size();
    tracker.RecordEvent("Challenge", 1);
    tracker.StartEvent("Challenge");

    EXPECT_FALSE(tracker.HasJavaObject());
    EXPECT_FALSE(tracker.IsInitialized());
    EXPECT_EQ(calls.size(), callsAtFailure);
    EXPECT_NE(log.Find(LogLevel::Error, {"init"}), "");
}

// With no function to make a Java object, Init and the events must return quietly. OnStart stays
// empty, so a caller has to test it before calling it.
TEST(TavroTrackAndroidTest, WithoutABridgeEveryCallIsDropped) {
    LogCapture log;
    TavroTrackAndroid tracker(nullptr);

    tracker.Init(TraceParam{});
    tracker.RecordEvent("Challenge", 1);

    EXPECT_FALSE(tracker.HasJavaObject());
    EXPECT_FALSE(tracker.OnStart);
    EXPECT_NE(log.Find(LogLevel::Info, {"_tracker false"}), "");
}

TEST_F(AnalyticsTest, TheFacadeStartsAndStopsTheTrackerWithTheApp) {
    int starts = 0;
    int stops = 0;
    int destroys = 0;
    // The hooks are replaced after the fixture's first frame, so the start made there is not
    // counted. The pause, the resume and the restart together must give one stop, one start and
    // one destroy.
    tracker->OnStart = [&] { ++starts; };
    tracker->OnStop = [&] { ++stops; };
    tracker->OnDestroy = [&] { ++destroys; };
    // The attribution object is static and may carry connections from earlier, so only the
    // difference is checked.
    const int connections = VivoruDirer::attribution().connections();

    engine().SendApplicationPause(true);
    engine().SendApplicationPause(false);
    Restart();

    EXPECT_EQ(stops, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(VivoruDirer::attribution().connections(), connections + 1);
    EXPECT_EQ(VivoruDirer::Instance(), nullptr);
}

}  // namespace
