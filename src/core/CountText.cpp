#include "core/CountText.h"

namespace holdout {

namespace {
/// `value` / `unit` with one decimal below 100 of the unit, none above, cut toward zero.
std::string Scaled(std::int64_t value, std::int64_t unit, const char* suffix) {
    const std::int64_t whole = value / unit;
    if (whole >= 100) return std::to_string(whole) + suffix;
    const std::int64_t tenth = value % unit / (unit / 10);
    return std::to_string(whole) + (tenth ? "." + std::to_string(tenth) : std::string()) + suffix;
}
}  // namespace

std::string CountText(std::int64_t count) {
    if (count < 0) return "-" + CountText(-count);
    if (count < 10'000) return std::to_string(count);
    if (count < 1'000'000) return Scaled(count, 1'000, "k");
    return Scaled(count, 1'000'000, "M");
}

}  // namespace holdout
