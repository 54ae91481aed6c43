// IPictureFolder: where the pictures the player keeps (a run's still, its animated clip)
// are saved: the user's pictures folder on a desktop or phone, a folder of the save's own
// in headless runs.
#pragma once

#include <string>
#include <string_view>

class IPictureFolder {
public:
    virtual ~IPictureFolder() = default;
    // The full path for a picture called `fileName` (a bare name with its extension), the
    // folder made when missing. "" when there is no folder to write to or the name is not
    // a bare file name (logged).
    virtual std::string PathFor(const std::string& fileName) = 0;

    // A bare file name: not empty, no folder separators, no "." or "..", no control
    // characters — nothing that could write outside the folder.
    static bool IsBareFileName(std::string_view name) {
        if (name.empty() || name == "." || name == "..") {
            return false;
        }
        for (char c : name) {
            auto byte = static_cast<unsigned char>(c);
            if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) {
                return false;
            }
        }
        return true;
    }
};
