/*
 * Turns a race state into a fixed string literal; a value outside the enum's range falls past the
 * switch and also gives "ready".
 */
#include "racing/GameState.h"

const char* GameStateWord(GameState state) {
    switch (state) {
        case GameState::Prepare:
            return "ready";
        case GameState::Playing:
            return "playing";
        case GameState::Paused:
            return "paused";
        case GameState::PreGameOver:
            return "ending";
        case GameState::GameOver:
            return "failure";
        case GameState::GameSuccess:
            return "success";
    }
    return "ready";
}
