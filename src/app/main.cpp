// holdout: the game's entry point. Parses the command line and runs the game in a window or
// headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    holdout::Options options;
    std::string error;
    if (!holdout::Options::Parse(args, options, error)) {
        std::fprintf(stderr, "holdout: %s\n%s", error.c_str(), holdout::Options::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(holdout::Options::Usage(), stdout);
        return 0;
    }
    holdout::Game game(options);
    return game.Run();
}
