// TtfRuntime: one reference to the font rasteriser library. Every open font holds the
// runtime it was opened in, so the library is shut down only after the last font closes,
// whatever order the owners are destroyed in.
#pragma once

#include <memory>

class TtfRuntime {
    struct Key {};

public:
    // Never null; Ready() tells whether the library started.
    static std::shared_ptr<TtfRuntime> Start();
    explicit TtfRuntime(Key);
    ~TtfRuntime();
    TtfRuntime(const TtfRuntime&) = delete;
    TtfRuntime& operator=(const TtfRuntime&) = delete;

    bool Ready() const { return _Ready; }

private:
    bool _Ready = false;
};
