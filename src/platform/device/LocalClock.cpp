/*
 * Turns the wall clock into a count of local civil seconds and converts that count to and from
 * calendar fields and text. The time zone enters only where the wall clock is read; the rest is
 * plain arithmetic on 86400-second days. A reading comes from the test clock or the system, then
 * passes through the tap if one is set, and both overrides are shared by the whole process.
 */
#include "platform/device/LocalClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace holdout {

namespace {
std::optional<int64_t> g_testClock;
LocalClockTap* g_tap = nullptr;

int64_t Reading() {
    if (g_testClock) return *g_testClock;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalDateTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
    return LocalClock::Join(t);
}

// Integer division truncates toward zero, so -1 / 86400 gives 0 with remainder -1; the signs
// differ, and the quotient drops to -1. Times before 1970 thus fall on the right day.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

int64_t LocalClock::Now() {
    const int64_t reading = Reading();
    return g_tap ? g_tap->Read(reading) : reading;
}

void LocalClock::SetTestClock(std::optional<int64_t> localSeconds) {
    g_testClock = localSeconds;
}

void LocalClock::SetTap(LocalClockTap* tap) {
    g_tap = tap;
}

LocalClockTap* LocalClock::Tap() {
    return g_tap;
}

LocalDateTime LocalClock::Split(int64_t localSeconds) {
    using namespace std::chrono;
    const int64_t days = FloorDiv(localSeconds, 86400);
    // Rounding the day down keeps this within 0..86399: for -1 it is 86399, giving 1969-12-31
    // 23:59:59.
    const int64_t rest = localSeconds - days * 86400;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    LocalDateTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

int64_t LocalClock::Join(const LocalDateTime& t) {
    using namespace std::chrono;
    const year_month_day ymd{year{t.year}, month{static_cast<unsigned>(t.month)},
                             day{static_cast<unsigned>(t.day)}};
    const int64_t days = sys_days{ymd}.time_since_epoch().count();
    return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

std::string LocalClock::Format(int64_t localSeconds) {
    const LocalDateTime t = Split(localSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

bool LocalClock::Parse(const std::string& text, int64_t& localSeconds) {
    LocalDateTime t;
    char tail = 0;
    // The final %c matches only if something follows the seconds, raising the count to 7, so
    // trailing text is refused.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &tail) != 6)
        return false;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 60)
        return false;
    const std::chrono::year_month_day ymd{std::chrono::year{t.year},
                                          std::chrono::month{static_cast<unsigned>(t.month)},
                                          std::chrono::day{static_cast<unsigned>(t.day)}};
    // Catches days the month lacks, such as 2026-02-30, which pass the range test; Join does not
    // check. The output is written only on success.
    if (!ymd.ok()) return false;
    localSeconds = Join(t);
    return true;
}

bool LocalClock::ParseIso(const std::string& text, int64_t& localSeconds) {
    std::string plain = text;
    if (plain.size() > 10 && plain[10] == 'T') plain[10] = ' ';
    if (plain.size() == 16) plain += ":00";
    // "2026-12-25T18:30" has grown from 16 to 19 characters by here; a trailing "Z" after the
    // seconds makes 20 and fails.
    return plain.size() == 19 && Parse(plain, localSeconds);
}

int64_t LocalClock::Day(int64_t localSeconds) {
    return FloorDiv(localSeconds, 86400);
}

}  // namespace holdout
