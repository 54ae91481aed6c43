// MomentFuzzInput: one fuzz input for the stored moments ("MM/dd/yyyy HH:mm:ss").
//
// An accepted text names a moment whose own text is in the stored shape and reads back
// to the same moment. Moving it by any number of seconds (the first eight bytes taken as
// a double: NaN, infinities and huge values included, as a damaged save could hold)
// still gives a moment that can be written and read back.
#pragma once

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/DateTime.h"

class MomentFuzzInput {
public:
    static std::string Check(std::string_view text) {
        DateTime moment;
        if (DateTime::TryParse(text, moment)) {
            std::string problem = RoundTrip(moment);
            if (!problem.empty()) {
                return problem;
            }
        } else {
            moment = DateTime::FromFields(2024, 3, 7, 18, 5, 9);
        }
        if (text.size() < sizeof(double)) {
            return "";
        }
        double seconds = 0.0;
        std::memcpy(&seconds, text.data(), sizeof seconds);
        const DateTime moved = moment.AddSeconds(seconds);
        if (!std::isfinite(moved.SecondsSince(moment))) {
            return "the distance to a moved moment is not finite";
        }
        DateTime back;
        if (!DateTime::TryParse(moved.ToText(), back)) {
            return "moved moment \"" + moved.ToText() + "\" does not read back";
        }
        return "";
    }

private:
    static std::string RoundTrip(const DateTime& moment) {
        const std::string written = moment.ToText();
        if (!IsStoredShape(written)) {
            return "\"" + written + "\" is not in the stored shape";
        }
        DateTime back;
        if (!DateTime::TryParse(written, back) || back != moment) {
            return "\"" + written + "\" does not read back to the same moment";
        }
        return "";
    }
    static bool IsStoredShape(const std::string& text) {
        static constexpr std::string_view kShape = "00/00/0000 00:00:00";
        if (text.size() != kShape.size()) {
            return false;
        }
        for (size_t i = 0; i < text.size(); ++i) {
            const bool digit = text[i] >= '0' && text[i] <= '9';
            if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) {
                return false;
            }
        }
        return true;
    }
};
