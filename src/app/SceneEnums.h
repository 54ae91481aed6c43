// SceneEnums: the scenes of the build, by id and by name.
#pragma once

#include <cstdint>
#include <string>

class SceneEnums {
public:
    enum class SceneID : std::int32_t {
        SceneEmpty = 0,
        SceneDev = 1,  // the merge board
        SceneInit = 2,
        SceneLoading = 3,
        ChallengeMain = 4,  // racing challenge
        Mode2 = 5,          // swing challenge
        Mode3 = 6,          // zig-zag challenge
    };
    static constexpr int SceneCount = 7;
    static const char* const SceneString[SceneCount];

    // The scene's name; empty for a value outside the table.
    static std::string GetSceneString(SceneID id);
};
