// StillPicture: one captured frame in full colour (ARGB8888), written as PNG. Like the
// clip, the file is written under a temporary name and renamed once complete.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class StillPicture {
public:
    StillPicture() = default;
    StillPicture(int width, int height, std::vector<std::uint32_t> argb);

    bool empty() const { return _Pixels.empty(); }
    int width() const { return _Width; }
    int height() const { return _Height; }
    const std::vector<std::uint32_t>& pixels() const { return _Pixels; }

    bool SavePng(const std::string& path, std::string& error) const;

private:
    int _Width = 0;
    int _Height = 0;
    std::vector<std::uint32_t> _Pixels;
};
