// The command line: options that name a file, a folder or a scene refuse an empty name rather
// than fall back to the default (for --save, the player's real save folder).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace holdout {
namespace {

TEST(Options, AnEmptyNameIsRefusedForEveryOptionThatNamesSomething) {
    for (const char* option : {"--save", "--assets", "--scene", "--screenshot", "--scenario", "--replay",
                               "--record", "--dump-state", "--hash-log"}) {
        SCOPED_TRACE(option);
        Options options;
        std::string error;
        EXPECT_FALSE(Options::Parse({"--headless", option, ""}, options, error));
        EXPECT_NE(error.find(option), std::string::npos) << error;
        EXPECT_NE(error.find("empty"), std::string::npos) << error;
    }
    Options options;
    std::string error;
    ASSERT_TRUE(Options::Parse({"--save", "somewhere"}, options, error)) << error;
    EXPECT_EQ(options.saveDir, "somewhere");
}

}  // namespace
}  // namespace holdout
