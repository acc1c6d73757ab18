// A throw-away save folder and a log listener for the store tests.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace holdout::testing {

/// A fresh folder under the system temp folder, removed with everything in it on destruction.
class TempSaveDir {
public:
    TempSaveDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout-store-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempSaveDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempSaveDir(const TempSaveDir&) = delete;
    TempSaveDir& operator=(const TempSaveDir&) = delete;

    std::filesystem::path path;
};

/// Collects every log line while alive, and keeps them off stderr.
class LogCapture {
public:
    LogCapture() {
        Log::SetEcho(false);
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
            lines.push_back(line);
        });
    }
    ~LogCapture() {
        Log::SetSink({});
        Log::SetEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;
    std::vector<std::string> lines;  ///< every line, errors included
};

}  // namespace holdout::testing
