#include "sim/GreedyStrategy.h"

#include "board/SpeedUpManager.h"
#include "meta/WheelLuckyManager.h"
#include "sim/SimBoard.h"

bool GreedyStrategy::Act(SimBoard& board) {
    if (board.IsReady() && (TakeFreeOffer(board) || TakeSpeedUp(board) || SpinWheel(board))) {
        return true;
    }
    return SteadyStrategy::Act(board);
}

bool GreedyStrategy::TakeFreeOffer(SimBoard& board) {
    if (!board.FreeOfferOn() || board.FreeCells() == 0) {
        return false;
    }
    board.Press("GameManager.MainBuyCar");
    return true;
}

bool GreedyStrategy::TakeSpeedUp(SimBoard& board) {
    SpeedUpManager* speedUp = SpeedUpManager::Instance();
    if (!speedUp || speedUp->_CurrentTime > 0 || board.PlaySeconds() < _NextSpeedUp) {
        return false;
    }
    _NextSpeedUp = board.PlaySeconds() + SpeedUpEverySeconds;
    board.Press("UIGameManager.OpenSpeedUp");
    board.ActionFrame();
    board.Press("UISpeedUpManager.FreeSpeedUp");
    return true;
}

bool GreedyStrategy::SpinWheel(SimBoard& board) {
    WheelLuckyManager* wheel = WheelLuckyManager::Instance();
    if (!wheel || board.PlaySeconds() < _NextWheel) {
        return false;
    }
    _NextWheel = board.PlaySeconds() + WheelEverySeconds;
    board.Press("UIGameManager.OpenWheelLucky");
    board.ActionFrame();
    board.Press("WheelLuckyManager.DoSpinLuckyWheel");
    for (int i = 0; i < WheelSpinFrames && wheel->IsBusy && !wheel->IsReadyToGetReward; ++i) {
        board.ActionFrame();
    }
    if (wheel->IsReadyToGetReward) {
        board.Press("WheelLuckyManager.TapToGetReward");
    }
    return true;
}
