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

/// Sees every reading of the local clock, whoever reads it, and may answer it: a recorded session
/// notes each reading, its replay hands the recorded readings back in the same order.
class LocalClockTap {
public:
    virtual ~LocalClockTap() = default;
    /// `reading` is what the clock says now (the test clock, else the wall clock); Now() returns
    /// the answer.
    virtual int64_t Read(int64_t reading) = 0;
};

class LocalClock {
public:
    /// Now, in local seconds: the test clock when one is set, else the wall clock, as the tap (if
    /// any) answers it.
    static int64_t Now();
    /// Sets the test clock (nullopt: back to the wall clock).
    static void SetTestClock(std::optional<int64_t> localSeconds);
    /// Puts `tap` between the clock and every reader (null: none). The tap must outlive its use.
    static void SetTap(LocalClockTap* tap);
    static LocalClockTap* Tap();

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
