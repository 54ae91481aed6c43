#include "platform/headless/ScriptedRatingService.h"

void ScriptedRatingService::ShowPrompt() {
    // The prompt stays up until the script answers it.
}
