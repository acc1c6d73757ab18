// The executable's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

struct Options {
    bool headless = false;
    bool help = false;
    bool check = false;
    bool fresh = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string assetsDir;
    std::string saveDir;
    std::string scene;
    std::string screenshot;
    std::optional<uint64_t> seed;
    bool autopilot = false;
    bool autopilotWalk = false;
    /// With --autopilot: the run is finished once the level reaches this (0: the whole world).
    int autopilotUntil = 0;
    /// With --autopilot: the run is finished once this many worlds are (0: every world of the list).
    int autopilotWorlds = 0;
    /// With --autopilot: print every change of the bot's goal.
    bool autopilotLog = false;
    /// A scenario file to set up and play (headless unless `window`).
    std::string scenario;
    /// Where the state is written at the end (and, with the checkpoint's name added, at each
    /// checkpoint of a scenario).
    std::string dumpState;
    /// Where the session is recorded, for --replay.
    std::string record;
    /// A recording to play back and check.
    std::string replay;
    /// Every 60th frame's state hash, one "frame hash" line each.
    std::string hashLog;
    /// For tests of a crash: the process kills itself (SIGKILL: no shutdown, nothing saved on
    /// the way out) as this frame begins.
    std::optional<long long> killAtFrame;
    /// The local clock's reading at the start of the run (local seconds); it advances with game time.
    std::optional<int64_t> now;
    /// For tests of a crash: the process kills itself in the 30th frame of the loading screen
    /// while the stored world number is this one (the loading of that world).
    int killWhileLoading = 0;
    /// Show a scenario or replay in the window.
    bool window = false;

    /// A scenario or a replay: set up from a file, stepped at a fixed frame length, played on a
    /// store in memory.
    bool FromFile() const { return !scenario.empty() || !replay.empty(); }

    /// Parses argv; false (with `error` set) on an unknown option or a missing, empty or bad value.
    static bool Parse(const std::vector<std::string>& args, Options& out, std::string& error);
    static const char* Usage();
};

}  // namespace holdout
