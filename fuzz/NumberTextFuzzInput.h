// NumberTextFuzzInput: one fuzz input for the number text the save keeps its balances in.
//
// Whatever the reader accepts is finite, and its general text reads back to the very same
// double. The first eight bytes, taken as a double, must survive the same round trip,
// and a NaN or an infinity must never be accepted back.
#pragma once

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/NumberText.h"

class NumberTextFuzzInput {
public:
    static std::string Check(std::string_view text) {
        double parsed = 0.0;
        if (NumberText::TryParse(text, parsed)) {
            if (!std::isfinite(parsed)) {
                return "accepted a number that is not finite";
            }
            std::string problem = RoundTrip(parsed);
            if (!problem.empty()) {
                return problem;
            }
        }
        if (text.size() < sizeof(double)) {
            return "";
        }
        double raw = 0.0;
        std::memcpy(&raw, text.data(), sizeof raw);
        if (std::isfinite(raw)) {
            return RoundTrip(raw);
        }
        double ignored = 0.0;
        if (NumberText::TryParse(NumberText::General(raw), ignored)) {
            return "accepted the text \"" + NumberText::General(raw) + "\" back";
        }
        return "";
    }

private:
    static std::string RoundTrip(double value) {
        const std::string written = NumberText::General(value);
        double back = 0.0;
        if (!NumberText::TryParse(written, back)) {
            return "\"" + written + "\" does not read back";
        }
        if (std::memcmp(&back, &value, sizeof value) != 0) {
            return "\"" + written + "\" reads back as " + NumberText::General(back);
        }
        return "";
    }
};
