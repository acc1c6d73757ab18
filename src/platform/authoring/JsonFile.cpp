#include "platform/authoring/JsonFile.h"

#include <fstream>
#include <sstream>

namespace holdout {

std::string JsonPathKey(const std::string& base, std::string_view key) {
    std::string out = base;
    out.reserve(base.size() + key.size() + 1);
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonPathIndex(const std::string& base, size_t index) {
    return base + "/" + std::to_string(index);
}

std::string FormatLoadError(const std::string& file, const std::string& jsonPath,
                            const std::string& message) {
    if (jsonPath.empty()) return file + ": " + message;
    return file + ": " + jsonPath + ": " + message;
}

bool ParseJsonText(const std::string& text, const std::string& label, Json& out, std::string& error) {
    try {
        out = Json::parse(text, nullptr, true, true);
        return true;
    } catch (const Json::parse_error& e) {
        // The library's own column is unreliable next to line breaks, so count from the byte offset
        // (1-based, the last character read).
        size_t at = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, text.size());
        size_t line = 1, lineStart = 0;
        for (size_t i = 0; i < at; ++i)
            if (text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        size_t column = at - lineStart + 1;
        std::string what = e.what();
        auto col = what.find("column ");
        auto sep = col == std::string::npos ? std::string::npos : what.find(": ", col);
        std::string problem = sep == std::string::npos ? what : what.substr(sep + 2);
        error =
            label + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + problem;
    } catch (const std::exception& e) {
        error = label + ": " + e.what();
    }
    return false;
}

bool ReadJsonFile(const std::filesystem::path& path, const std::string& label, Json& out, std::string& error,
                  bool& missing) {
    missing = false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        missing = true;
        error = label + ": no such file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = label + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJsonText(text.str(), label, out, error);
}

}  // namespace holdout
