// WeightedDraw: the one way the game draws a row by weight (reward boxes, the bonus
// reward, the lucky wheel).
//
// With weights w0 … wn−1 and total T, a whole number r is drawn uniformly from [0, T − 1]
// and the row is the first whose running sum exceeds r. So every row wins exactly as many
// of the T values as its weight, and a row of weight 0 never wins. (Taking the first row
// whose running sum reaches r instead would give the first row one value too many, and a
// first row of weight 0 one value.)
//
// The tables check their weights when they load (none below 0, a total above 0 that fits
// an int), so a draw never meets a bad total; if one does, it answers −1.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

class IRandom;

class WeightedDraw {
public:
    // The index of the row that value r of [0, T − 1] draws, or −1 when r lies outside.
    static int PickIndex(const std::vector<int>& weights, long long r);
    // The sum of the weights, in 64 bits.
    static long long Total(const std::vector<int>& weights);
    // A drawn index, or −1 when the total is not a usable one (0, negative, too big).
    static int DrawIndex(const std::vector<int>& weights, IRandom& random);
    // The same with the running engine's random source; −1 without one.
    static int DrawIndex(const std::vector<int>& weights);

    // Why a table's weights cannot be drawn from, or empty when they can.
    static const char* Problem(const std::vector<int>& weights);

    static constexpr long long MaxTotal = std::numeric_limits<int>::max();
};
