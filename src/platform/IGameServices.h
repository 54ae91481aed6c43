// IGameServices: the phone's game services — its leaderboard and achievements views.
// The service must be signed in (Initialise) before a view opens. Where there are no game
// services (desktop, headless) Initialise reports failure at once, IsReady stays false and
// every view answers NotAvailable.
#pragma once

#include <functional>

enum class GameServicesResult { Shown, NotReady, NotAvailable };

class IGameServices {
public:
    // Whether the service signed in; false on failure or where there is none.
    using Initialised = std::function<void(bool ready)>;

    virtual ~IGameServices() = default;

    virtual bool IsAvailable() const = 0;
    virtual bool IsReady() const = 0;
    // Signs in; `done` runs exactly once.
    virtual void Initialise(Initialised done) = 0;
    virtual GameServicesResult ShowLeaderboard() = 0;
    virtual GameServicesResult ShowAchievements() = 0;
};
