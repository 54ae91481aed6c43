// TtfSession: one reference to the font rasteriser library. Every open font holds the
// session it was opened in, so the library is shut down only after the last font closes,
// whatever order the owners are destroyed in.
#pragma once

#include <memory>

class TtfSession {
    struct Key {};

public:
    // Never null; Ready() tells whether the library started.
    static std::shared_ptr<TtfSession> Start();
    explicit TtfSession(Key);
    ~TtfSession();
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;

    bool Ready() const { return _Ready; }

private:
    bool _Ready = false;
};
