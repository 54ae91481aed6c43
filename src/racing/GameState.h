// GameState: the stages of one race in "Main". Paused and PreGameOver are part of the
// stored numbering but nothing enters them.
#pragma once

enum class GameState : int {
    Prepare = 0,
    Playing = 1,
    Paused = 2,
    PreGameOver = 3,
    GameOver = 4,
    GameSuccess = 5,
};

// The lower-case word the dump shows for a state ("ready", "playing", "success", "failure").
const char* GameStateWord(GameState state);
