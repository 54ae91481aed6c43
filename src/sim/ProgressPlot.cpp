/*
 * Paints progress rows into a canvas in layers: frame, intent bands, then curves, each covering
 * what came before. Fit first scans all the rows to size the axes, and every later step maps
 * minutes, levels and coins to pixels through that one Axes value, so the layers line up. Draw
 * shows one run with its coins; DrawSpread shares one set of axes among several runs and shades
 * the range between them. Saving is a separate step, so a canvas can be used without a file.
 */
#include "sim/ProgressPlot.h"

#include <algorithm>
#include <cmath>

#include "art/ArtDigits.h"
#include "art/PictureSheet.h"
#include "base/PixelCanvas.h"
#include "sim/BalanceIntent.h"

namespace {
constexpr float kLeft = 110.0f;
constexpr float kRight = ProgressPlot::Width - 60.0f;
constexpr float kTop = 50.0f;
constexpr float kBottom = ProgressPlot::Height - 90.0f;
constexpr double kTopLevel = 50.0;
constexpr double kFirstMinute = 0.5;

const Color kBackground = Color::FromBytes(250, 248, 240);
const Color kAxis = Color::FromBytes(60, 60, 60);
const Color kGrid = Color::FromBytes(220, 216, 205);
const Color kCarBand = Color::FromBytes(120, 200, 120, 110);
const Color kPlayerBand = Color::FromBytes(90, 140, 230, 150);
const Color kCarLine = Color::FromBytes(200, 40, 40);
const Color kPlayerLine = Color::FromBytes(40, 80, 200);
const Color kCoinLine = Color::FromBytes(220, 160, 20);
const Color kSpread = Color::FromBytes(200, 40, 40, 60);

// Time axis: minutes on a log scale from half a minute to the end of the longest run.
struct Axes {
    double lastMinute = 60.0;
    double topCoinLog = 3.0;

    // Minute 0 has no logarithm, so anything below half a minute sits on the left edge. Raising
    // the end to at least 5 minutes keeps hi - lo at 1 or more, never zero. With lastMinute 60,
    // minute 10 gives t = (1 + 0.301) / (1.778 + 0.301) = 0.626, so x is about 1005.
    float X(double minute) const {
        const double lo = std::log10(kFirstMinute);
        const double hi = std::log10(std::max(lastMinute, kFirstMinute * 10.0));
        const double t = (std::log10(std::max(minute, kFirstMinute)) - lo) / (hi - lo);
        return kLeft + static_cast<float>(std::clamp(t, 0.0, 1.0)) * (kRight - kLeft);
    }
    // Pixel y grows downward, so higher levels get smaller values: level 25 gives 910 - 0.5 * 860
    // = 480. Levels outside 0 to 50 are held at the edges.
    float Y(double level) const {
        const double t = std::clamp(level / kTopLevel, 0.0, 1.0);
        return kBottom - static_cast<float>(t) * (kBottom - kTop);
    }
    float CoinY(double coins) const {
        // Balances of 1 or less sit on the bottom line, which avoids the logarithm of zero. With
        // topCoinLog 6, 1000 coins give 3 / 6 * 50 = 25, the height of level 25.
        const double log = coins > 1.0 ? std::log10(coins) : 0.0;
        return Y(log / topCoinLog * kTopLevel);
    }
};

void Label(PixelCanvas& canvas, const std::string& text, Vec2 at) {
    ArtDigits::Draw(canvas, text, at, 22.0f, kAxis, kBackground, 0.0f);
}

void DrawFrame(PixelCanvas& canvas, const Axes& axes) {
    canvas.Clear(kBackground);
    // Minutes: 1, 10, an hour, 10 hours, a day, a week, six weeks.
    for (double minute : {1.0, 10.0, 60.0, 600.0, 1440.0, 10080.0, 60480.0}) {
        // The 1% allowance keeps a mark that lies just past the end: with a run of 1430 minutes,
        // 1440 is still drawn, held at the right edge by X.
        if (minute > axes.lastMinute * 1.01) {
            continue;
        }
        const float x = axes.X(minute);
        canvas.DrawLine({x, kTop}, {x, kBottom}, 1.5f, kGrid);
        Label(canvas, std::to_string(static_cast<long long>(minute)), {x, kBottom + 30.0f});
    }
    for (int level = 0; level <= 50; level += 10) {
        const float y = axes.Y(level);
        canvas.DrawLine({kLeft, y}, {kRight, y}, 1.5f, kGrid);
        Label(canvas, std::to_string(level), {kLeft - 40.0f, y});
    }
    canvas.DrawLine({kLeft, kBottom}, {kRight, kBottom}, 2.5f, kAxis);
    canvas.DrawLine({kLeft, kTop}, {kLeft, kBottom}, 2.5f, kAxis);
}

void DrawIntent(PixelCanvas& canvas, const Axes& axes) {
    for (const IntentBand& band : BalanceIntent::Bands()) {
        if (band.fromSeconds / 60.0 > axes.lastMinute) {
            continue;  // beyond the run
        }
        const float x0 = axes.X(band.fromSeconds / 60.0);
        // A band that outlasts the run is cut at the right edge by X; the 3-pixel minimum keeps a
        // band visible when both ends fall almost on the same column.
        const float x1 = std::max(axes.X(band.toSeconds / 60.0), x0 + 3.0f);
        const float yCar = axes.Y(band.carLevel);
        canvas.FillRect(Rect{x0, yCar - 9.0f, x1 - x0, 18.0f}, kCarBand);
        const float yPlayer = axes.Y(band.playerLevel);
        canvas.FillRect(Rect{x0, yPlayer - 3.0f, x1 - x0, 6.0f}, kPlayerBand);
    }
}

template <typename Value>
void DrawCurve(PixelCanvas& canvas, const Axes& axes, const std::vector<ProgressRow>& rows,
               Value value, Color color, float thickness) {
    // One point per pixel column is all the picture can show.
    Vec2 last{-1.0f, 0.0f};
    for (const ProgressRow& row : rows) {
        const Vec2 point{axes.X(static_cast<double>(row.minute)), value(row)};
        // Skipped points leave last unchanged, so small steps add up until they span a pixel. The
        // final minute is exempt, so the curve reaches the end of the run.
        if (last.x >= 0.0f && point.x - last.x < 1.0f && row.minute != rows.back().minute) {
            continue;
        }
        if (last.x >= 0.0f) {
            canvas.DrawLine(last, point, thickness, color);
        }
        last = point;
    }
}

Axes Fit(const std::vector<std::vector<ProgressRow>>& runs) {
    Axes axes;
    // These floors give even an empty run usable axes: 10 minutes and three powers of ten.
    // Rounding the logarithm up puts the top on a whole power, so 25 million coins (7.4) give 8.
    double topCoins = 1000.0;
    double lastMinute = 10.0;
    for (const auto& rows : runs) {
        for (const ProgressRow& row : rows) {
            topCoins = std::max(topCoins, row.coins);
            lastMinute = std::max(lastMinute, static_cast<double>(row.minute));
        }
    }
    axes.lastMinute = lastMinute;
    axes.topCoinLog = std::ceil(std::log10(topCoins));
    return axes;
}
}  // namespace

PixelCanvas ProgressPlot::Draw(const std::vector<ProgressRow>& rows) {
    PixelCanvas canvas(Width, Height);
    const Axes axes = Fit({rows});
    DrawFrame(canvas, axes);
    DrawIntent(canvas, axes);
    // The curves are painted from least to most important, so the best car level stays on top
    // where they cross.
    DrawCurve(
        canvas, axes, rows, [&](const ProgressRow& r) { return axes.CoinY(r.coins); }, kCoinLine,
        2.5f);
    DrawCurve(
        canvas, axes, rows, [&](const ProgressRow& r) { return axes.Y(r.playerLevel); },
        kPlayerLine, 3.0f);
    DrawCurve(
        canvas, axes, rows, [&](const ProgressRow& r) { return axes.Y(r.bestCarLevel); }, kCarLine,
        3.5f);
    return canvas;
}

PixelCanvas ProgressPlot::DrawSpread(const std::vector<std::vector<ProgressRow>>& runs) {
    PixelCanvas canvas(Width, Height);
    const Axes axes = Fit(runs);
    DrawFrame(canvas, axes);
    DrawIntent(canvas, axes);
    // The spread: per pixel column, the lowest and highest best car level of the runs.
    const int columns = static_cast<int>(kRight - kLeft);
    // One extra entry holds the right edge, where X gives exactly column 1430. The start values
    // lie outside the car levels, so the first row in a column replaces both, and a high still at
    // -1 marks a column no row fell in.
    std::vector<int> low(columns + 1, 1000), high(columns + 1, -1);
    for (const auto& rows : runs) {
        for (const ProgressRow& row : rows) {
            const int c = static_cast<int>(axes.X(static_cast<double>(row.minute)) - kLeft);
            if (c >= 0 && c <= columns) {
                low[c] = std::min(low[c], row.bestCarLevel);
                high[c] = std::max(high[c], row.bestCarLevel);
            }
        }
    }
    for (int c = 0; c <= columns; ++c) {
        // Empty columns are normal early on, because the logarithmic axis pulls the first minutes
        // apart: in a six-week run minutes 1 and 2 lie about 85 columns from each other.
        if (high[c] >= 0) {
            const float x = kLeft + static_cast<float>(c);
            // The 4 pixels added at each end leave a visible mark 8 pixels tall where all runs
            // agree and low equals high.
            canvas.DrawLine({x, axes.Y(low[c]) + 4.0f}, {x, axes.Y(high[c]) - 4.0f}, 1.5f, kSpread);
        }
    }
    for (const auto& rows : runs) {
        DrawCurve(
            canvas, axes, rows, [&](const ProgressRow& r) { return axes.Y(r.playerLevel); },
            kPlayerLine, 1.5f);
        DrawCurve(
            canvas, axes, rows, [&](const ProgressRow& r) { return axes.Y(r.bestCarLevel); },
            kCarLine, 1.5f);
    }
    return canvas;
}

bool ProgressPlot::Save(const PixelCanvas& canvas, const std::string& path, std::string& error) {
    if (!PictureSheet::SavePng(canvas, path)) {
        error = "could not write \"" + path + "\"";
        return false;
    }
    return true;
}
