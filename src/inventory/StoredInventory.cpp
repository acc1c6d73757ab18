/*
 * Turns stored JSON text into item counts through a streaming parser that calls the reader once
 * per value. The reader tracks nesting depth: 0 is outside the top object, 1 is directly inside
 * it, and anything deeper belongs to a value that cannot be a count. At depth 1 the last key names
 * the item, so a number there goes to Take, while other values add a line to the problems. A
 * handler that returns false ends the parse; the counts taken so far stay in the result.
 */
#include "inventory/StoredInventory.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace holdout {
namespace {

// Walks the stored object without building it: each member of the top object is one item, taken as soon
// as it is read, so whatever comes before a break in the text survives it.
class CountReader {
public:
    using Json = nlohmann::json;
    explicit CountReader(StoredInventory& out) : out_(out) {}

    bool null() { return Scalar("null"); }
    bool boolean(bool) { return Scalar("true or false"); }
    // The parser sends integers written with a minus sign here, so "-0" also arrives and is taken
    // as 0.
    bool number_integer(Json::number_integer_t value) {
        if (depth_ != 1) return Continue();
        if (value < 0) {
            Problem("the count of '" + key_ + "' is negative (" + std::to_string(value) + "); read as 0");
            return Take(0);
        }
        if (value > std::numeric_limits<int>::max()) return Unreadable(std::to_string(value));
        return Take(static_cast<int>(value));
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        if (depth_ != 1) return Continue();
        if (value > static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max()))
            return Unreadable(std::to_string(value));
        return Take(static_cast<int>(value));
    }
    // Numbers with a fraction or exponent land here, as do integers too large for 64 bits. Whole
    // values still count: 3.0 gives 3 and 1e2 gives 100, while 2.5 and 3e9 are reported and
    // dropped.
    bool number_float(Json::number_float_t value, const std::string& text) {
        if (depth_ != 1) return Continue();
        if (std::isfinite(value) && value == std::trunc(value) && value >= 0.0 &&
            value <= static_cast<double>(std::numeric_limits<int>::max()))
            return Take(static_cast<int>(value));
        if (std::isfinite(value) && value == std::trunc(value) && value < 0.0 && value >= -1e18) {
            Problem("the count of '" + key_ + "' is negative (" + text + "); read as 0");
            return Take(0);
        }
        return Unreadable(text);
    }
    bool string(std::string&) { return Scalar("text"); }
    bool binary(Json::binary_t&) { return Scalar("binary"); }
    bool start_object(std::size_t) { return Open(); }
    bool start_array(std::size_t) {
        if (depth_ == 0) {
            Problem("the text is a list, not an object of counts");
            return false;
        }
        return Open();
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // Keys of nested objects are ignored, so key_ keeps naming the item whose value is being read.
    bool key(std::string& name) {
        if (depth_ == 1) key_ = name;
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception&) {
        // For an empty text this reports a cut after byte 0.
        Problem(position >= textSize_ ? "the text is cut short after byte " + std::to_string(textSize_)
                                      : "the text is broken at byte " + std::to_string(position));
        return false;
    }

    std::size_t textSize_ = 0;

private:
    bool Open() {
        if (depth_ == 0 && !sawTop_) {
            sawTop_ = true;
            depth_ = 1;
            return true;
        }
        // Reported once on entry; the contents sit at depth 2 or more and pass silently. {"Wood":
        // [1, 2], "Cash": 5} gives one problem and Cash 5.
        if (depth_ == 1) Problem("the count of '" + key_ + "' is not a whole number");
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    // A lone value as the whole text ends the parse, but a wrong kind of value for one item costs
    // only that item.
    bool Scalar(const char* what) {
        if (depth_ == 0) {
            Problem(std::string("the text is ") + what + ", not an object of counts");
            return false;
        }
        if (depth_ == 1) Problem("the count of '" + key_ + "' is " + what + ", not a whole number");
        return true;
    }
    bool Unreadable(const std::string& text) {
        Problem("the count of '" + key_ + "' (" + text + ") is not a whole number the game can hold");
        return true;
    }
    bool Continue() { return true; }
    // A repeated key keeps its first place and takes the latest readable count: {"Wood": 3,
    // "Wood": 5} gives a single Wood entry of 5.
    bool Take(int count) {
        for (auto& [name, value] : out_.counts)
            if (name == key_) {
                value = count;
                return true;
            }
        out_.counts.emplace_back(key_, count);
        return true;
    }
    void Problem(std::string text) { out_.problems.push_back(std::move(text)); }

    StoredInventory& out_;
    int depth_ = 0;
    bool sawTop_ = false;
    std::string key_;
};

}  // namespace

StoredInventory StoredInventory::Read(const std::string& text) {
    StoredInventory result;
    CountReader reader(result);
    // Must be set before parsing, since parse_error compares against it.
    reader.textSize_ = text.size();
    try {
        nlohmann::json::sax_parse(text, &reader);
    } catch (const std::exception& e) {
        // The reader writes straight into result, so counts taken before the exception are still
        // returned.
        result.problems.push_back(std::string("the text cannot be read: ") + e.what());
    }
    return result;
}

}  // namespace holdout
