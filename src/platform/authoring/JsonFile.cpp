#include "platform/authoring/JsonFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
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

namespace {

// Builds the document as the library's own parser does, but stops at nesting deeper than the game allows
// (the loaders walk documents recursively) and at numbers no game value can hold, and keeps the byte
// offset of whatever went wrong so the message can give its line and column.
class CheckedSax : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit CheckedSax(Json& out) : json_sax_dom_parser(out, false) {}

    bool start_object(std::size_t elements) {
        if (++depth > kMaxJsonDepth) return TooDeep();
        return json_sax_dom_parser::start_object(elements);
    }
    bool start_array(std::size_t elements) {
        if (++depth > kMaxJsonDepth) return TooDeep();
        return json_sax_dom_parser::start_array(elements);
    }
    bool end_object() {
        --depth;
        return json_sax_dom_parser::end_object();
    }
    bool end_array() {
        --depth;
        return json_sax_dom_parser::end_array();
    }
    bool number_float(Json::number_float_t value, const std::string& text) {
        if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
            problem = "the number " + text + " is too large (numbers reach 3.4e38 at most)";
            tooLargeNumber = text;
            return false;
        }
        return json_sax_dom_parser::number_float(value, text);
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& /*lastToken*/, const Exception& e) {
        at = position;
        std::string what = e.what();
        if (e.id == 406) {
            // The library's "number overflow parsing '1e400'".
            auto quote = what.find('\'');
            std::string number = quote == std::string::npos ? what : what.substr(quote);
            problem = "the number " + number + " is too large (numbers reach 3.4e38 at most)";
            return false;
        }
        auto col = what.find("column ");
        auto sep = col == std::string::npos ? std::string::npos : what.find(": ", col);
        if (sep != std::string::npos) {
            problem = what.substr(sep + 2);
        } else {
            auto bracket = what.find("] ");
            problem = bracket == std::string::npos ? what : what.substr(bracket + 2);
        }
        return false;
    }

    int depth = 0;
    bool tooDeep = false;
    std::string tooLargeNumber;  ///< the text of a float refused as too large
    std::size_t at = 0;          ///< 1-based offset of the last byte read at a syntax error; 0: unknown
    std::string problem;

private:
    bool TooDeep() {
        tooDeep = true;
        problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
};

// When a string or a comment starts at `i`, moves `i` to its last byte and says so.
bool SkipStringOrComment(const std::string& text, std::size_t& i) {
    const char c = text[i];
    if (c == '"') {
        for (++i; i < text.size() && text[i] != '"'; ++i)
            if (text[i] == '\\') ++i;
        return true;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
        while (i < text.size() && text[i] != '\n') ++i;
        return true;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
        auto end = text.find("*/", i + 2);
        i = end == std::string::npos ? text.size() : end + 1;
        return true;
    }
    return false;
}

// The offset just past the bracket that opens level `level`, skipping strings and comments; 0 if none.
std::size_t FindNesting(const std::string& text, int level) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (SkipStringOrComment(text, i)) continue;
        const char c = text[i];
        if (c == '[' || c == '{') {
            if (++depth >= level) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

// The offset just past the first occurrence of a number token outside strings and comments; 0 if none.
std::size_t FindNumber(const std::string& text, const std::string& number) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (SkipStringOrComment(text, i)) continue;
        if (text.compare(i, number.size(), number) == 0) return i + 1;
    }
    return 0;
}

std::string LineAndColumn(const std::string& text, std::size_t offset) {
    // `offset` is 1-based: the last character read.
    std::size_t at = offset == 0 ? 0 : std::min<std::size_t>(offset - 1, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

}  // namespace

bool ParseJsonText(const std::string& text, const std::string& label, Json& out, std::string& error) {
    Json doc;
    CheckedSax sax(doc);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, true, true);
    } catch (const std::exception& e) {
        error = label + ": " + e.what();
        return false;
    }
    if (ok) {
        out = std::move(doc);
        return true;
    }
    std::size_t at = sax.at;
    if (sax.tooDeep) at = FindNesting(text, kMaxJsonDepth + 1);
    if (!sax.tooLargeNumber.empty()) at = FindNumber(text, sax.tooLargeNumber);
    error = at == 0 && sax.tooDeep ? label + ": " + sax.problem
                                   : label + ": " + LineAndColumn(text, at) + ": " + sax.problem;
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
