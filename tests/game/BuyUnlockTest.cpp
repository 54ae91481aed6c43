// A new highest car level: the button moves on to the new show car and the unlock popup
// shows the car once, remembers it under "AmmountCar" and may lead to the rate panel.
#include <memory>
#include <set>

#include "BuyFixture.h"
#include "board/SuperMergeManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/ApplicationManager.h"
#include "foundation/ItemNodeGroupData.h"
#include "foundation/ItemShopDetail.h"
#include "platform/IRatingService.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRasterizer.h"
#include "services/RateScript.h"

namespace {
// A rating service that allows a prompt or not, as the test says.
class FixedRatingService : public IRatingService {
public:
    // Read at each CanPrompt() call, so a test can change the answer while the service stays
    // installed.
    bool allowed = true;
    bool CanPrompt() const override { return allowed; }
    void RequestPrompt(Rated) override {}
    bool Answer(RatingChoice) override { return false; }
    bool IsPromptShown() const override { return false; }
};

// Installs a rating service for one test; the panel never keeps a dangling one.
struct RatingServiceScope {
    // RateScript keeps a plain pointer to the service, so the service must outlive this scope. The
    // destructor sets the pointer back to null.
    explicit RatingServiceScope(IRatingService& service) { RateScript::SetRatingService(&service); }
    ~RatingServiceScope() { RateScript::SetRatingService(nullptr); }
};
}  // namespace

// These tests reach the popup in two ways: through a real merge on the board, or by calling
// SetUnlockHighItem() directly where the merge itself does not matter.
class BuyUnlockTest : public BuyTest {
protected:
    // A level-10 player (a 4 × 3 board) whose best car so far is `best`.
    GameManager& OpenWithBest(int best, std::initializer_list<std::tuple<int, int, int>> cars) {
        PlayerData::Level = 10;
        // SaveUnlockItemLevel() takes no argument and stores the current value, so the assignment
        // has to come first. Both come before Open(), which must already find the best car.
        PlayerData::LastLevelUnlocked = best;
        PlayerData::SaveUnlockItemLevel();
        for (auto [level, x, y] : cars) {
            StoreCar(level, x, y);
        }
        return Open();
    }
    // The two cells must hold equal cars below the top level, or the drag ends in a swap. The roll
    // is set anew for each merge, so an earlier one cannot run the list dry.
    void Merge(int x, int y, int x2, int y2) {
        random.percents = {50};  // no super-merge offer
        Drag(x, y, x2, y2);
        Settle();
    }
};

TEST_F(BuyUnlockTest, AMergeAboveTheBestCarOpensThePopupWithThatCarOnce) {
    // Four level 5 cars allow two separate merges into level 6: the first is above the best car,
    // the second only equals it.
    GameManager& board = OpenWithBest(5, {{5, 0, 0}, {5, 1, 0}, {5, 2, 0}, {5, 3, 0}});
    // The button sells the car named by ShowLevel in the best car's table entry, not the best car
    // itself.
    ASSERT_EQ(board.GetShowCarLevel(), Car(5).ShowLevel);

    Merge(0, 0, 1, 0);

    ASSERT_TRUE(Unlock().IsOpen());
    EXPECT_TRUE(UnlockView().IsShown());
    // The popup's own record and the player's best level are separate keys in the save, and both
    // must move to 6.
    EXPECT_EQ(store.GetInt(UnlockManager::AmmountCarStr, 0), 6);
    EXPECT_EQ(store.GetInt("PlayerLevelUnlocked", 0), 6);
    EXPECT_EQ(board.GetShowCarLevel(), Car(6).ShowLevel);
    EXPECT_EQ(store.GetInt("ShowCarLv", 0), Car(6).ShowLevel);
    EXPECT_FALSE(board._IsTouchReady);
    EXPECT_TRUE(ApplicationManager::Instance()->IsDialogEnable);

    const ItemShopDetail& detail = GameData::Assets().itemShopDetail;
    EXPECT_EQ(UnlockView()._NameItem.get()->text, Car(6).Name);
    EXPECT_FLOAT_EQ(UnlockView()._ProcessBarSpeed.get()->fillAmount, detail.GetSpeed(6));
    EXPECT_FLOAT_EQ(UnlockView()._ProcessBarEarning.get()->fillAmount, detail.GetEarning(6));
    EXPECT_EQ(UnlockView()._LabelUnlocked.get()->text, ApplicationLanguage::Text_label_unlocked);
    EXPECT_EQ(UnlockView()._IconItem.get()->texture,
              GameData::Assets().itemNodeImageDisplay.GetSpriteWithLevel(6));

    // Click() fails if the control is missing or inactive, so this also shows that the close
    // button can be reached while the popup is open.
    Click("UnlockManager.DisableHud");
    EXPECT_FALSE(Unlock().IsOpen());
    EXPECT_FALSE(UnlockView().IsShown());
    EXPECT_TRUE(board._IsTouchReady);
    EXPECT_FALSE(ApplicationManager::Instance()->IsDialogEnable);

    // A second car of the same level is no news.
    Merge(2, 0, 3, 0);
    EXPECT_EQ(LevelAt(3, 0), 6);
    EXPECT_FALSE(Unlock().IsOpen());
    EXPECT_TRUE(board._IsTouchReady);
}

TEST_F(BuyUnlockTest, AMergeAtOrBelowTheBestCarChangesNothing) {
    GameManager& board = OpenWithBest(8, {{5, 0, 0}, {5, 1, 0}});
    const int shown = board.GetShowCarLevel();
    Merge(0, 0, 1, 0);
    EXPECT_FALSE(Unlock().IsOpen());
    EXPECT_EQ(PlayerData::LastLevelUnlocked, 8);
    EXPECT_EQ(board.GetShowCarLevel(), shown);
    // Zero is the default for a key that is absent, so the popup has remembered nothing: the new
    // level 6 lies below the best car, 8.
    EXPECT_EQ(store.GetInt(UnlockManager::AmmountCarStr, 0), 0);
}

TEST_F(BuyUnlockTest, TheNewShowCarKeepsItsOwnPurchaseCount) {
    GameManager& board = OpenWithBest(5, {});
    const int next = Car(6).ShowLevel;
    // If both levels had the same show car, the price check below would pass without the button
    // having moved on.
    ASSERT_NE(next, board.GetShowCarLevel());
    // Counts are kept per car level. With two purchases stored for the next show car, its price
    // must come out as the base price times its coefficient twice, not as the base price.
    PlayerData::SaveItemProfitCoefficient(next, 2);

    board.SetUnlockHighItem(6);

    double price = 0.0;
    int unit = 0;
    GameManager::GetPriceWithNumberBuy(Car(next), 0.0f, 2, price, unit);
    EXPECT_DOUBLE_EQ(board._ShowBuyCarPrices, price);
    EXPECT_EQ(board._ShowBuyCarPriceUnit, unit);
    EXPECT_EQ(board.GetShowCarPicture(),
              GameData::Assets().itemNodeImageDisplay.GetSpriteWithLevel(next));
}

TEST_F(BuyUnlockTest, ClosingThePopupOffersARatingOnlyAfterLevelSix) {
    struct Case {
        int level;
        bool allowed;
        bool offered;
    };
    FixedRatingService rating;
    // Declared after the service, so it is destroyed first and clears the pointer while the
    // service still exists.
    RatingServiceScope scope(rating);
    for (Case c : {Case{6, true, false}, Case{7, true, true}, Case{9, false, false}}) {
        SCOPED_TRACE(c.level);
        RestartBuy();
        rating.allowed = c.allowed;
        // The best car is set one level below the case's level, so that level is news each time
        // and the popup opens.
        GameManager& board = OpenWithBest(c.level - 1, {});
        // The panel is created by hand and given to the popup before the popup closes, since
        // closing is the moment at which it is asked for.
        auto* rate = session->engine->CreateObject("RateScript").AddComponent<RateScript>();
        Unlock()._RateScript = rate;

        board.SetUnlockHighItem(c.level);
        ASSERT_TRUE(Unlock().IsOpen());
        EXPECT_EQ(UnlockView().IsShare(), c.level > 4);
        // The rate panel must wait: it stays off while the popup is open and may come on only
        // after the click below.
        EXPECT_FALSE(rate->IsEnable);
        Click("UnlockManager.DisableHud");
        EXPECT_EQ(rate->IsEnable, c.offered);
    }
}

TEST_F(BuyUnlockTest, AnotherPanelOpeningOverThePopupKeepsTheBoardClosed) {
    GameManager& board = OpenWithBest(3, {});
    board.SetUnlockHighItem(4);
    ASSERT_TRUE(Unlock().IsOpen());

    // The super-merge offer takes over as the one open panel.
    SuperMergeManager::Instance()->EnableHud();
    // Opening the offer closes the popup, yet touches stay off, because they now belong to the
    // offer.
    EXPECT_FALSE(Unlock().IsOpen());
    EXPECT_FALSE(board._IsTouchReady);
    Unlock().DisableHud();  // the popup's late close must not free the board
    EXPECT_FALSE(board._IsTouchReady);
}

class BuyUnlockLanguageTest : public BuyUnlockTest {
protected:
    // The fonts are loaded once for the whole suite and released after its last test, instead of
    // with each fixture.
    static void SetUpTestSuite() { fonts = std::make_unique<FontLibrary>(); }
    static void TearDownTestSuite() { fonts.reset(); }
    static inline std::unique_ptr<FontLibrary> fonts;
};

TEST_F(BuyUnlockLanguageTest, ThePopupReadsInEveryLanguageWithTheLongestCarName) {
    ASSERT_TRUE(fonts->Ready());
    TextRasterizer rasterizer(*fonts);
    session->events->SetTextMeasurer(EventSystem::MeasureWith(rasterizer));
    const ItemNodeGroupData& cars = GameData::Assets().itemNodeGroupData;
    int longest = 1;
    for (const ItemNodeData& car : cars._ItemNodeDatas) {
        if (car.Name.size() > Car(longest).Name.size()) {
            // The level is kept, not the position in the list, because Car() looks cars up by
            // level. Length here is the size of the string, not its drawn width.
            longest = car.Level;
        }
    }
    GameManager& board = OpenWithBest(1, {});
    std::set<std::string> titles;
    for (const CultureInfo& culture : ApplicationLanguage::GetSupportLanguage()) {
        SCOPED_TRACE(culture.Name);
        ASSERT_TRUE(ApplicationLanguage::ChangeLanguage(culture.Name));
        // Both language calls come before the popup is opened, so its labels are filled from the
        // new texts.
        ApplicationLanguage::LoadLanguage();  // what the scene's language object does
        // The same level is announced in each pass and the popup has to open every time, since
        // Click() at the end of the loop fails on a hidden control.
        board.SetUnlockHighItem(longest);
        Run(0.5);
        int texts = 0;
        for (const WidgetInfo& widget : session->events->Snapshot()) {
            // Searching backwards from position 0 can match only at the very start, so this keeps
            // the widgets whose name begins with the prefix.
            if (widget.name.rfind("Unlock.", 0) != 0 || widget.kind != "text") {
                continue;
            }
            ++texts;
            EXPECT_FALSE(widget.text.empty()) << widget.name;
            EXPECT_EQ(widget.missingGlyphs, 0) << widget.name << " " << widget.text;
            EXPECT_FALSE(widget.overflows) << widget.name << " " << widget.text;
        }
        EXPECT_EQ(texts, 4);  // title, name and the two bar labels
        titles.insert(UnlockView()._LabelUnlocked.get()->text);
        Click("UnlockManager.DisableHud");
    }
    // A set drops duplicates, so the sizes agree only if each language has its own title. A
    // language that fell back to another one's texts would make the set smaller.
    EXPECT_EQ(titles.size(), ApplicationLanguage::GetSupportLanguage().size());
}
