// UnavailableGameServices: the game services of a platform that has none (desktop,
// headless). Signing in fails at once and every view is refused as NotAvailable; the
// requests are counted, so a run can tell what the game asked for.
#pragma once

#include "platform/IGameServices.h"

class UnavailableGameServices : public IGameServices {
public:
    bool IsAvailable() const override { return false; }
    bool IsReady() const override { return false; }
    void Initialise(Initialised done) override;
    GameServicesResult ShowLeaderboard() override;
    GameServicesResult ShowAchievements() override;

    int initialisations() const { return _Initialisations; }
    int viewRequests() const { return _ViewRequests; }

private:
    int _Initialisations = 0;
    int _ViewRequests = 0;
};
