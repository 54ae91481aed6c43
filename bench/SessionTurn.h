// SessionTurn: one game session alive at a time across the frame benchmarks.
//
// The game keeps one session's singletons (the current engine, the board's and the
// challenges' managers), so two benchmark games alive together reach into each other's
// objects: a board started after the race never finds its shop, and the sessions left to
// the end of the program are torn down in an order that frees the same objects twice. A
// game fixture takes the turn before it starts its platform; the game holding the turn is
// shut down first. A fixture gives the turn back when it goes away by itself, and the
// benchmarks' main shuts down the last one before the program ends.
#pragma once

#include <functional>
#include <utility>

namespace bench {

class SessionTurn {
public:
    using Shutdown = std::function<void()>;

    static void Take(const void* owner, Shutdown shutdown) {
        Holder& now = Current();
        if (now.owner && now.owner != owner && now.shutdown) {
            Shutdown previous = std::move(now.shutdown);
            now = {};
            previous();
        }
        now.owner = owner;
        now.shutdown = std::move(shutdown);
    }
    // Shuts down the game holding the turn, if any: the end of the benchmarks.
    static void EndCurrent() {
        Holder& now = Current();
        Shutdown last = std::move(now.shutdown);
        now = {};
        if (last) {
            last();
        }
    }
    static void Release(const void* owner) {
        Holder& now = Current();
        if (now.owner == owner) {
            now = {};
        }
    }

private:
    struct Holder {
        const void* owner = nullptr;
        Shutdown shutdown;
    };
    static Holder& Current() {
        static Holder holder;
        return holder;
    }
};

}  // namespace bench
