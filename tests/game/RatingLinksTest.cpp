// The app's addresses: escaping, the support mail, link completion once per run, and which
// links open on which platform.
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "services/Utilities.h"

namespace {
// Checks how the app's outside addresses are built and opened. Text is escaped first, then used in
// the support mail and in the store and social links, which AppInfo completes from its ids when it
// starts. Opening goes through one opener shared by the whole program, so the tests swap in
// recorders to see the addresses and put the fixture's own opener back afterwards.
struct EscapeCase {
    std::string text;
    std::string escaped;
};

TEST(EscapeURL, EncodesAsAFormDoesButWritesSpacesAsPercentTwenty) {
    // The input is treated byte by byte: the two bytes of an accented letter become two escapes.
    // Letters, digits and the marks - _ . * pass unchanged.
    const EscapeCase cases[] = {
        {"", ""},
        {"Lapyard", "Lapyard"},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},  // a plus sign of the text stays a plus sign
        {"[1.0.0]", "%5B1.0.0%5D"},
        {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"keep-_.*", "keep-_.*"},
        {"100%", "100%25"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},  // UTF-8 bytes, upper-case hex
        {"line\nbreak", "line%0Abreak"},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(Utilities::EscapeURL(c.text), c.escaped) << c.text;
    }
}

class AppLinksTest : public SettingsTest {};

TEST_F(AppLinksTest, TheSupportMailCarriesTheNameAndVersionAndAnEmptyBody) {
    Utilities::ContactUs();
    ASSERT_EQ(urls.urls().size(), 1u);
    EXPECT_EQ(urls.urls()[0],
              "mailto:support@lapyard.games?subject=Lapyard%20%5B1.0.0%5D%20Support&body=");
}

TEST_F(AppLinksTest, LinksAreCompletedOnceAndALaterCopyChangesNothing) {
    // The reference is taken before the copy exists, so comparing addresses later shows that the
    // first instance stayed in charge.
    AppInfo& info = *AppInfo::Instance();
    EXPECT_TRUE(info.LinksCompleted());
    EXPECT_EQ(info.PLAYSTORE_LINK, "market://details?id=com.lapyard.idlemerge");
    EXPECT_EQ(info.APPSTORE_LINK, "itms-apps://itunes.apple.com/app/id1640028815");
    EXPECT_EQ(info.PLAYSTORE_SHARE_LINK,
              "https://play.google.com/store/apps/details?id=com.lapyard.idlemerge");
    EXPECT_EQ(info.APPSTORE_SHARE_LINK, "https://apps.apple.com/app/id1640028815");
    EXPECT_EQ(info.FACEBOOK_LINK, "https://www.facebook.com/lapyardgame");
    EXPECT_EQ(info.TWITTER_LINK, "https://twitter.com/lapyardgame");

    // A later scene that carries its own copy.
    GameObject& copy = engine->CreateObject("AppInfo (scene)");
    copy.AddComponent<AppInfo>();
    // The surplus component goes away while the engine runs, so the count is taken only after some
    // frames.
    Run(0.1);
    EXPECT_EQ(AppInfo::Instance(), &info);
    EXPECT_EQ(engine->FindObjectsOfType<AppInfo>().size(), 1u);
    EXPECT_EQ(info.PLAYSTORE_LINK, "market://details?id=com.lapyard.idlemerge");
}

TEST(AppInfoLinks, AnIdWithUnsafeCharactersStaysInsideItsLink) {
    MemoryPreferenceStore store;
    // The services are declared before the engine that holds pointers to them, so they are
    // destroyed after it.
    ManualClock clock(DateTime::FromFields(2024, 3, 7, 18, 5, 9));
    SeededRandom random(3);
    Engine engine(Engine::Services{&clock, &random, &store});
    GameObject& object = engine.CreateObject("AppInfo");
    // The object stays inactive while the ids are set; the links are built from them once it is
    // active and a frame has run. Activating it first would risk completing the links from the
    // default ids.
    object.SetActive(false);
    auto* info = object.AddComponent<AppInfo>();
    info->BUNDLE_ID = "com.x&ref=evil";
    info->TWITTER_NAME = "two words";
    object.SetActive(true);
    engine.Frame(1.0f / 60);
    // Unescaped, the ampersand would end the id and start a second query parameter.
    EXPECT_EQ(info->PLAYSTORE_LINK, "market://details?id=com.x%26ref%3Devil");
    EXPECT_EQ(info->TWITTER_LINK, "https://twitter.com/two%20words");
    engine.Shutdown();
}

struct PlatformCase {
    StorePlatform platform;
    std::vector<std::string> opened;
};

TEST_F(AppLinksTest, StorePagesOpenOnPhonesOnlyAndSocialPagesEverywhere) {
    const AppInfo& info = *AppInfo::Instance();
    const PlatformCase cases[] = {
        {StorePlatform::Android, {info.PLAYSTORE_LINK, info.PLAYSTORE_HOMEPAGE}},
        {StorePlatform::iPhone, {info.APPSTORE_LINK, info.APPSTORE_HOMEPAGE}},
        {StorePlatform::Other, {}},
    };
    for (const PlatformCase& c : cases) {
        // A new recorder for each platform keeps one case's addresses out of the next. The
        // expected order is the rating page, then the page with more games.
        RecordingUrlOpener opened;
        AppInfo::SetUrlOpener(&opened);
        Utilities::RateApp(c.platform);
        Utilities::ShowMoreGames(c.platform);
        EXPECT_EQ(opened.urls(), c.opened) << static_cast<int>(c.platform);
    }
    RecordingUrlOpener opened;
    AppInfo::SetUrlOpener(&opened);
    Utilities::OpenFacebookPage();
    Utilities::OpenTwitterPage();
    EXPECT_EQ(opened.urls(), (std::vector<std::string>{info.FACEBOOK_LINK, info.TWITTER_LINK}));
    // The shared opener still points at the local recorder, which dies with this test, so the
    // fixture's opener must go back in.
    AppInfo::SetUrlOpener(&urls);
}

TEST_F(AppLinksTest, WithoutAnOpenerALinkIsLoggedAndNotOpened) {
    // Without an opener the call reports failure to its caller, and the warning names the address
    // that was not opened.
    AppInfo::SetUrlOpener(nullptr);
    EXPECT_FALSE(AppInfo::OpenURL("https://example.org/"));
    EXPECT_NE(log.Find(LogLevel::Warning, {"No link opener", "https://example.org/"}), "");
    AppInfo::SetUrlOpener(&urls);
}
}  // namespace
