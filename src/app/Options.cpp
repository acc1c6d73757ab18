/*
 * Turns the program's arguments into an Options value and holds the help text. Parse goes through
 * the arguments once, left to right, filling the fields of the options it knows and stopping at
 * the first bad one with a message in error. Options that take a value pull it from the next
 * argument through small helpers that share the loop's index. Combinations are judged only after
 * the loop, so the order in which options are given does not change which combinations are
 * refused. A false result can leave out partly filled.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>

#include "platform/device/LocalClock.h"

namespace holdout {
namespace {
// Reads the whole text as one decimal number. from_chars takes no leading space and no plus sign,
// and accepts a minus only for a signed T, so "-1" fails for the unsigned seed. An empty text, or
// a number too large for T, comes back as an error code.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // Both tests are needed: "12x" converts to 12 without an error, but p stops at the x, short of
    // end.
    return ec == std::errc() && p == end;
}
}  // namespace

// The literals join into one static string, so the caller has nothing to free. Parse does not read
// this text: an option added there has to be written here by hand as well.
const char* Options::Usage() {
    return "usage: holdout [options]\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --assets DIR        the authored data folder\n"
           "  --save DIR          the save folder (preferences store)\n"
           "  --fresh             start from an empty save (the old store is set aside)\n"
           "  --seed N            seed of the random source\n"
           "  --scene NAME        start in this scene\n"
           "  --screenshot FILE   write what the camera sees to a PNG after the run\n"
           "  --autopilot         a bot plays the world through the real input path, prints the game\n"
           "                      time of each level and exits 0 when done, 1 when stuck\n"
           "  --autopilot-until L with --autopilot: done once the level reaches L\n"
           "  --autopilot-worlds N with --autopilot: done once N worlds are finished\n"
           "  --autopilot-log     with --autopilot: print each goal the bot takes up\n"
           "  --autopilot-walk    a bot walks the player around\n"
           "  --scenario FILE     set up and play the scenario in FILE (headless unless --window)\n"
           "  --replay FILE       play back a recording and check it reaches the same states\n"
           "  --record FILE       record the session (seed, store, input) for --replay\n"
           "  --dump-state FILE   write the game's state to FILE at the end (and at checkpoints)\n"
           "  --hash-log FILE     write the state hash of every 60th frame to FILE\n"
           "  --window            show a scenario or replay in a window\n"
           "  --now TIME          the local clock reads TIME (ISO 8601) as the run starts, then runs on\n"
           "  --kill-at-frame N   (for tests) die by SIGKILL as frame N begins, as a crash would\n"
           "  --kill-while-loading W (for tests) die by SIGKILL while the loading screen loads world W\n"
           "  --check             load every authored file, report errors, exit\n"
           "  --help              this text\n";
}

// Changes only the fields that the given options concern; the others keep what the caller passed
// in. When an option is repeated, the later value replaces the earlier one.
bool Options::Parse(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument, whatever it looks like, and moves the loop's index onto it. For
        // {"--frames", "60"} i goes from 0 to 1 here, the loop's own step makes it 2, and 60 is
        // not read as an option.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // The name a is a reference bound to the option itself, so messages made after this
            // step still name the option and not its value.
            v = args[++i];
            return true;
        };
        // A file, folder or scene named by an empty text would quietly become the default one
        // (the player's real save, say): it is refused.
        auto named = [&](std::string& v) {
            if (!value(v)) return false;
            if (v.empty()) {
                error = a + " needs a name, not an empty text";
                return false;
            }
            return true;
        };
        std::string v;
        // A whole number from 1 (`what` says what it counts, for the message).
        auto countFrom1 = [&](int& n, const char* what) {
            if (!value(v)) return false;
            // 0 is refused because it is the value these fields hold by default, when the option
            // is absent.
            if (!ParseNumber(v, n) || n < 1) {
                error = a + " takes " + what + " (a whole number from 1), not '" + v + "'";
                return false;
            }
            return true;
        };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Only sets the flag: the arguments after it are still read, and a bad one still fails
            // the parse.
            out.help = true;
        } else if (a == "--check") {
            out.check = true;
        } else if (a == "--fresh") {
            out.fresh = true;
        } else if (a == "--autopilot") {
            out.autopilot = true;
        } else if (a == "--autopilot-walk") {
            out.autopilotWalk = true;
        } else if (a == "--autopilot-log") {
            // The options that refine the autopilot also turn it on, so --autopilot need not be
            // given with them, and the clash test after the loop can look at this one flag for all
            // of them.
            out.autopilotLog = true;
            out.autopilot = true;
        } else if (a == "--autopilot-until") {
            if (!countFrom1(out.autopilotUntil, "a level")) return false;
            out.autopilot = true;
        } else if (a == "--autopilot-worlds") {
            if (!countFrom1(out.autopilotWorlds, "a number of worlds")) return false;
            out.autopilot = true;
        } else if (a == "--kill-while-loading") {
            if (!countFrom1(out.killWhileLoading, "a world number")) return false;
        } else if (a == "--kill-at-frame") {
            // Parsed into a local and copied once it has passed, so a refused number does not
            // reach the optional.
            long long n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 1) {
                error = "--kill-at-frame takes a frame number (a whole number from 1), not '" + v + "'";
                return false;
            }
            out.killAtFrame = n;
        } else if (a == "--now") {
            int64_t t = 0;
            if (!value(v)) return false;
            if (!LocalClock::ParseIso(v, t)) {
                error = "--now takes a local date and time (ISO 8601, 2027-01-04T18:30:00), not '" + v + "'";
                return false;
            }
            out.now = t;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return false;
            // 0 is allowed here and counts as given: an optional that holds 0 still differs from
            // an unset one in the clash test below.
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames takes a whole number of frames, not '" + v + "'";
                return false;
            }
            out.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            // strtod converts as much as it can, so its stopping point is checked at both ends:
            // still at the start means nothing was read, as for an empty text, and a character
            // left over means trailing text, as in "5s".
            if (end == v.c_str() || *end != '\0' || s < 0) {
                error = "--seconds takes a number of seconds, not '" + v + "'";
                return false;
            }
            out.seconds = s;
        } else if (a == "--seed") {
            uint64_t n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return false;
            }
            out.seed = n;
        } else if (a == "--assets") {
            if (!named(out.assetsDir)) return false;
        } else if (a == "--save") {
            if (!named(out.saveDir)) return false;
        } else if (a == "--scene") {
            if (!named(out.scene)) return false;
        } else if (a == "--screenshot") {
            if (!named(out.screenshot)) return false;
        } else if (a == "--scenario") {
            if (!named(out.scenario)) return false;
        } else if (a == "--replay") {
            if (!named(out.replay)) return false;
        } else if (a == "--record") {
            if (!named(out.record)) return false;
        } else if (a == "--dump-state") {
            if (!named(out.dumpState)) return false;
        } else if (a == "--hash-log") {
            if (!named(out.hashLog)) return false;
        } else if (a == "--window") {
            out.window = true;
        } else {
            // Whatever matched no branch ends here, stray words without dashes included.
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // A scenario or a replay brings its own scene, seed, store, input and length.
    const char* from = !out.scenario.empty() ? "--scenario" : "--replay";
    // After this test at most one of the two files is set, so from names the right one in the
    // messages below.
    if (!out.scenario.empty() && !out.replay.empty()) {
        error = "--scenario and --replay cannot be combined";
        return false;
    }
    if (out.FromFile()) {
        // Picks the first clashing option in the order of this chain, so the message names one
        // clash at a time. Frames and seconds are tested for being given, not for their value:
        // --frames 0 clashes too.
        const char* clash = out.autopilot || out.autopilotWalk ? "--autopilot"
                            : out.frames || out.seconds        ? "--frames and --seconds"
                            : !out.scene.empty()               ? "--scene"
                            : out.fresh                        ? "--fresh"
                            : !out.screenshot.empty()          ? "--screenshot"
                            : out.check                        ? "--check"
                                                               : nullptr;
        if (clash) {
            error = std::string(from) + " brings its own scene, store, input and length: " + clash +
                    " cannot be combined with it";
            return false;
        }
        // Needed only in this branch: without a scenario or replay, --window is refused below
        // whatever else is given.
        if (out.window && out.headless) {
            error = "--window and --headless cannot be combined";
            return false;
        }
        // A scenario may still be given a --seed, which is why the seed is tested apart from the
        // list above.
        if (!out.replay.empty() && out.seed) {
            error = "--replay plays with the recording's seed: --seed cannot be combined with it";
            return false;
        }
    } else if (out.window) {
        error = "--window goes with --scenario or --replay (the game opens a window by itself)";
        return false;
    }
    return true;
}

}  // namespace holdout
