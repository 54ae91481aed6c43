// ProgressPlot: the progress of one run, or the spread of several, as a PNG painted in
// memory. Play time runs along a logarithmic axis in minutes; the best car level and the
// player level share the left scale (0 … 50), the coins are drawn on a logarithmic scale
// fitted to the same height; the designer's intent shows as bands behind them (green: the
// car level's band of time, blue tick: the player level then).
#pragma once

#include <string>
#include <vector>

#include "sim/ProgressCsv.h"

class PixelCanvas;

class ProgressPlot {
public:
    static constexpr int Width = 1600;
    static constexpr int Height = 1000;

    static PixelCanvas Draw(const std::vector<ProgressRow>& rows);
    // Several runs: the range between the lowest and the highest best car level at each
    // moment, each run's curve over it.
    static PixelCanvas DrawSpread(const std::vector<std::vector<ProgressRow>>& runs);
    static bool Save(const PixelCanvas& canvas, const std::string& path, std::string& error);
};
