// SimOfferPlayer: the balance bot's hands on the board's offers beyond the cars, each
// through the panel a player opens and the handler its button calls:
//   equipment      the shop's second tab: every level for sale that the balances pay for is
//                  bought; a level priced in coca is bought when its coca costs at most a
//                  quarter of the coins (the coins are first exchanged in the coca panel);
//   free diamonds  the diamond shop's free row, for its advertisement, whenever it is open;
//   bonus car      tapped when it shows, its reward taken with the advertisement.
#pragma once

#include <functional>

class SimBoard;
class UIOtherView;

class SimOfferPlayer {
public:
    // A coca level is bought when its price in coins is at most this share of the coins.
    static constexpr double CocaShareOfCoins = 0.25;

    explicit SimOfferPlayer(SimBoard& board) : _Board(board) {}

    // The levels bought.
    int BuyEquipment();
    // True when the diamonds were granted.
    bool TakeFreeDiamonds();
    // True when the bonus car was shown and its panel opened (the reward may still have
    // been refused: boxes need free cells).
    bool TakeBonusCar();

private:
    bool ExchangeForCoca(double coca);
    void OpenEquipmentTab();
    void ForEachEquipmentRow(const std::function<void(UIOtherView&)>& visit);
    void CloseShop();
    void WaitForAd(const std::function<bool()>& done);

    SimBoard& _Board;
};
