// What every fuzz target shares: a quiet log, the game's types registered once, and a throw-away copy of
// the assets folder into which a target writes the input as a file.
//
// A new loader gets its target as one file beside this one plus one line in CMakeLists.txt:
//
//   #include "FuzzSupport.h"
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//       holdout::fuzz::Setup();
//       std::string error;
//       MyLoader::Parse(holdout::fuzz::Text(data, size), "my/file.json", error);  // must never crash
//       return 0;
//   }
//
//   holdout_fuzz_target(my_loader SEEDS assets/my)   # seeds: folders of real files, relative to the source
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/Log.h"

namespace holdout {
void RegisterAllTypes();
}

namespace holdout::fuzz {

/// The input as text (any bytes, NULs included).
inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// The folder of this run's assets: made once as a copy of the shipped ones (so inputs may name real
/// templates and data assets), removed at exit.
inline const std::filesystem::path& AssetsRoot() {
    static const std::filesystem::path root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout-fuzz-XXXXXX").string();
        std::filesystem::path made = mkdtemp(pattern.data());
        std::filesystem::copy(std::filesystem::path(HOLDOUT_SOURCE_DIR) / "assets", made,
                              std::filesystem::copy_options::recursive);
        static struct Remover {
            std::filesystem::path path;
            ~Remover() {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
        } remover{made};
        return made;
    }();
    return root;
}

/// Writes `text` to `relative` under AssetsRoot().
inline void WriteAsset(const std::string& relative, const std::string& text) {
    const std::filesystem::path file = AssetsRoot() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

/// Once per process: silence the log (a fuzzer makes millions of broken files) and register the types.
inline void Setup() {
    static const bool done = [] {
        Log::SetEcho(false);
        Log::SetMinimumLevel(LogLevel::Error);
        RegisterAllTypes();
        return true;
    }();
    (void)done;
}

}  // namespace holdout::fuzz
