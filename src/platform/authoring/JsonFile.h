// Reading authored JSON files and naming places inside them: the pieces every loader shares so
// that each error reads "file: /json/path: problem".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/authoring/Schema.h"

namespace holdout {

/// `base` extended by one object key, escaped as a JSON pointer ("/overrides/Graphic~1Part0#Mesh").
std::string JsonPathKey(const std::string& base, std::string_view key);
std::string JsonPathIndex(const std::string& base, size_t index);

/// "file: /path: message" (the path is left out when it is the document itself).
std::string FormatLoadError(const std::string& file, const std::string& jsonPath, const std::string& message);

/// How deep objects and lists may nest in an authored file (the shipped files use a dozen levels); deeper
/// is an error of its own, so no loader recurses without bound.
constexpr int kMaxJsonDepth = 64;

/// Reads and parses `path` (comments allowed). On failure returns false with an error that names
/// `label` (the file as the author knows it, relative to the assets root) and, for bad JSON, the line
/// and column. `missing` tells a file that is not there from one that is broken.
bool ReadJsonFile(const std::filesystem::path& path, const std::string& label, Json& out, std::string& error,
                  bool& missing);

/// Parses `text` as ReadJsonFile does. Beyond JSON itself it refuses nesting deeper than kMaxJsonDepth
/// and numbers beyond what a float holds (1e39, 1e400), with the line and column.
bool ParseJsonText(const std::string& text, const std::string& label, Json& out, std::string& error);

}  // namespace holdout
