/*
 * Holds a table of named commands, each a pair of argument checker and action, and plays scripts
 * through it. The constructor fills in the built-in commands; others come in through AddCommand,
 * which has to happen before a script using them is checked. Run checks the whole script first,
 * then calls the actions in order on the one GameHost, and an empty string from a checker or an
 * action means success. Since the checker has passed by then, the actions parse their arguments
 * again without testing the result.
 */
#include "app/host/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/host/GameHost.h"
#include "app/host/GameSystems.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIRect.h"
#include "platform/headless/ScriptedAlert.h"
#include "platform/headless/ScriptedInput.h"

namespace {

// Shared by drag and drag-ui. With one frame each for the press and the release, a drag takes 12
// frames.
constexpr int kDragMoves = 10;

std::string Arity(const std::vector<std::string>& args, size_t n, const char* usage) {
    return args.size() == n ? "" : std::string("expected: ") + usage;
}

std::string CheckPoint(const std::string& xs, const std::string& ys) {
    double x = 0;
    double y = 0;
    if (!ScriptRunner::ParseFloat(xs, x) || !ScriptRunner::ParseFloat(ys, y)) {
        return "coordinates must be numbers";
    }
    return "";
}

// Ignores the parse results, so CheckPoint must have accepted both strings first. It serves for
// positions and, in drag-ui, for an offset.
Vec2 Point(const std::string& xs, const std::string& ys) {
    double x = 0;
    double y = 0;
    ScriptRunner::ParseFloat(xs, x);
    ScriptRunner::ParseFloat(ys, y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

bool OneOf(const std::string& v, std::initializer_list<const char*> options) {
    for (const char* o : options) {
        if (v == o) {
            return true;
        }
    }
    return false;
}

// Written under a temporary name and renamed, so whoever watches for the file (a test
// waiting for a dump, a tool) never reads half of it.
std::string WriteFile(const std::string& path, const std::string& text) {
    // The temporary file sits next to the target, so the rename stays inside one directory and
    // never has to cross file systems.
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) {
            return "cannot write \"" + path + "\"";
        }
        out << text;
        // The stream buffers its output, so a full disk may show only at the flush. Testing after
        // it keeps a cut-off file from replacing a good one in the rename.
        out.flush();
        if (!out) {
            return "cannot write \"" + path + "\"";
        }
    }
    // The block above has closed the stream by now, which matters on Windows, where renaming an
    // open file can fail. Passing an error_code makes rename report a failure as a value instead
    // of throwing.
    std::error_code failed;
    std::filesystem::rename(partial, path, failed);
    if (failed) {
        // failed is reused only to keep remove from throwing. Its new value is not looked at,
        // since the command fails either way.
        std::filesystem::remove(partial, failed);
        return "cannot write \"" + path + "\"";
    }
    return "";
}

}  // namespace

ScriptRunner::ScriptRunner(GameHost& host) : _Host(host) {
    AddBuiltins();
}

// A name that is already in the table is replaced, so a later caller can override a built-in
// command. For quit only the checker would change, because Run tests for that name before it looks
// up an action.
void ScriptRunner::AddCommand(const std::string& name, Validator validate, Executor execute) {
    _Commands[name] = {std::move(validate), std::move(execute)};
}

// Accepts a decimal whole number with nothing after it. from_chars takes a minus sign but no plus,
// hence the skip, and ptr == end turns away "12x", which would otherwise pass as 12. Empty text
// and values beyond the range of long long fail too.
bool ScriptRunner::ParseInt(const std::string& text, long long& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && begin != end;
}

// Works like ParseInt but also takes fractions and exponents such as 1.5e3. from_chars reads "inf"
// and "nan" as well, so isfinite is needed to keep them out of frame counts and coordinates.
bool ScriptRunner::ParseFloat(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && begin != end && std::isfinite(out);
}

// Reports the first problem in script order. It runs no action and does not touch the host, so it
// can be called before a session is started, provided that the commands the script uses have been
// added.
bool ScriptRunner::Check(const std::vector<ScriptCommand>& script, std::string& error) const {
    for (const ScriptCommand& cmd : script) {
        auto it = _Commands.find(cmd.name);
        if (it == _Commands.end()) {
            error = std::to_string(cmd.line) + ": unknown command \"" + cmd.name + "\"";
            return false;
        }
        std::string problem = it->second.validate(cmd.args);
        if (!problem.empty()) {
            error = std::to_string(cmd.line) + ": " + cmd.name + ": " + problem;
            return false;
        }
    }
    return true;
}

bool ScriptRunner::Run(const std::vector<ScriptCommand>& script, std::string& error) {
    // Checked here even if the caller did so before: at() below would throw on an unknown name,
    // and the actions rely on arguments that passed their checker.
    if (!Check(script, error)) {
        return false;
    }
    for (const ScriptCommand& cmd : script) {
        // Commands after quit are not run, yet they were checked above, so a malformed line behind
        // it still fails the script.
        if (cmd.name == "quit") {
            return true;
        }
        std::string problem = _Commands.at(cmd.name).execute(_Host, cmd.args);
        if (!problem.empty()) {
            error = std::to_string(cmd.line) + ": " + cmd.name + ": " + problem;
            return false;
        }
        // A quit requested during a command drops the rest of the script and counts as success. An
        // error text from that same command takes precedence, as it is tested first.
        if (_Host.QuitRequested()) {
            return true;
        }
    }
    return true;
}

void ScriptRunner::AddBuiltins() {
    // Builds the checker for a command without arguments. The checker keeps the bare usage pointer
    // for as long as the table holds it, so pass string literals.
    auto none = [](const char* usage) {
        return [usage](const std::vector<std::string>& a) { return Arity(a, 0, usage); };
    };
    // Stops early once quitting is requested, so a long wait does not go on running frames. The
    // actions below capture this lambda by value, because they are called long after this method
    // has returned.
    auto frames = [](GameHost& h, long long n) {
        for (long long i = 0; i < n && !h.QuitRequested(); ++i) {
            h.RunFrame();
        }
    };

    AddCommand(
        "frames",
        [](const std::vector<std::string>& a) {
            long long n = 0;
            if (a.size() != 1 || !ParseInt(a[0], n) || n < 0) {
                return std::string("expected: frames N (N ≥ 0)");
            }
            return std::string();
        },
        [frames](GameHost& h, const std::vector<std::string>& a) {
            long long n = 0;
            ParseInt(a[0], n);
            frames(h, n);
            return std::string();
        });

    AddCommand(
        "seconds",
        [](const std::vector<std::string>& a) {
            double s = 0;
            if (a.size() != 1 || !ParseFloat(a[0], s) || s < 0) {
                return std::string("expected: seconds S (S ≥ 0)");
            }
            return std::string();
        },
        [frames](GameHost& h, const std::vector<std::string>& a) {
            double s = 0;
            ParseFloat(a[0], s);
            // Frames of the run's own length (1/60 s unless --frame-seconds says otherwise).
            const double frame = h.options().frameSeconds.value_or(1.0 / 60.0);
            // Rounds to the nearest whole frame. At 1/60 s a frame, 0.5 s is 30 frames, 0.01 s
            // comes to 0.6 and runs one, and 0.005 s comes to 0.3 and runs none.
            frames(h, std::llround(s / frame));
            return std::string();
        });

    AddCommand(
        "pointer",
        [](const std::vector<std::string>& a) {
            if (a.size() != 3 || !OneOf(a[0], {"down", "move", "up"})) {
                return std::string("expected: pointer down|move|up X Y");
            }
            return CheckPoint(a[1], a[2]);
        },
        [](GameHost& h, const std::vector<std::string>& a) {
            Vec2 p = Point(a[1], a[2]);
            ScriptedInput* in = h.platform().scriptedInput();
            if (!in) {
                return std::string("this run has no scripted input");
            }
            // Unlike tap and drag, this runs no frame. A script builds its own gesture by putting
            // frames commands between the pointer ones.
            if (a[0] == "down") {
                in->PointerDown(p);
            } else if (a[0] == "move") {
                in->PointerMove(p);
            } else {
                in->PointerUp(p);
            }
            return std::string();
        });

    AddCommand(
        "tap",
        [](const std::vector<std::string>& a) {
            return a.size() == 2 ? CheckPoint(a[0], a[1]) : "expected: tap X Y";
        },
        [](GameHost& h, const std::vector<std::string>& a) {
            ScriptedInput* in = h.platform().scriptedInput();
            if (!in) {
                return std::string("this run has no scripted input");
            }
            Vec2 p = Point(a[0], a[1]);
            in->PointerDown(p);
            // Without a frame between press and release, both would reach the game together. The
            // frame after the release lets the game handle it before the next command.
            h.RunFrame();
            in->PointerUp(p);
            h.RunFrame();
            return std::string();
        });

    AddCommand(
        "drag",
        [](const std::vector<std::string>& a) {
            if (a.size() != 4) {
                return std::string("expected: drag X1 Y1 X2 Y2");
            }
            std::string e = CheckPoint(a[0], a[1]);
            return e.empty() ? CheckPoint(a[2], a[3]) : e;
        },
        [](GameHost& h, const std::vector<std::string>& a) {
            ScriptedInput* in = h.platform().scriptedInput();
            if (!in) {
                return std::string("this run has no scripted input");
            }
            Vec2 from = Point(a[0], a[1]);
            Vec2 to = Point(a[2], a[3]);
            in->PointerDown(from);
            h.RunFrame();
            for (int i = 1; i <= kDragMoves; ++i) {
                // The cast keeps this from being a whole-number division, which would give 0 until
                // the last step. Going from x = 100 to 300, step 1 is at 120, step 5 at 200 and
                // step 10 at 300, so the finger has arrived before it is let go.
                in->PointerMove(from + (to - from) * (static_cast<float>(i) / kDragMoves));
                h.RunFrame();
            }
            in->PointerUp(to);
            h.RunFrame();
            return std::string();
        });

    AddCommand(
        "tap-ui", [](const std::vector<std::string>& a) { return Arity(a, 1, "tap-ui NAME"); },
        [](GameHost& h, const std::vector<std::string>& a) {
            // The command reports success whatever comes of the press, so a script that depends on
            // it has to test the effect by other means.
            h.systems().PressWidget(a[0]);
            return std::string();
        });

    // `drag-ui NAME DX DY`: the finger presses the middle of the named control and moves
    // by (DX, DY) reference pixels, as `drag` does (lists follow it and may coast on).
    AddCommand(
        "drag-ui",
        [](const std::vector<std::string>& a) {
            if (a.size() != 3) {
                return std::string("expected: drag-ui NAME DX DY");
            }
            return CheckPoint(a[1], a[2]);
        },
        [](GameHost& h, const std::vector<std::string>& a) {
            ScriptedInput* in = h.platform().scriptedInput();
            if (!in) {
                return std::string("this run has no scripted input");
            }
            GameObject* control = h.engine().Find(a[0]);
            // A control that is missing or inactive, itself or through a parent, is logged and
            // skipped. The script goes on as after a success, but no input is sent and no frame
            // runs.
            if (!control || !control->activeInHierarchy()) {
                Log::Info("[Script] \"" + a[0] + "\" was not dragged: it is not shown");
                return std::string();
            }
            const UIPlacement place = UIRect::PlaceOnScreen(*control);
            // The placement is turned into one rectangle on the screen, and its middle is the
            // press point: x = 200 with a width of 80 gives 240.
            const Rect screen = UIRect::Bounds(place.toParent, place.local);
            Vec2 from{screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f};
            // DX and DY are an offset and not a target: from 240, a DX of -100 ends at 140.
            Vec2 to = from + Point(a[1], a[2]);
            in->PointerDown(from);
            h.RunFrame();
            for (int i = 1; i <= kDragMoves; ++i) {
                in->PointerMove(from + (to - from) * (static_cast<float>(i) / kDragMoves));
                h.RunFrame();
            }
            in->PointerUp(to);
            h.RunFrame();
            return std::string();
        });

    AddCommand(
        "key",
        [](const std::vector<std::string>& a) {
            if (a.size() != 1 || !OneOf(a[0], {"back", "left", "right", "up", "down", "space"})) {
                return std::string("expected: key back|left|right|up|down|space");
            }
            return std::string();
        },
        [](GameHost& h, const std::vector<std::string>& a) {
            ScriptedInput* in = h.platform().scriptedInput();
            if (!in) {
                return std::string("this run has no scripted input");
            }
            // Has to hold every name the checker accepts, since at() throws on any other. A new
            // key therefore goes into both lists. Being static, the map is built once, on first
            // use.
            static const std::map<std::string, KeyCode> keys = {
                {"back", KeyCode::Back}, {"left", KeyCode::Left}, {"right", KeyCode::Right},
                {"up", KeyCode::Up},     {"down", KeyCode::Down}, {"space", KeyCode::Space}};
            // No frame runs here, so a script follows this with frames to let the game react to
            // the key.
            in->PressKey(keys.at(a[0]));
            return std::string();
        });

    AddCommand(
        "alert",
        [](const std::vector<std::string>& a) {
            if (a.size() != 1 || !OneOf(a[0], {"0", "1"})) {
                return std::string("expected: alert 0|1");
            }
            return std::string();
        },
        [](GameHost& h, const std::vector<std::string>& a) {
            ScriptedAlert* alert = h.platform().scriptedAlert();
            if (!alert) {
                return std::string("this run has no scripted alerts");
            }
            // The alert has to be open when this command runs. It does not wait for one, and a
            // refused answer stops the script.
            return alert->Answer(a[0] == "1" ? 1 : 0) ? "" : std::string("no alert is open");
        });

    AddCommand(
        "clock",
        [](const std::vector<std::string>& a) {
            double s = 0;
            // The sign is optional: "clock 60" passes and has the same effect as "clock +60".
            if (a.size() != 1 || !ParseFloat(a[0], s)) {
                return std::string("expected: clock +SECONDS or clock -SECONDS");
            }
            return std::string();
        },
        [](GameHost& h, const std::vector<std::string>& a) {
            double s = 0;
            ParseFloat(a[0], s);
            // The signed value is passed on as it is, so -30 asks for a step back. No frame runs.
            h.platform().clock().Advance(s);
            return std::string();
        });

    AddCommand(
        "set-pref",
        [](const std::vector<std::string>& a) {
            if (a.size() != 3 || !OneOf(a[0], {"int", "float", "string"})) {
                return std::string("expected: set-pref int|float|string KEY VALUE");
            }
            long long i = 0;
            double f = 0;
            // ParseInt reads 64 bits, so the range needs its own test: 3000000000 parses but would
            // not fit the cast to int in the action. String values are taken as they are.
            if (a[0] == "int" && (!ParseInt(a[2], i) || i < INT32_MIN || i > INT32_MAX)) {
                return std::string("the value must be a 32-bit whole number");
            }
            if (a[0] == "float" && !ParseFloat(a[2], f)) {
                return std::string("the value must be a finite number");
            }
            return std::string();
        },
        [](GameHost& h, const std::vector<std::string>& a) {
            IPreferenceStore& prefs = h.platform().prefs();
            try {
                if (a[0] == "int") {
                    long long i = 0;
                    ParseInt(a[2], i);
                    prefs.SetInt(a[1], static_cast<int>(i));
                } else if (a[0] == "float") {
                    double f = 0;
                    ParseFloat(a[2], f);
                    prefs.SetFloat(a[1], static_cast<float>(f));
                } else {
                    prefs.SetString(a[1], a[2]);
                }
            } catch (const PreferenceStoreError& e) {
                // Handing the text back lets Run add the line number and stop in order, where an
                // escaping exception would skip the clean-up that follows a run.
                return std::string(e.what());
            }
            return std::string();
        });

    AddCommand("pause", none("pause"), [](GameHost& h, const std::vector<std::string>&) {
        // Sends the pause notice alone. Focus has its own command, so a script imitating a player
        // who leaves the app sends both.
        h.engine().SendApplicationPause(true);
        return std::string();
    });
    AddCommand("resume", none("resume"), [](GameHost& h, const std::vector<std::string>&) {
        h.engine().SendApplicationPause(false);
        return std::string();
    });
    AddCommand(
        "focus",
        [](const std::vector<std::string>& a) {
            return a.size() == 1 && OneOf(a[0], {"on", "off"}) ? "" : "expected: focus on|off";
        },
        [](GameHost& h, const std::vector<std::string>& a) {
            h.engine().SendApplicationFocus(a[0] == "on");
            return std::string();
        });

    AddCommand(
        "scene", [](const std::vector<std::string>& a) { return Arity(a, 1, "scene NAME"); },
        [](GameHost& h, const std::vector<std::string>& a) {
            return h.engine().scenes().LoadScene(a[0]) ? "" : "unknown scene \"" + a[0] + "\"";
        });

    AddCommand(
        "screenshot",
        [](const std::vector<std::string>& a) { return Arity(a, 1, "screenshot FILE"); },
        [](GameHost& h, const std::vector<std::string>& a) {
            return h.systems().Screenshot(a[0]) ? "" : "could not write \"" + a[0] + "\"";
        });

    AddCommand(
        "dump", [](const std::vector<std::string>& a) { return Arity(a, 1, "dump FILE"); },
        [](GameHost& h, const std::vector<std::string>& a) {
            // With the replace handler, invalid UTF-8 in a string becomes the replacement
            // character; the default handler would throw. The settings equal those of WriteDump in
            // main.cpp, so both kinds of dump have the same layout.
            return WriteFile(
                a[0],
                h.Dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
        });

    AddCommand("restart", none("restart"), [](GameHost& h, const std::vector<std::string>&) {
        // The old session ends before the new one starts, on the same host. If the start fails,
        // its error text stops the script.
        h.EndSession();
        std::string error;
        return h.StartSession(error) ? "" : error;
    });

    // Handled by Run itself; listed so the check accepts it.
    AddCommand("quit", none("quit"),
               [](GameHost&, const std::vector<std::string>&) { return std::string(); });
}
