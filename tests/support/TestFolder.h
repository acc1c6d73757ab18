// A temp folder of a test's own: named after the test and the test process, so two checkouts (or two
// runs) testing at the same time never share one.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace holdout::testing {

/// `<temp>/holdout-tests/<name>.<run>` (a '/' in `name` becomes '_'); not created, not emptied. The run
/// is the id of the first process that asked; processes it starts (a death test's child) inherit it, so
/// both sides of a death test see the same folder.
inline std::filesystem::path TestFolderPath(std::string name) {
    static const std::string run = [] {
        if (const char* inherited = ::getenv("HOLDOUT_TEST_RUN")) return std::string(inherited);
        const std::string own = std::to_string(::getpid());
        ::setenv("HOLDOUT_TEST_RUN", own.c_str(), 0);
        return own;
    }();
    for (char& c : name)
        if (c == '/') c = '_';
    return std::filesystem::temp_directory_path() / "holdout-tests" / (name + "." + run);
}

}  // namespace holdout::testing
