// SaveExportCommand: `lapyard --export FILE` and `lapyard --import FILE`, run instead of
// the game. Both are refused while another copy of the game holds the save. An import
// reads and checks the whole file first, keeps the current save as a copy, then replaces
// it in one batch; a refused import changes nothing.
#pragma once

struct LaunchOptions;

class SaveExportCommand {
public:
    // True when the options ask for a transfer rather than a game.
    static bool Wanted(const LaunchOptions& options);
    // The process exit code: 0 done, 1 refused or failed (with a message on stderr).
    static int Run(const LaunchOptions& options);
};
