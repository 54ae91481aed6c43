/*
 * Switches board touch and the HUD's header between covered and uncovered, looking up each
 * singleton separately so that a missing one does not hold back the other.
 */
#include "meta/BoardCover.h"

#include "board/GameManager.h"
#include "meta/UIGameManager.h"

void BoardCover::Cover() {
    if (GameManager* board = GameManager::Instance()) {
        board->DisableTouch();
    }
    if (UIGameManager* hud = UIGameManager::Instance()) {
        hud->EnableHubCoins();
    }
}

void BoardCover::Uncover() {
    if (GameManager* board = GameManager::Instance()) {
        board->EnableTouch();
    }
    if (UIGameManager* hud = UIGameManager::Instance()) {
        hud->EnableHubLevel();
    }
}
