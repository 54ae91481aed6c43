#include "sim/SimBoard.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/IDialog.h"
#include "app/host/GameHost.h"
#include "app/host/GameSystems.h"
#include "app/host/Platform.h"
#include "board/BasePlaneComponent.h"
#include "board/BoardAutomation.h"
#include "board/BoxBehaviour.h"
#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIScrollList.h"
#include "foundation/ApplicationManager.h"
#include "foundation/GameData.h"
#include "foundation/ItemNodeGroupData.h"
#include "foundation/LevelData.h"
#include "foundation/PlayerData.h"
#include "meta/ShopManager.h"
#include "meta/UIGameManager.h"
#include "meta/UIItemView.h"
#include "meta/UIShopManager.h"
#include "platform/headless/ScriptedInput.h"
#include "services/RateScript.h"

namespace {
constexpr double kActionFrame = 1.0 / 60.0;
constexpr int kMenuFrames = 2;  // a panel opens or closes within a frame or two

// The powers of a thousand the balances are written in, worked out once: the watch over a
// quiet time reads the coins every frame. Each is the very number std::pow gives, so a
// price or a balance compares exactly as before.
constexpr int kTabledUnits = 64;

const std::array<double, kTabledUnits>& PowersOfThousand() {
    static const std::array<double, kTabledUnits> powers = [] {
        std::array<double, kTabledUnits> table{};
        for (int unit = 0; unit < kTabledUnits; ++unit) {
            table[static_cast<size_t>(unit)] = std::pow(1000.0, unit);
        }
        return table;
    }();
    return powers;
}

double Flat(double value, int unit) {
    if (unit < 0 || unit >= kTabledUnits) {
        return value * std::pow(1000.0, unit);
    }
    return value * PowersOfThousand()[static_cast<size_t>(unit)];
}

// The number of level-1 cars a car of `level` is made of.
double LevelOneEquivalents(int level) {
    return std::ldexp(1.0, level - 1);
}
}  // namespace

SimBoard::SimBoard(GameHost& host, double waitStep, std::function<void(double)> onFrame)
    : _Host(host), _WaitStep(waitStep), _OnFrame(std::move(onFrame)) {}

GameManager* SimBoard::Board() const {
    return GameManager::Instance();
}

ScriptedInput* SimBoard::Input() const {
    return _Host.platform().scriptedInput();
}

// ---- Eyes ----------------------------------------------------------------------------------

bool SimBoard::IsReady() const {
    GameManager* board = Board();
    return board && board->_IsReady && board->_IsTouchReady && board->_Column > 0 &&
           !HasOpenPanel();
}

bool SimBoard::HasOpenPanel() const {
    ApplicationManager* app = ApplicationManager::Instance();
    RateScript* rating = RateScript::Instance();
    return (app && app->OpenDialog() != nullptr) || (rating && rating->IsShown());
}

std::vector<SimCell> SimBoard::Cells() const {
    std::vector<SimCell> cells;
    GameManager* board = Board();
    if (!board) {
        return cells;
    }
    cells.reserve(static_cast<size_t>(std::max(0, board->_Row * board->_Column)));
    for (int row = 0; row < board->_Row; ++row) {
        for (int column = 0; column < board->_Column; ++column) {
            // A car may stand on a cell beyond the ones in play (the board shrank under
            // it); only the empty cells beyond are not the player's to fill.
            NodeComponent* node = board->GetNodeInGrid(column, row);
            if (!node && !board->IsInPlay(column, row)) {
                continue;
            }
            SimCell cell;
            cell.column = column;
            cell.row = row;
            if (node && node->GetPoolId() == PoolEnums::PoolId::BaseItemBox) {
                cell.kind = SimCell::Kind::Box;
                auto* box = dynamic_cast<BoxBehaviour*>(node);
                cell.ready = box && box->IsReady;
            } else if (node && node->GetPoolId() == PoolEnums::PoolId::BaseItemGrid) {
                cell.kind = SimCell::Kind::Car;
                cell.level = node->GetLevel();
                cell.running = node->IsBusy();
            }
            cells.push_back(cell);
        }
    }
    return cells;
}

int SimBoard::TrackSlots() const {
    return GameData::Assets().levelData.GetMaxItemInPlayWithLevel(PlayerData::Level);
}

int SimBoard::FreeCells() const {
    GameManager* board = Board();
    return board ? static_cast<int>(board->_FreeIndexXColumn.size()) : 0;
}

double SimBoard::Coins() {
    return Flat(PlayerData::Coins, PlayerData::CoinUnit);
}

double SimBoard::Coca() {
    return Flat(PlayerData::Coca, PlayerData::CocaUnit);
}

double SimBoard::ProfitPerSecond() {
    EarningManager* earning = EarningManager::Instance();
    return earning ? Flat(earning->ProfitPerSec(), earning->ProfitUnit()) : 0.0;
}

int SimBoard::BestCarLevel() {
    return PlayerData::LastLevelUnlocked;
}

int SimBoard::PlayerLevel() {
    return PlayerData::Level;
}

int SimBoard::Diamonds() {
    return PlayerData::Diamonds;
}

long long SimBoard::PurchaseCount() {
    long long total = 0;
    const int levels = GameData::Assets().itemNodeGroupData.GetMaxLevel();
    for (int level = 1; level <= levels; ++level) {
        total += PlayerData::GetNumberBuyItemProfitCoefficient(level);
    }
    return total;
}

bool SimBoard::TouchBoxReady() const {
    UIGameManager* hud = UIGameManager::Instance();
    return hud && hud->_IsReady && hud->_CurrentProcessTimeGetReward <= 0.0f;
}

double SimBoard::TouchBoxSecondsLeft() const {
    UIGameManager* hud = UIGameManager::Instance();
    return hud && hud->_IsReady ? std::max(0.0, double(hud->_CurrentProcessTimeGetReward)) : 0.0;
}

double SimBoard::FreeOfferSecondsLeft() const {
    GameManager* board = Board();
    if (!board || board->isFree) {
        return 0.0;  // on: it ends on its own clock, looked at every frame
    }
    return std::max(0.0, GameManager::FreeOfferEverySeconds - double(board->freeTime));
}

bool SimBoard::FreeOfferOn() const {
    GameManager* board = Board();
    return board && board->IsFreeOfferOn();
}

SimOffer SimBoard::CheapestOffer() const {
    // The offers only move with what they are worked out from; a waiting bot asks for them
    // every frame, and working them out grows a price per shop row.
    GameManager* board = Board();
    OfferInputs now;
    now.board = board;
    if (board) {
        now.freeOn = board->IsFreeOfferOn();
        now.showLevel = board->GetShowCarLevel();
        now.showPrice = board->_ShowBuyCarPrices;
        now.showUnit = board->_ShowBuyCarPriceUnit;
        now.discount = board->_DiscountBuy;
    }
    // The best car's row is known by its level within the same loaded table: looking it up
    // walks the table.
    const ItemNodeGroupData& cars = GameData::Assets().itemNodeGroupData;
    now.cars = &cars;
    now.carRows = cars.GetDataWithIndex(0);
    now.carCount = cars.GetSize();
    now.bestLevel = PlayerData::LastLevelUnlocked;
    if (_OfferKnown && now.board == _OfferFrom.board && now.freeOn == _OfferFrom.freeOn &&
        now.showLevel == _OfferFrom.showLevel && now.showPrice == _OfferFrom.showPrice &&
        now.showUnit == _OfferFrom.showUnit && now.cars == _OfferFrom.cars &&
        now.carRows == _OfferFrom.carRows && now.carCount == _OfferFrom.carCount &&
        now.bestLevel == _OfferFrom.bestLevel && now.discount == _OfferFrom.discount &&
        PlayerData::ShopItemProfitPercent == _OfferFrom.bought) {
        return _Offer;
    }
    now.bought = PlayerData::ShopItemProfitPercent;
    _Offer = WorkOutCheapestOffer();
    _OfferFrom = std::move(now);
    _OfferKnown = true;
    return _Offer;
}

double SimBoard::ShopPrice(int level, const ItemNodeData& data, float discount, int bought) const {
    // A row's price only moves with its purchase count and the discount; growing it is a
    // power per row, asked for every waiting frame.
    const auto row = static_cast<size_t>(std::max(0, level));
    if (row >= _ShopPrices.size()) {
        _ShopPrices.resize(row + 1);
    }
    ShopPriceMemo& memo = _ShopPrices[row];
    if (memo.data != &data || memo.bought != bought || memo.discount != discount) {
        double price = 0.0;
        int unit = 0;
        GameManager::GetPriceWithNumberBuy(data, discount, bought, price, unit);
        memo = {&data, bought, discount, Flat(price, unit)};
    }
    return memo.price;
}

SimOffer SimBoard::WorkOutCheapestOffer() const {
    SimOffer best;
    GameManager* board = Board();
    const ItemNodeGroupData& cars = GameData::Assets().itemNodeGroupData;
    if (!board) {
        return best;
    }
    auto consider = [&best](SimOffer offer) {
        if (!(offer.price > 0.0) || !std::isfinite(offer.price)) {
            return;
        }
        const double perCar = offer.price / LevelOneEquivalents(offer.level);
        if (!best.valid || perCar < best.price / LevelOneEquivalents(best.level)) {
            offer.valid = true;
            best = offer;
        }
    };
    // The button: while its free offer is on it sells for an advertisement, not coins.
    if (!board->IsFreeOfferOn()) {
        consider({SimOffer::Source::Button, board->GetShowCarLevel(),
                  Flat(board->_ShowBuyCarPrices, board->_ShowBuyCarPriceUnit), false});
    }
    // The shop: every coin row up to the best car's BuyFromLevel.
    const ItemNodeData* top = cars.GetDataItemWithLevel(PlayerData::LastLevelUnlocked);
    const int buyFrom = top ? top->BuyFromLevel : 0;
    for (int level = 1; level <= buyFrom; ++level) {
        const ItemNodeData* data = cars.GetDataItemWithLevel(level);
        if (!data || data->CurrencyId != CurrencyEnums::CurrencyId::Cash) {
            continue;
        }
        // The button's own level is the same purchase; the button is one press.
        if (level != board->GetShowCarLevel() || board->IsFreeOfferOn()) {
            const double price = ShopPrice(level, *data, board->_DiscountBuy,
                                           PlayerData::GetNumberBuyItemProfitCoefficient(level));
            consider({SimOffer::Source::Shop, level, price, false});
        }
    }
    return best;
}

// ---- Hands ---------------------------------------------------------------------------------

void SimBoard::TapCell(int column, int row) {
    if (GameManager* board = Board(); board && Input()) {
        BoardAutomation::Play(*Input(), BoardAutomation::TapCell(*board, column, row),
                              [this] { ActionFrame(); });
    }
}

void SimBoard::DragCell(int column, int row, int column2, int row2) {
    if (GameManager* board = Board(); board && Input()) {
        BoardAutomation::Play(*Input(),
                              BoardAutomation::DragCell(*board, column, row, column2, row2),
                              [this] { ActionFrame(); });
    }
}

void SimBoard::DragToTrack(int column, int row) {
    if (GameManager* board = Board(); board && Input()) {
        BoardAutomation::Play(*Input(), BoardAutomation::DragCellToTrack(*board, column, row),
                              [this] { ActionFrame(); });
    }
}

void SimBoard::DragToTrash(int column, int row) {
    if (GameManager* board = Board(); board && Input()) {
        BoardAutomation::Play(*Input(), BoardAutomation::DragCellToTrash(*board, column, row),
                              [this] { ActionFrame(); });
    }
}

void SimBoard::Press(const std::string& control) {
    _Host.systems().PressWidget(control);
    ActionFrame();
}

void SimBoard::TakeTouchBox() {
    if (UIGameManager* hud = UIGameManager::Instance()) {
        hud->GetReward();
    }
    ActionFrame();
}

bool SimBoard::Buy(const SimOffer& offer) {
    const long long before = PurchaseCount();
    // The handlers the buttons call: finding a control by name lays the whole interface
    // out again, many times the cost of the press itself.
    if (offer.source == SimOffer::Source::Button) {
        if (GameManager* board = Board()) {
            board->MainBuyCar();
        }
        ActionFrame();
    } else {
        if (UIGameManager* hud = UIGameManager::Instance()) {
            hud->OpenShop();
        }
        for (int i = 0; i < kMenuFrames; ++i) {
            ActionFrame();
        }
        // The player scrolls the list to the row, then presses its buy button.
        GameObject* list = _Host.engine().Find(UIShopManager::ItemListName);
        if (UIScrollList* rows = list ? list->GetComponent<UIScrollList>() : nullptr) {
            rows->ScrollToItem(offer.level - 1);
            ActionFrame();
        }
        GameObject* button =
            _Host.engine().Find(UIItemView::ButtonPrefix + std::to_string(offer.level));
        if (UIItemView* row = button ? button->GetComponentInParent<UIItemView>() : nullptr) {
            row->TouchDown();
        }
        ActionFrame();
        if (ShopManager* shop = ShopManager::Instance()) {
            shop->DisableShop();
        }
        for (int i = 0; i < kMenuFrames; ++i) {
            ActionFrame();
        }
        CloseOpenPanel();
    }
    const bool bought = PurchaseCount() > before;
    if (bought) {
        _Purchases.push_back({_PlaySeconds, offer.level, offer.source == SimOffer::Source::Shop});
    }
    return bought;
}

void SimBoard::CloseOpenPanel() {
    // The rating prompt is not one of the panels: the player answers it "later".
    if (RateScript* rating = RateScript::Instance(); rating && rating->IsShown()) {
        Press("RateScript.DisableHub");
    }
    ApplicationManager* app = ApplicationManager::Instance();
    if (IDialog* open = app ? app->OpenDialog() : nullptr) {
        open->DisableHud();
        ActionFrame();
    }
}

// ---- Time ----------------------------------------------------------------------------------

void SimBoard::ActionFrame() {
    RunFrame(kActionFrame);
}

void SimBoard::WaitFrame() {
    RunFrame(_WaitStep);
}

void SimBoard::RunFrame(double seconds) {
    _Host.SetFrameSeconds(seconds);
    _Host.RunFrame();
    _PlaySeconds += seconds;
    if (_OnFrame) {
        _OnFrame(seconds);
    }
}

void SimBoard::Absence(double seconds) {
    Engine& engine = _Host.engine();
    engine.SendApplicationPause(true);
    engine.SendApplicationFocus(false);
    _Host.platform().clock().Advance(seconds);
    _PlaySeconds += seconds;
    if (_OnFrame) {
        _OnFrame(seconds);
    }
    engine.SendApplicationPause(false);
    engine.SendApplicationFocus(true);
    ActionFrame();
}
