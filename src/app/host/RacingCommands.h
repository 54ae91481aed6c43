// RacingCommands: the race's script command.
//
//   swipe left|right   a finger swipe across a third of the screen, pressed, moved and
//                      let go over three frames
#pragma once

class ScriptRunner;

class RacingCommands {
public:
    static void AddAll(ScriptRunner& runner);
};
