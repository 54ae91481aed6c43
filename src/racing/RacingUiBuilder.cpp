#include "racing/RacingUiBuilder.h"

void RacingUiBuilder::Build(Engine&, GameManagerRacing&) {}
