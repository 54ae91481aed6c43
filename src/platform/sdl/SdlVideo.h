// SdlVideo: keeps SDL's video subsystem running for as long as it lives. SDL counts the
// starts, so every window owner can hold one.
#pragma once

#include <string>

class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool Ready() const { return _Ready; }
    // SDL's reason when it did not start.
    const std::string& error() const { return _Error; }

private:
    bool _Ready = false;
    std::string _Error;
};
