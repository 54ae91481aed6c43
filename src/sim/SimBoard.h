// SimBoard: the balance bot's eyes and hands on the merge board. It reads what a player
// sees (the cells, the cars running, the balances, the prices on the button and in the
// shop) and acts only through the player's own gestures and controls: finger drags on the
// cells, presses of named controls, and the panels' own close handlers. Every action runs
// the frames it takes at the normal 1/60 s; waiting runs frames of the longer wait step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameHost;
class GameManager;
class ScriptedInput;
struct ItemNodeData;
class ItemNodeGroupData;

struct SimCell {
    enum class Kind { Empty, Box, Car };
    Kind kind = Kind::Empty;
    int column = 0;
    int row = 0;
    int level = 0;         // the car's level (a box: 0)
    bool running = false;  // the car is out on the track
    bool ready = false;    // a box that has landed and may be opened
};

// An offer of a car for coins: the main buy button or a shop row.
// A car bought for coins, in the order of purchase.
struct SimPurchase {
    double at = 0.0;  // play seconds
    int level = 0;
    bool shop = false;  // bought in the shop, else on the main buy button
};

struct SimOffer {
    enum class Source { Button, Shop };
    Source source = Source::Button;
    int level = 0;
    double price = 0.0;  // value × 1000^unit, as one double for comparison
    bool valid = false;
};

class SimBoard {
public:
    // Frames of normal length taken by a gesture or a press; frames of `waitStep` seconds
    // while the bot waits. `onFrame` is told the length of every frame run.
    SimBoard(GameHost& host, double waitStep, std::function<void(double)> onFrame);

    // ---- Eyes ----
    // The board is up, no animation holds it and no panel is open.
    bool IsReady() const;
    bool HasOpenPanel() const;
    std::vector<SimCell> Cells() const;
    int TrackSlots() const;
    int FreeCells() const;
    static double Coins();
    static double Coca();
    static double ProfitPerSecond();
    static int BestCarLevel();
    static int PlayerLevel();
    static int Diamonds();
    // Purchases of every level so far (the stored counts).
    static long long PurchaseCount();
    bool TouchBoxReady() const;
    double TouchBoxSecondsLeft() const;
    bool FreeOfferOn() const;
    // Until the button's free offer next goes on or off.
    double FreeOfferSecondsLeft() const;
    // The cheapest car per level-1 equivalent among the button's and the shop's coin offers.
    SimOffer CheapestOffer() const;

    // ---- Hands ----
    void TapCell(int column, int row);
    void DragCell(int column, int row, int column2, int row2);
    void DragToTrack(int column, int row);
    void DragToTrash(int column, int row);
    void Press(const std::string& control);
    // The touch box button's handler.
    void TakeTouchBox();
    // Buys through the button or by opening the shop, pressing the row and closing it.
    // True when the purchase count went up.
    bool Buy(const SimOffer& offer);
    // Closes the open panel with its own close handler; the offline profit panel is
    // collected with its collect button (no advertisement).
    void CloseOpenPanel();

    // ---- Time ----
    void ActionFrame();
    void WaitFrame();
    // The app goes to the background for `seconds` (the clock moves on, no frame runs) and
    // comes back.
    void Absence(double seconds);

    // Play time: the frames run and the absences, in seconds since the start.
    double PlaySeconds() const { return _PlaySeconds; }
    const std::vector<SimPurchase>& Purchases() const { return _Purchases; }
    GameHost& host() { return _Host; }

private:
    GameManager* Board() const;
    ScriptedInput* Input() const;
    void RunFrame(double seconds);
    SimOffer WorkOutCheapestOffer() const;
    // A shop row's coin price as one double, remembered per level.
    double ShopPrice(int level, const ItemNodeData& data, float discount, int bought) const;

    GameHost& _Host;
    double _WaitStep;
    std::function<void(double)> _OnFrame;
    double _PlaySeconds = 0.0;
    std::vector<SimPurchase> _Purchases;
    // What the cheapest offer was worked out from: the button, the best car, the discount
    // and the purchase counts.
    struct OfferInputs {
        const GameManager* board = nullptr;
        bool freeOn = false;
        int showLevel = 0;
        double showPrice = 0.0;
        int showUnit = 0;
        const ItemNodeGroupData* cars = nullptr;
        const ItemNodeData* carRows = nullptr;  // moves when the table is loaded again
        int carCount = 0;
        int bestLevel = 0;
        float discount = 0.0f;
        std::vector<std::int32_t> bought;
    };
    mutable OfferInputs _OfferFrom;
    mutable bool _OfferKnown = false;
    mutable SimOffer _Offer;
    struct ShopPriceMemo {
        const ItemNodeData* data = nullptr;
        int bought = 0;
        float discount = 0.0f;
        double price = 0.0;
    };
    mutable std::vector<ShopPriceMemo> _ShopPrices;
};
