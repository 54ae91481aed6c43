// CarData: how each car model drives in the 3D challenges: its speed (units a second),
// its turn speed (the part of a turn eased in per second) and the scale it is shown at,
// with the sounds it plays on a turn. One row per board car level, level 1 first.
#pragma once

#include <string>
#include <vector>

#include "base/Math.h"

struct CarData {
    int Level = 0;
    float speed = 4.0f;
    float turnSpeed = 8.0f;
    Vec3 scale{1, 1, 1};
    std::vector<std::string> audioClips;  // sound names
};

class CarDataTable {
public:
    static constexpr float MaxSpeed = 100.0f;
    static constexpr float MaxTurnSpeed = 1000.0f;
    static constexpr float MaxScale = 10.0f;

    std::vector<CarData> _CarDatas;

    // The row of `level`; levels past the table drive as the last row, levels below 1 as
    // the first. Null for an empty table.
    const CarData* Get(int level) const;
    int GetSize() const { return static_cast<int>(_CarDatas.size()); }

    // Reads `path`: rows numbered 1, 2, 3 … in order, a speed above 0, a turn speed above
    // 0, a scale of three numbers above 0, and a list of at least one sound name.
    // False, with `error` naming the file, row and field, on the first problem.
    static bool Load(const std::string& path, CarDataTable& out, std::string& error);
};
