// SwingData: the designer values of the swing flight, one row in data/SwingData.json.
//
// The defaults are the shipped values, so a scene built before the tables are loaded
// (tests, tools) flies exactly like the game.
#pragma once

#include <array>
#include <string>

struct SwingData {
    static constexpr int LookCount = 6;
    static constexpr int SpeedRows = 11;  // rope lengths 0 … 10 whole units

    float maxSwingDistance = 9.0f;    // an anchor farther away cannot be swung around
    float shipRotationSpeed = 9.0f;   // how fast the heading follows the flight, per second
    float speed = 6.0f;               // forward speed at the start, units a second
    float topSpeed = 12.0f;           // forward speed cap
    float accel = 0.25f;              // speed added per tuned frame while flying forward
    int maxQueueSize = 8;             // tuned frames of position history
    int anchorPathCirclesCount = 24;  // dots that mark the swing circle
    float degreesPerSecond = 230.0f;  // swing rate at a speed factor of 1
    float levelHeight = 7200.0f;      // height of the end of the level
    std::array<int, LookCount> lookPrices{0, 20, 40, 60, 90, 120};  // gems; look 0 is free
    std::array<float, SpeedRows> rotationSpeedMulti{3.0f,  3.0f,  2.2f,  1.5f,  1.3f, 1.05f,
                                                    0.95f, 0.85f, 0.75f, 0.65f, 0.55f};

    // Reads `path`: exactly one row, every value in its range, six look prices of which the
    // first is 0 (a player always owns a look) and eleven speed factors above 0. False, with
    // `error` naming the file, row and field, on the first problem; `out` is then untouched.
    static bool Load(const std::string& path, SwingData& out, std::string& error);
};
