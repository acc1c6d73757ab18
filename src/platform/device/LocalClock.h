// The device's local date and time (the wall clock of the player's time zone), and a test clock
// that stands in for it. Times are whole seconds of local civil time counted from 1970-01-01
// 00:00:00, so a day is always 86400 of them and the calendar arithmetic needs no time zone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace holdout {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  ///< 1..12
    int day = 1;    ///< 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class LocalClock {
public:
    /// Now, in local seconds: the test clock when one is set, else the wall clock.
    static int64_t Now();
    /// Sets the test clock (nullopt: back to the wall clock).
    static void SetTestClock(std::optional<int64_t> localSeconds);

    static LocalDateTime Split(int64_t localSeconds);
    static int64_t Join(const LocalDateTime& t);
    /// "2026-12-25 18:30:00": the date and time text the game stores and writes.
    static std::string Format(int64_t localSeconds);
    /// Reads Format's text back; false for anything else.
    static bool Parse(const std::string& text, int64_t& localSeconds);
    /// Reads an ISO 8601 local date and time: "2026-12-25T18:30:00", "2026-12-25T18:30" or Format's
    /// text; false for anything else (a zone or fraction included).
    static bool ParseIso(const std::string& text, int64_t& localSeconds);
    /// The day number (local seconds / 86400, rounded down).
    static int64_t Day(int64_t localSeconds);
};

}  // namespace holdout
