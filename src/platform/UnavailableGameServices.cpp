/*
 * Refuses each request at once and counts it; Initialise runs its call-back with false before it
 * returns, so callers must be ready for that.
 */
#include "platform/UnavailableGameServices.h"

#include "base/Log.h"

void UnavailableGameServices::Initialise(Initialised done) {
    ++_Initialisations;
    Log::Info("[Game Services] no game services here");
    if (done) {
        done(false);
    }
}

GameServicesResult UnavailableGameServices::ShowLeaderboard() {
    ++_ViewRequests;
    return GameServicesResult::NotAvailable;
}

GameServicesResult UnavailableGameServices::ShowAchievements() {
    ++_ViewRequests;
    return GameServicesResult::NotAvailable;
}
