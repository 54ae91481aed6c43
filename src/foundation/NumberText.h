// NumberText: the general number text in which the save keeps its big balances, and its
// reader. The text is the shortest one that reads back to the same double, with "." as the
// decimal separator whatever the device locale, so a save moves between phones intact.
#pragma once

#include <string>
#include <string_view>

class NumberText {
public:
    static std::string General(double value);
    // False (out unchanged) for anything but one finite number, surrounding spaces allowed.
    static bool TryParse(std::string_view text, double& out);
};
