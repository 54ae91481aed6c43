// SaveExportRules: what the stored values of a game must hold for the game to run it as
// the player left it. Used before a copy of the save is kept, before a kept copy is
// restored and before an imported save replaces the current one.
//
// Known keys must have their stored type and a value in range: levels within the tables,
// counts not negative, balances numbers, moments readable. The board must be one the game
// could have left: parked and running cars of car levels, no car on a cell the player's
// level has not opened, every running car the twin of the car parked in its cell, and no
// more running cars than the level has track slots. Keys the rules do not know (those of
// later features) are taken as they are.
#pragma once

#include <string>

#include "platform/IBackupStore.h"

class LevelData;
class ItemNodeGroupData;

class SaveExportRules {
public:
    // The board of the game: at most this many columns and rows of cells.
    static constexpr int MaxColumn = 4;
    static constexpr int MaxRow = 5;

    // The tables must outlive the rules.
    SaveExportRules(const LevelData& levels, const ItemNodeGroupData& cars);

    // An empty text when the values make a sound game, else the first fault, naming its key.
    std::string Check(const PreferenceSnapshot& values) const;
    // True when the values hold any progress of a game (a file cut to nothing holds none).
    static bool HoldsGame(const PreferenceSnapshot& values);
    // Whether the cell is open at the player's level, as the board lays its cells out.
    bool IsCellOpen(int level, int column, int row) const;

private:
    std::string CheckTypes(const PreferenceSnapshot& values) const;
    std::string CheckRanges(const PreferenceSnapshot& values) const;
    std::string CheckBoard(const PreferenceSnapshot& values) const;
    bool IsCarLevel(int level) const;

    const LevelData& _Levels;
    const ItemNodeGroupData& _Cars;
};
