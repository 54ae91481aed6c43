/*
 * Saves the coins on pause and on focus loss, so when both events arrive it saves twice; gaining
 * focus alone does nothing.
 */
#include "board/BoardAppEvents.h"

#include "engine/Engine.h"
#include "foundation/PlayerData.h"
#include "services/AdManagerExtension.h"

void BoardAppEvents::OnApplicationPause(bool paused) {
    if (paused) {
        engine().Guarded([] { PlayerData::SaveCoinsExact(); });
        return;
    }
    AdManagerExtension::ExecuteBanner(*this);
}

void BoardAppEvents::OnApplicationFocus(bool focused) {
    if (focused) {
        return;
    }
    engine().Guarded([] { PlayerData::SaveCoinsExact(); });
}
