// IUrlOpener: hands a link (store page, fan page, mail) to the platform.
#pragma once

#include <string>
#include <string_view>

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False (with a log line) when the link is malformed or the platform refused it.
    virtual bool Open(const std::string& url) = 0;

    // A link worth handing on: not empty and free of spaces and control characters, which
    // a properly escaped link never contains and which would let text leak into the
    // platform's command.
    static bool IsWellFormed(std::string_view url) {
        if (url.empty()) {
            return false;
        }
        for (char c : url) {
            auto byte = static_cast<unsigned char>(c);
            if (byte <= 0x20 || byte == 0x7F) {
                return false;
            }
        }
        return true;
    }
    // The link with control characters shown as '?', safe to put in a log line.
    static std::string Printable(std::string_view url) {
        std::string out(url);
        for (char& c : out) {
            auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) {
                c = '?';
            }
        }
        return out;
    }
};
