// RacingNotification: a list of call-backs raised together, for the race's static
// notifications (GameStateChanged, PlayerDied, PlayerToEnd). A listener keeps the number
// Subscribe gave it and hands it back to Unsubscribe when it goes; a call-back that
// unsubscribes while the notification is raised is not called again.
#pragma once

#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class RacingNotification {
public:
    using Listener = std::function<void(Args...)>;

    int Subscribe(Listener listener) {
        const int id = ++_NextId;
        _Listeners.push_back({id, std::move(listener)});
        return id;
    }

    void Unsubscribe(int id) {
        for (auto& entry : _Listeners) {
            if (entry.id == id) {
                entry.id = 0;
            }
        }
        Compact();
    }

    bool HasListeners() const {
        for (const auto& entry : _Listeners) {
            if (entry.id != 0) {
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) {
        ++_Raising;
        // Listeners added while raising wait for the next time.
        const std::size_t count = _Listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_Listeners[i].id != 0) {
                Listener call = _Listeners[i].call;
                call(args...);
            }
        }
        --_Raising;
        Compact();
    }

    void Clear() {
        for (auto& entry : _Listeners) {
            entry.id = 0;
        }
        Compact();
    }

private:
    struct Entry {
        int id = 0;
        Listener call;
    };

    void Compact() {
        if (_Raising > 0) {
            return;
        }
        std::erase_if(_Listeners, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> _Listeners;
    int _NextId = 0;
    int _Raising = 0;
};
