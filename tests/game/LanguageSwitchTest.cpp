// The interface language: which one a device starts in, switching, the refresh event and
// the dump section.
#include <set>

#include "LanguageFixture.h"
#include "app/LanguageDump.h"
#include "app/LocalizationService.h"

namespace {

// The start-up outcome for one device: `locale` is the raw string the device reports, `code` the
// interface language the game must pick for it.
struct DeviceCase {
    const char* locale;
    const char* code;
};

class DeviceLanguageTest : public InterfaceLanguageTest,
                           public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceLanguageTest, FirstStartSpeaksTheDeviceLanguage) {
    // The save holds no PlayerLanguage here, so the device locale alone decides the language.
    StartGame(GetParam().locale);

    // The same code is checked at three stages, the locale mapping, the player data and the
    // running language object, so a failure shows where the choice went wrong.
    EXPECT_EQ(LanguageEnums::GetLanguageDevice(), GetParam().code);
    EXPECT_EQ(PlayerData::DefaultLanguage, GetParam().code);
    EXPECT_EQ(ApplicationLanguage::CurrentLanguage(), GetParam().code);
    // A separate service loads the same languages.json, so the expected text comes from the data
    // and the test needs no edit when a translation changes.
    LocalizationService reference;
    std::string error;
    ASSERT_TRUE(reference.Load(ApplicationLanguage::DefaultDataDir() + "/languages.json",
                               ApplicationLanguage::KeyNames(), error))
        << error;
    reference.ChangeLanguage(GetParam().code);
    EXPECT_EQ(ApplicationLanguage::Text_label_settings, reference.GetText("Text_label_settings"));
}

// The locales differ in separator, script tag, region and encoding suffix on purpose: zh_TW,
// zh-Hant-HK and zh_CN.UTF-8 must all end at zh-CHS. Portuguese, Arabic and Spanish are not
// interface languages and must end at en.
INSTANTIATE_TEST_SUITE_P(Locales, DeviceLanguageTest,
                         ::testing::Values(DeviceCase{"zh_TW", "zh-CHS"},
                                           DeviceCase{"zh-Hant-HK", "zh-CHS"},
                                           DeviceCase{"zh_CN.UTF-8", "zh-CHS"},
                                           DeviceCase{"pt_BR", "en"}, DeviceCase{"pt_PT", "en"},
                                           DeviceCase{"ar_EG", "en"}, DeviceCase{"es", "en"},
                                           DeviceCase{"en_GB", "en"}, DeviceCase{"ja_JP", "ja"},
                                           DeviceCase{"ru_RU", "ru"}, DeviceCase{"fr_CA", "fr"},
                                           DeviceCase{"de_AT", "de"}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so zh_CN.UTF-8 becomes zh_CN_UTF_8. The results
                             // must also stay distinct within the suite.
                             std::string name = info.param.locale;
                             for (char& c : name) {
                                 // The cast is needed because std::isalnum has undefined behaviour
                                 // for a negative char.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST_F(InterfaceLanguageTest, TraditionalChineseDeviceShowsSimplifiedChineseTexts) {
    StartGame("zh_TW");

    EXPECT_EQ(ApplicationLanguage::Text_label_free, "免费");
    EXPECT_EQ(ApplicationLanguage::Text_label_settings, "设置");
}

TEST_F(InterfaceLanguageTest, StoredLanguageWinsOverTheDevice) {
    // Must be written before StartGame, which loads the save as one of its first steps.
    store.SetString("PlayerLanguage", "de");
    StartGame("ja_JP");

    EXPECT_EQ(ApplicationLanguage::CurrentLanguage(), "de");
    EXPECT_EQ(ApplicationLanguage::Text_label_free, "Gratis");
}

TEST_F(InterfaceLanguageTest, DamagedStoredLanguageShowsEnglishAndKeepsTheSave) {
    store.SetString("PlayerLanguage", "klingon");
    // A French device makes the two possible fallbacks differ: the English result shows that a bad
    // stored code does not fall back to the device language.
    StartGame("fr_FR");

    EXPECT_EQ(ApplicationLanguage::CurrentLanguage(), "en");
    EXPECT_EQ(ApplicationLanguage::Text_label_free, "Free");
    // The fallback affects only what is shown; the unknown code must not be overwritten in the
    // save.
    EXPECT_EQ(StoredString("PlayerLanguage"), "klingon");
    EXPECT_NE(log.Find(LogLevel::Warning, {"klingon", "not supported"}), "");
}

TEST_F(InterfaceLanguageTest, ChangeRewritesEveryTextBeforeTheEventAndStoresTheCode) {
    StartGame("en_US");
    // Stored after StartGame has already loaded the save, so a 7 in the event shows that the level
    // is looked up when the language changes.
    store.SetInt("CarChallengeLevel", 7);
    // Registered only now because the dispatcher exists after StartGame, and so that a refresh
    // sent during start-up is not counted.
    ListenForRefresh();
    const std::string englishRacing = ApplicationLanguage::Text_description_racing;

    ASSERT_TRUE(ApplicationLanguage::ChangeLanguage("fr"));

    EXPECT_EQ(ApplicationLanguage::CurrentLanguage(), "fr");
    EXPECT_EQ(ApplicationLanguage::Text_label_free, "Gratuit");
    EXPECT_NE(ApplicationLanguage::Text_description_racing, englishRacing);
    ASSERT_EQ(refreshParams, std::vector<int>{7});
    // This value was captured inside the event handler. An old "Free" here would mean that
    // listeners redraw their labels from texts not yet rewritten.
    EXPECT_EQ(freeTextAtRefresh, std::vector<std::string>{"Gratuit"});
    EXPECT_EQ(PlayerData::DefaultLanguage, "fr");
    EXPECT_EQ(StoredString("PlayerLanguage"), "fr");
}

TEST_F(InterfaceLanguageTest, ChangeByIdUsesTheIdsCodeAndTheEventCarriesLevelOneByDefault) {
    StartGame("en_US");
    ListenForRefresh();

    ASSERT_TRUE(ApplicationLanguage::ChangeLanguage(LanguageEnums::LanguageId::Japanese));

    EXPECT_EQ(ApplicationLanguage::Text_label_free, "無料");
    EXPECT_EQ(StoredString("PlayerLanguage"), "ja");
    // No level is stored, and the fixture's listener records -1 when it gets no int, so the 1 must
    // come from the sender.
    EXPECT_EQ(refreshParams, std::vector<int>{1});
}

TEST_F(InterfaceLanguageTest, ChangingToTheSameLanguageStillRefreshes) {
    StartGame("ru_RU");
    ListenForRefresh();

    ASSERT_TRUE(ApplicationLanguage::ChangeLanguage("ru"));

    EXPECT_EQ(refreshParams.size(), 1u);
    EXPECT_EQ(ApplicationLanguage::Text_label_free, "Бесплатно");
}

TEST_F(InterfaceLanguageTest, UnsupportedCodeChangesNothing) {
    StartGame("de_DE");
    ListenForRefresh();

    // Codes must match exactly, unlike device locales: wrong case ("EN"), a bare prefix ("zh") and
    // the empty string are refused just like a language that is not offered.
    for (const char* code : {"pt", "", "EN", "zh-CHT", "zh"}) {
        EXPECT_FALSE(ApplicationLanguage::ChangeLanguage(code)) << code;
    }

    EXPECT_EQ(ApplicationLanguage::CurrentLanguage(), "de");
    // The service keeps a culture of its own, so a refusal has to leave it in step with
    // CurrentLanguage().
    EXPECT_EQ(LocalizationService::Manager().CurrentCulture(), "de");
    EXPECT_EQ(ApplicationLanguage::Text_label_free, "Gratis");
    EXPECT_TRUE(refreshParams.empty());
    EXPECT_EQ(PlayerData::DefaultLanguage, "de");
    // Absent rather than "de": a language taken from the device is not written to the save, and a
    // refused change must not write one either.
    EXPECT_EQ(StoredString("PlayerLanguage"), "<absent>");
    EXPECT_NE(log.Find(LogLevel::Error, {"\"pt\"", "not a supported language"}), "");
}

TEST_F(InterfaceLanguageTest, SupportedCulturesComeInLanguageIdOrder) {
    StartGame("en_US");

    const std::vector<CultureInfo>& cultures = ApplicationLanguage::GetSupportLanguage();
    ASSERT_EQ(ApplicationLanguage::GetSizeLanguage(), LanguageEnums::LanguageCount);
    // An ASSERT, because the loop below indexes `cultures` up to LanguageCount.
    ASSERT_EQ(cultures.size(), static_cast<size_t>(LanguageEnums::LanguageCount));
    std::set<std::string> names;
    // List position, id and code must be interchangeable in both directions, so that an index into
    // the list can be cast to a LanguageId.
    for (int i = 0; i < LanguageEnums::LanguageCount; ++i) {
        const auto id = static_cast<LanguageEnums::LanguageId>(i);
        EXPECT_EQ(cultures[i].Name, LanguageEnums::GetLanguageKey(id));
        EXPECT_EQ(LanguageEnums::GetLanguageId(cultures[i].Name), id);
        names.insert(cultures[i].NativeName);
    }
    // The set drops duplicates, so two languages sharing a native name would make it smaller than
    // the list.
    EXPECT_EQ(names.size(), cultures.size()) << "every language needs a name of its own";
}

TEST_F(InterfaceLanguageTest, ASecondLanguageObjectDoesNotDoubleTheEvent) {
    StartGame("en_US");
    engine->CreateObject("ApplicationLanguage (copy)").AddComponent<ApplicationLanguage>();
    Step();
    // Listening starts after the copy's first frame, so the count covers the change below and
    // nothing sent while the copy was set up.
    ListenForRefresh();

    ApplicationLanguage::ChangeLanguage("de");

    EXPECT_EQ(refreshParams.size(), 1u);
}

TEST_F(InterfaceLanguageTest, TextsOutliveTheSceneAndADestroyedObjectStopsListening) {
    StartGame("en_US");
    ApplicationLanguage::ChangeLanguage("fr");
    engine->Destroy(language->gameObject());
    Step();
    ASSERT_EQ(ApplicationLanguage::Instance(), nullptr);
    ListenForRefresh();

    // Goes straight to the service, bypassing ApplicationLanguage. With no language object left to
    // react, the texts stay French and no event is sent, although the service itself now stands at
    // "de".
    LocalizationService::Manager().ChangeLanguage("de");

    EXPECT_EQ(ApplicationLanguage::Text_label_free, "Gratuit");
    EXPECT_TRUE(refreshParams.empty());

    // The next scene's language object takes the stored language again.
    engine->CreateObject("ApplicationLanguage").AddComponent<ApplicationLanguage>();
    // No frame has run since the object was created, so it takes over the stored "fr" while being
    // added. That also sends the single refresh counted below.
    EXPECT_EQ(ApplicationLanguage::CurrentLanguage(), "fr");
    EXPECT_EQ(refreshParams.size(), 1u);
}

TEST_F(InterfaceLanguageTest, TextLookUpByKeyName) {
    StartGame("ja_JP");

    EXPECT_EQ(ApplicationLanguage::GetText("Text_label_shop"), "ショップ");
    // An unknown key comes back as its own name instead of an empty text.
    EXPECT_EQ(ApplicationLanguage::GetText("Text_label_nothing"), "Text_label_nothing");
}

TEST_F(InterfaceLanguageTest, FormatTextsKeepTheirPlaceholdersInEveryLanguage) {
    StartGame("en_US");
    for (const CultureInfo& culture : ApplicationLanguage::GetSupportLanguage()) {
        ApplicationLanguage::ChangeLanguage(culture.Name);
        // A translation that lost its placeholder would have no place for the value to be filled
        // in.
        EXPECT_NE(ApplicationLanguage::Text_description_earning_each_sec.find("{0}"),
                  std::string::npos)
            << culture.Name;
        EXPECT_NE(ApplicationLanguage::Text_description_mission_own_item.find("{1}"),
                  std::string::npos)
            << culture.Name;
    }
}

TEST_F(InterfaceLanguageTest, DumpHoldsTheCodeAndEveryText) {
    StartGame("en_US");
    ApplicationLanguage::ChangeLanguage("ru");

    const nlohmann::json dump = LanguageDump();

    EXPECT_EQ(dump.at("code"), "ru");
    const nlohmann::json& texts = dump.at("texts");
    // Equal sizes together with the look-up of each key below rule out extra entries in the dump
    // as well as missing ones.
    ASSERT_EQ(texts.size(), ApplicationLanguage::Keys().size());
    for (const ApplicationLanguage::TextKey& entry : ApplicationLanguage::Keys()) {
        EXPECT_EQ(texts.at(entry.key), *entry.field) << entry.key;
    }
    EXPECT_EQ(texts.at("Text_label_language"), "Язык");
}

TEST(LocalizationServiceTest, ListenersThatUnsubscribeDuringANoticeAreNotCalledLater) {
    LocalizationService service;
    int firstCalls = 0;
    int secondCalls = 0;
    // Declared before `first` because the first listener captures it by reference and resets it.
    LocalizationService::Subscription second;
    LocalizationService::Subscription first = service.SubscribeLanguageChanged([&] {
        ++firstCalls;
        second.reset();
    });
    second = service.SubscribeLanguageChanged([&] { ++secondCalls; });

    // In this round the first listener drops the second before its turn, so the second must be
    // skipped at once and not just from the next round on. The "de" round then brings the totals
    // to 2 and 0.
    service.ChangeLanguage("fr");
    service.ChangeLanguage("de");

    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 0);
}

TEST(LocalizationServiceTest, SubscriptionMayOutliveItsService) {
    LocalizationService::Subscription subscription;
    {
        LocalizationService service;
        subscription = service.SubscribeLanguageChanged([] {});
        EXPECT_TRUE(subscription.active());
    }
    // The service ended with the inner scope. The subscription must notice this by itself, and the
    // reset below must work without the service.
    EXPECT_FALSE(subscription.active());
    subscription.reset();
}

}  // namespace
