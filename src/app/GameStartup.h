// GameStartup: what the game does when a session starts and ends — the designer data,
// the player's stored progress, the scene table and the first scene — and the script
// commands and dump sections the game adds to the host.
#pragma once

#include <string>

class GameHost;
class ScriptRunner;

class GameStartup {
public:
    // Once per process: script commands and dump sections of the game.
    static void Extend(GameHost& host, ScriptRunner* runner);
    // Every session (process start and each `restart`). False with a message naming what
    // could not be loaded; the session then does not start.
    static bool Start(GameHost& host, std::string& error);
    static void Stop(GameHost& host);
    // True once when the game asked to quit (the player said yes to the exit question).
    static bool QuitRequested();
};
