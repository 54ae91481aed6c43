// EquipmentDump: the dump's view of the equipment — every ability with its owned level and
// its value (GetPercents), each timed multiplier (running, seconds left, the multiplier it
// adds), and the HUD icons with their texts. Also the grants a script may hand out.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

class EquipmentDump {
public:
    // Null when the scene has no equipment.
    static nlohmann::json Dump();

    // "x5" or "flight".
    static bool IsGrantKind(const std::string& kind);
    // Grants a timed multiplier as its reward would; an error text when it cannot.
    static std::string Grant(const std::string& kind, int seconds);
};
