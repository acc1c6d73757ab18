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

    /// Parses argv; false (with `error` set) on an unknown option or a missing or bad value.
    static bool Parse(const std::vector<std::string>& args, Options& out, std::string& error);
    static const char* Usage();
};

}  // namespace holdout
