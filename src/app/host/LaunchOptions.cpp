/*
 * Turns the argument list into a filled LaunchOptions, or into a message about the first argument
 * that is wrong. Parse walks the list once, and values are checked for form and range as they are
 * met, with the two helpers below for seeds and locales. Nothing is opened or started here: paths
 * are stored as typed. The usage text is written by hand beside the parser, so a new option has to
 * be added to both.
 */
#include "app/host/LaunchOptions.h"

#include <charconv>
#include <cmath>

namespace {

// Takes a whole decimal number that fills the entire text. Stopping short of the end is a failure,
// so "12x" and "0x10" are refused; so are "-1", since an unsigned from_chars reads no sign, and
// 18446744073709551616, which is one too large for 64 bits. Leading spaces are refused too.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Checks the shape only, not whether such a language exists: "fr", "fr_FR" and "fr-FR" pass, while
// "FR", "fra" and "fr_fr" do not.
bool ValidLocale(const std::string& text) {
    // "ll" or "ll_CC" (a dash is accepted too).
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (text.size() == 2) {
        return lower(text[0]) && lower(text[1]);
    }
    return text.size() == 5 && lower(text[0]) && lower(text[1]) &&
           (text[2] == '_' || text[2] == '-') && upper(text[3]) && upper(text[4]);
}

}  // namespace

// The list must not contain the program's name, which would be refused as an unknown argument.
// Parsing stops at the first error, and out then holds whatever was read before it, so it is of
// use only after true. When a single-valued option is repeated, the last one wins.
bool LaunchOptions::Parse(const std::vector<std::string>& args, LaunchOptions& out,
                          std::string& error) {
    // Starting from the defaults keeps a reused struct from carrying over options of an earlier
    // parse.
    out = LaunchOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current one and moves i onto it, so that the loop's own
        // step then passes it by. The value is taken whatever it looks like; that way "-1" after
        // --ad-seconds reaches the range check and gets its proper message.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = "missing value after " + a;
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--ads") {
            if (!value(v)) {
                return false;
            }
            if (v != "ready" && v != "none" && v != "skip" && v != "fail") {
                error = "--ads needs ready, none, skip or fail, got \"" + v + "\"";
                return false;
            }
            out.ads = v;
        } else if (a == "--ad-seconds") {
            if (!value(v)) {
                return false;
            }
            double seconds = 0;
            const char* end = v.data() + v.size();
            auto [ptr, ec] = std::from_chars(v.data(), end, seconds);
            // from_chars ignores the system's locale, so the decimal sign is a point everywhere.
            // The end check refuses "5s", where reading stops at the s. The finite check is needed
            // because from_chars accepts "inf" and "nan", and a NaN would slip past the comparison
            // with 0. Zero is allowed here.
            if (ec != std::errc() || ptr != end || !std::isfinite(seconds) || seconds < 0) {
                error = "--ad-seconds needs a number of seconds ≥ 0, got \"" + v + "\"";
                return false;
            }
            out.adSeconds = seconds;
        } else if (a == "--frame-seconds") {
            if (!value(v)) {
                return false;
            }
            double seconds = 0;
            const char* end = v.data() + v.size();
            auto [ptr, ec] = std::from_chars(v.data(), end, seconds);
            // Unlike an advertisement's length, a frame of 0 is refused. The upper limit of 0.25
            // equals four frames per second. The value has to be a plain number: "1/60" stops at
            // the slash and fails, while 0.0166667 passes.
            if (ec != std::errc() || ptr != end || !std::isfinite(seconds) || seconds <= 0 ||
                seconds > 0.25) {
                error =
                error = "--frame-seconds needs a frame length in seconds above 0 and at most 0.25, got \"" +
                        v + "\"";
                return false;
            }
            out.frameSeconds = seconds;
        } else if (a == "--fixtures") {
            out.fixtures = true;
        } else if (a == "--tutorial") {
            if (!value(v)) {
                return false;
            }
            if (v != "play" && v != "past") {
                error = "--tutorial needs play or past, got \"" + v + "\"";
                return false;
            }
            // The value is known to be one of the two words by now, so a later "play" also undoes
            // an earlier "past".
            out.pastTutorial = v == "past";
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument further along still makes the whole
            // parse fail.
            out.showHelp = true;
        } else if (a == "--script") {
            if (!value(out.scriptPath)) {
                return false;
            }
        } else if (a == "--dump") {
            if (!value(out.dumpPath)) {
                return false;
            }
        } else if (a == "--export") {
            if (!value(out.exportPath)) {
                return false;
            }
        } else if (a == "--import") {
            if (!value(out.importPath)) {
                return false;
            }
        } else if (a == "--save") {
            if (!value(out.savePath)) {
                return false;
            }
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v)) {
                return false;
            }
            if (!ParseSeed(v, seed)) {
                error = "--seed needs a whole number, got \"" + v + "\"";
                return false;
            }
            out.seed = seed;
        } else if (a == "--utc") {
            DateTime moment;
            if (!value(v)) {
                return false;
            }
            // Date and time have to arrive as one argument, so the space between them needs quotes
            // in a shell. The local moment keeps out.utc unset until the text has proved readable.
            if (!DateTime::TryParse(v, moment)) {
                error = "--utc needs \"MM/dd/yyyy HH:mm:ss\", got \"" + v + "\"";
                return false;
            }
            out.utc = moment;
        } else if (a == "--log-level") {
            if (!value(v)) {
                return false;
            }
            if (!Log::ParseLevel(v, out.logLevel)) {
                error = "--log-level needs info, warning, error or none, got \"" + v + "\"";
                return false;
            }
        } else if (a == "--locale") {
            if (!value(v)) {
                return false;
            }
            if (!ValidLocale(v)) {
                error = "--locale needs ll or ll_CC (as fr_FR), got \"" + v + "\"";
                return false;
            }
            // Kept as typed: "fr-FR" stays with its dash, and whoever reads the option has to
            // accept both separators.
            out.locale = v;
        } else if (a == "--simulate") {
            double hours = 0;
            if (!value(v)) {
                return false;
            }
            const char* end = v.data() + v.size();
            auto [ptr, ec] = std::from_chars(v.data(), end, hours);
            // Fractions are fine, so 0.5 plays half an hour; there is no upper limit.
            if (ec != std::errc() || ptr != end || !std::isfinite(hours) || hours <= 0) {
                error = "--simulate needs a number of hours above 0, got \"" + v + "\"";
                return false;
            }
            out.simulateHours = hours;
        } else if (a == "--strategy") {
            if (!value(v)) {
                return false;
            }
            if (v != "steady" && v != "greedy" && v != "casual" && v != "idle") {
                error = "--strategy needs steady, greedy, casual or idle, got \"" + v + "\"";
                return false;
            }
            out.strategy = v;
        } else if (a == "--out") {
            if (!value(out.outDir)) {
                return false;
            }
        } else if (a == "--simulate-step") {
            double seconds = 0;
            if (!value(v)) {
                return false;
            }
            const char* end = v.data() + v.size();
            auto [ptr, ec] = std::from_chars(v.data(), end, seconds);
            // The same range as --frame-seconds, but stored apart, so that giving one leaves the
            // other unset.
            if (ec != std::errc() || ptr != end || !std::isfinite(seconds) || seconds <= 0 ||
                seconds > 0.25) {
                error = "--simulate-step needs seconds above 0 and at most 0.25, got \"" + v + "\"";
                return false;
            }
            out.simulateStep = seconds;
        } else if (a == "--plot-spread") {
            if (!value(out.plotSpreadPath)) {
                return false;
            }
            // Collects every argument up to the next one that begins with two dashes; rfind with
            // position 0 tests just the start of the text. From "--plot-spread out.png a.csv b.csv
            // --seed 1" the picture is out.png, the inputs are a.csv and b.csv, and --seed is left
            // for the next turn of the loop. A single dash does not end the list, so "-h" here
            // counts as a file.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                out.plotSpreadInputs.push_back(args[++i]);
            }
            if (out.plotSpreadInputs.empty()) {
                error = "--plot-spread needs the picture and at least one progress.csv";
                return false;
            }
        } else {
            // Names are compared whole, so "--seed=7" ends up here; a value must be an argument of
            // its own.
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    return true;
}

std::string LaunchOptions::Usage() {
    return "usage: lapyard [options]\n"
           "  --headless             run without a window, audio device or display\n"
           "  --script FILE          run the commands of FILE (one per line)\n"
           "  --dump FILE            write the game state as JSON when the run ends\n"
           "  --save PATH            use this save file (headless default: in memory)\n"
           "  --seed N               seed the random source\n"
           "  --utc \"MM/dd/yyyy HH:mm:ss\"  start the UTC clock at this moment\n"
           "  --log-level LEVEL      info, warning (default), error or none\n"
           "  --locale ll_CC         use this language instead of the system's\n"
           "  --ads MODE             advertisements: ready, none, skip or fail\n"
           "                         (window default ready, headless default none)\n"
           "  --ad-seconds S         length of a full-screen advertisement (default 5)\n"
           "  --frame-seconds S      headless: the length of one frame (default 1/60)\n"
           "  --fullscreen           start in fullscreen (F11 toggles)\n"
           "  --fixtures             add the engine's test scene \"EngineFixture\" (developers)\n"
           "  --tutorial play|past   past: start with the tutorial done and no idle hints\n"
           "  --export FILE          write the save to FILE (a checksummed text) and stop\n"
           "  --import FILE          replace the save with the game in FILE and stop\n"
           "  --simulate HOURS       balance bot: play HOURS headless, write progress.csv/.png\n"
           "  --strategy NAME        with --simulate: steady (default), greedy, casual or idle\n"
           "  --out DIR              with --simulate: where the results go (default .)\n"
           "  --simulate-step S      with --simulate: length of a waiting frame (default 1/60)\n"
           "  --plot-spread OUT CSV… merge progress files into one picture with their spread\n"
           "  --help                 show this text\n";
}
