/*
 * Gives the key string of a tutorial step, with a bounds check first.
 */
#include "meta/TutorialEnums.h"

std::string TutorialEnums::GetKey(TutorialId id) {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= GetSizeTutorial()) {
        return TutorialString[0];
    }
    return TutorialString[index];
}
