// The services' part of the headless dump.
#pragma once

#include <nlohmann/json.hpp>

// The running engine's advertising: {"mode", "seconds", "overlay" (a full-screen
// advertisement is on screen), "overlayFormat", "secondsLeft", "banner" (a banner is on
// screen), "bannerEdge" ("top"/"bottom", null without a banner), "lastPlacement",
// "lastFormat", "lastOutcome" ("showing", "finished", "skipped", "failed"; null before the
// first show), "shown" (full-screen advertisements opened this session)}.
nlohmann::json AdsDump();
// The analytics events of this run: {name: the sum of the counts recorded}. Empty when the
// tracker is not the logging one.
nlohmann::json EventsDump();
