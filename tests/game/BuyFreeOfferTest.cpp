// The free offer of the main buy button: every two minutes of board time, ten seconds of a
// free car paid by a rewarded advertisement, and what happens when none is ready.
#include "BuyFixture.h"
#include "board/BuyDump.h"

class BuyFreeOfferTest : public BuyTest {
protected:
    // Runs the board until the offer timer is `seconds` short of firing.
    void RunToOffer(double seconds) {
        Run(GameManager::FreeOfferEverySeconds - Board().freeTime - seconds);
    }
    SimulatedAdNetwork& Network() { return *SimulatedAdNetwork::Current(); }
};

TEST_F(BuyFreeOfferTest, EveryTwoMinutesTheButtonOffersAFreeCarOnlyWhenAnAdIsReady) {
    struct Case {
        AdsMode mode;
        bool offered;
    };
    for (Case c : {Case{AdsMode::Ready, true}, Case{AdsMode::None, false}}) {
        SCOPED_TRACE(SimulatedAdNetwork::ModeName(c.mode));
        RestartBuy();
        SimulatedAdNetwork::SetMode(c.mode);
        GameManager& board = Open();
        PastSplash();
        RunToOffer(0.5);
        EXPECT_FALSE(board.IsFreeOfferOn());
        EXPECT_FALSE(board.isFree);

        Run(1.0);
        EXPECT_EQ(board.IsFreeOfferOn(), c.offered);
        EXPECT_EQ(board.isFree, c.offered);
        // With nothing ready the count starts again at once.
        EXPECT_EQ(board.freeTime > 0.0f, !c.offered);
        EXPECT_LT(board.freeTime, 1.0f);
        EXPECT_FALSE(board.GetPriceText().empty());
    }
}

TEST_F(BuyFreeOfferTest, TheOfferLastsTenSecondsAndTheNextComesTwoMinutesLater) {
    GameManager& board = Open();
    PastSplash();
    RunToOffer(-0.1);
    ASSERT_TRUE(board.IsFreeOfferOn());
    nlohmann::json dump = BuyDump::Dump();
    EXPECT_EQ(dump["freeOffer"], true);
    EXPECT_EQ(dump["showCarLevel"], 1);
    EXPECT_EQ(dump["price"], board.GetPriceText());

    Run(GameManager::FreeOfferSeconds - 0.5);
    EXPECT_TRUE(board.IsFreeOfferOn());
    Run(1.0);
    EXPECT_FALSE(board.IsFreeOfferOn());
    EXPECT_FALSE(board.isFree);
    EXPECT_EQ(BuyDump::Dump()["freeOffer"], false);

    // The timer stands still while an offer is on, so the next one is two minutes after
    // this one ended.
    Run(GameManager::FreeOfferEverySeconds - 1.0);
    EXPECT_FALSE(board.IsFreeOfferOn());
    Run(1.0);
    EXPECT_TRUE(board.IsFreeOfferOn());
}

TEST_F(BuyFreeOfferTest, AWatchedAdvertisementDropsTheCarForFreeWithoutRaisingThePrice) {
    GameManager& board = Open();
    PastSplash();
    RunToOffer(-0.1);
    ASSERT_TRUE(board.IsFreeOfferOn());
    const double coins = PlayerData::Coins;
    const double price = board._ShowBuyCarPrices;

    board.MainBuyCar();
    EXPECT_EQ(Boxes(), 0);  // only once the advertisement has been watched
    Run(kAdSeconds + 0.5);

    EXPECT_EQ(Network().lastPlacement(), GameManager::ShowBuyCarPlacement);
    EXPECT_EQ(Network().lastOutcome(), "finished");
    EXPECT_EQ(Boxes(), 1);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, coins);
    EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(1), 0);
    EXPECT_DOUBLE_EQ(board._ShowBuyCarPrices, price);
    EXPECT_FALSE(board.IsFreeOfferOn());
    EXPECT_FALSE(board.isFree);
}

TEST_F(BuyFreeOfferTest, ASkippedAdvertisementGrantsNothingAndTheOfferRunsOut) {
    GameManager& board = Open();
    PastSplash();
    RunToOffer(-0.1);
    ASSERT_TRUE(board.IsFreeOfferOn());
    SimulatedAdNetwork::SetMode(AdsMode::Skip);

    board.MainBuyCar();
    Run(0.5);
    EXPECT_EQ(Network().lastOutcome(), "skipped");
    EXPECT_EQ(Boxes(), 0);
    EXPECT_TRUE(board.IsFreeOfferOn());

    Run(GameManager::FreeOfferSeconds);
    EXPECT_FALSE(board.IsFreeOfferOn());
    EXPECT_EQ(Boxes(), 0);
}

TEST_F(BuyFreeOfferTest, AnOfferWhoseAdvertisementIsGoneSaysSoAndShowsThePriceAgain) {
    GameManager& board = Open();
    PastSplash();
    RunToOffer(-0.1);
    ASSERT_TRUE(board.IsFreeOfferOn());
    SimulatedAdNetwork::SetMode(AdsMode::None);
    const double coins = PlayerData::Coins;

    board.MainBuyCar();

    EXPECT_EQ(Message(), ApplicationLanguage::Text_description_no_more_ads);
    EXPECT_FALSE(Message().empty());
    EXPECT_FALSE(board.IsFreeOfferOn());
    EXPECT_FALSE(board.isFree);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, coins);  // the press did not turn into a purchase
}

TEST_F(BuyFreeOfferTest, ANewBestCarDuringTheOfferKeepsItOnUntilTheFirstTenSecondsEnd) {
    GameManager& board = Open();
    PastSplash();
    RunToOffer(-0.1);
    ASSERT_TRUE(board.IsFreeOfferOn());
    Run(4.0);

    board.SetUnlockHighItem(6);  // level 6 moves the button on to level 2
    EXPECT_EQ(board.GetShowCarLevel(), Car(6).ShowLevel);
    EXPECT_TRUE(board.IsFreeOfferOn());

    Run(GameManager::FreeOfferSeconds - 4.0 + 0.5);
    EXPECT_FALSE(board.IsFreeOfferOn());
}
