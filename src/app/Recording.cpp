/*
 * Converts a recorded session to JSON text and back. RecordingToText writes the fields in a fixed
 * layout; ParseRecording turns text into JSON and hands it to Parse, which checks every field
 * before storing it and stops at the first problem with a message that names the file and the
 * place. The run's length is read ahead of the lists, because each timed entry is checked against
 * it. Writer and reader share the format number and the hex form of a hash, so a change to one
 * side has to be made on the other.
 */
#include "app/Recording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/authoring/JsonFile.h"
#include "platform/input/Key.h"

namespace holdout {
namespace {
// Written by RecordingToText and demanded by Parse: raising it makes every file with the old
// number unreadable.
constexpr int kFormat = 1;

// The reverse of HashToHex, and as strict as its output: exactly 16 digits, lowercase only. Each
// digit pushes the earlier ones up four bits, so a text ending in "ff" after fourteen zeros goes
// from 15 to 15 * 16 + 15 = 255. On false, out may hold a partial value.
bool HexToHash(const std::string& text, uint64_t& out) {
    if (text.size() != 16) return false;
    out = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        out = out << 4 | static_cast<uint64_t>(digit);
    }
    return true;
}

// Accepts frames 1 to 100,000,000 and leaves out alone otherwise. The clock list does its own
// check because frame 0 is valid there.
bool Frame(const Json& v, long long& out) {
    if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 100'000'000) return false;
    out = v.get<long long>();
    return true;
}

// Fills r field by field as the checks pass, so after false it holds whatever was read up to the
// problem and must be dropped.
bool Parse(const Json& doc, const std::string& file, Recording& r, std::string& error) {
    auto fail = [&](const std::string& path, const std::string& problem) {
        error = FormatLoadError(file, path, problem);
        return false;
    };
    if (!doc.is_object()) return fail("", "a recording is a JSON object as --record writes it");
    static const char* kKeys[] = {"recording", "scene", "seed",   "screen",
                                  "frames",    "store", "events", "hashes"};
    // Recordings made before pauses and clock readings were kept have neither.
    static const char* kOptional[] = {"pauses", "clock"};
    // Unknown keys are reported before missing ones, so a misspelt required key is named as it
    // stands in the file.
    for (const auto& item : doc.items()) {
        // A plain name, not a structured binding: clang 14 cannot capture those in a lambda.
        const std::string& key = item.key();
        const auto named = [&](const char* k) { return key == k; };
        if (std::none_of(std::begin(kKeys), std::end(kKeys), named) &&
            std::none_of(std::begin(kOptional), std::end(kOptional), named))
            return fail(JsonPathKey("", key), "unknown key '" + key + "' in a recording");
    }
    // The lookups below index a const document, which must not be asked for a key it lacks. The
    // optional keys are therefore guarded by contains where they are read.
    for (const char* k : kKeys)
        if (!doc.contains(k)) return fail("", std::string("the recording has no \"") + k + "\"");
    if (doc["recording"] != Json(kFormat))
        return fail("/recording",
                    "not a recording of this version (expected " + std::to_string(kFormat) + ")");
    if (!doc["scene"].is_string() || doc["scene"].get<std::string>().empty())
        return fail("/scene", "expected the name of a scene");
    r.scene = doc["scene"].get<std::string>();
    // The JSON parser stores whole numbers from 0 as unsigned, so this refuses -1 and 1.5 while
    // letting the full 64-bit range through.
    if (!doc["seed"].is_number_unsigned()) return fail("/seed", "expected a whole number from 0");
    r.seed = doc["seed"].get<uint64_t>();
    const Json& screen = doc["screen"];
    // The order matters: the array and its size are established before an element is touched, and
    // the element's type before its value is taken.
    if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number_integer() ||
        !screen[1].is_number_integer() || screen[0].get<long long>() < 1 || screen[1].get<long long>() < 1 ||
        screen[0].get<long long>() > 16384 || screen[1].get<long long>() > 16384)
        return fail("/screen", "expected [width, height] in pixels");
    r.screen = {screen[0].get<int>(), screen[1].get<int>()};
    // A run of 0 frames is valid, but then every event, pause or hash is refused, since those
    // start at frame 1.
    if (!doc["frames"].is_number_integer() || doc["frames"].get<long long>() < 0 ||
        doc["frames"].get<long long>() > 100'000'000)
        return fail("/frames", "expected the number of frames the run played");
    r.frames = doc["frames"].get<long long>();
    // The store reader is handed error and reports there itself, so there is no fail call here.
    if (!StoreEntriesFromJson(doc["store"], file, "/store", r.store, error)) return false;

    const Json& events = doc["events"];
    if (!events.is_array()) return fail("/events", "expected a list of [frame, held, x, y, keys]");
    // One below the first valid frame, so an event in frame 1 passes the order test. The later
    // lists reset it for the same reason.
    long long last = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string path = JsonPathIndex("/events", i);
        const Json& e = events[i];
        RecordedInput in;
        // Key bits at or above kKeyCount are refused, as they would stand for keys that do not
        // exist.
        if (!e.is_array() || e.size() != 5 || !Frame(e[0], in.frame) ||
            !(e[1] == Json(0) || e[1] == Json(1)) || !e[2].is_number() || !e[3].is_number() ||
            !e[4].is_number_unsigned() || e[4].get<uint64_t>() >= (1ull << kKeyCount))
            return fail(path, "expected [frame from 1, held 0 or 1, x, y, key bits]");
        // Checked as doubles, before the values are narrowed to float below.
        const double x = e[2].get<double>(), y = e[3].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6)
            return fail(path, "the position is not a point of the screen");
        // Strictly rising: two events in one frame are refused, because an event holds the whole
        // input of its frame.
        if (in.frame <= last)
            return fail(path, "out of order: frame " + std::to_string(in.frame) + " comes after frame " +
                                  std::to_string(last));
        if (in.frame > r.frames)
            return fail(path, "frame " + std::to_string(in.frame) + " is after the run's end (" +
                                  std::to_string(r.frames) + ")");
        last = in.frame;
        in.held = e[1] == Json(1);
        in.position = {static_cast<float>(x), static_cast<float>(y)};
        in.keys = static_cast<uint32_t>(e[4].get<uint64_t>());
        r.events.push_back(in);
    }

    if (doc.contains("pauses")) {
        const Json& pauses = doc["pauses"];
        if (!pauses.is_array()) return fail("/pauses", "expected a list of [frame, paused 0 or 1]");
        last = 0;
        for (size_t i = 0; i < pauses.size(); ++i) {
            const std::string path = JsonPathIndex("/pauses", i);
            const Json& p = pauses[i];
            RecordedPause pause;
            if (!p.is_array() || p.size() != 2 || !Frame(p[0], pause.frame) ||
                !(p[1] == Json(0) || p[1] == Json(1)))
                return fail(path, "expected [frame from 1, paused 0 or 1]");
            // Equal frames are allowed, unlike for events: the app can pause and resume before the
            // same frame runs. The list order then tells which came first.
            if (pause.frame < last)
                return fail(path, "out of order: frame " + std::to_string(pause.frame) +
                                      " comes after frame " + std::to_string(last));
            if (pause.frame > r.frames) return fail(path, "after the run's end");
            last = pause.frame;
            pause.paused = p[1] == Json(1);
            r.pauses.push_back(pause);
        }
    }
    if (doc.contains("clock")) {
        const Json& clock = doc["clock"];
        if (!clock.is_array()) return fail("/clock", "expected a list of [frame, local seconds]");
        last = 0;
        for (size_t i = 0; i < clock.size(); ++i) {
            const std::string path = JsonPathIndex("/clock", i);
            const Json& c = clock[i];
            RecordedClockReading reading;
            // Local seconds from 1970 within ten thousand years either way: what a calendar date holds.
            constexpr long long kSpan = 10'000ll * 366 * 86400;
            // A large unsigned number is compared while still unsigned, because taking it as a
            // signed one could wrap it into the range: 18446744073709551615 would read as -1. The
            // span itself is 10,000 * 366 * 86,400 = 316,224,000,000 seconds.
            if (!c.is_array() || c.size() != 2 || !c[0].is_number_integer() || c[0].get<long long>() < 0 ||
                c[0].get<long long>() > r.frames || !c[1].is_number_integer() ||
                (c[1].is_number_unsigned() &&
                 c[1].get<unsigned long long>() > static_cast<unsigned long long>(kSpan)) ||
                c[1].get<long long>() < -kSpan || c[1].get<long long>() > kSpan)
                return fail(path, "expected [frame from 0 to the run's end, local seconds]");
            reading.frame = c[0].get<long long>();
            // Several readings may fall in one frame, so only a step backwards is refused, and
            // their order in the file is kept.
            if (reading.frame < last)
                return fail(path, "out of order: frame " + std::to_string(reading.frame) +
                                      " comes after frame " + std::to_string(last));
            last = reading.frame;
            reading.localSeconds = c[1].get<int64_t>();
            r.clock.push_back(reading);
        }
    }

    const Json& hashes = doc["hashes"];
    if (!hashes.is_array()) return fail("/hashes", "expected a list of [frame, \"hash\"]");
    last = 0;
    for (size_t i = 0; i < hashes.size(); ++i) {
        const std::string path = JsonPathIndex("/hashes", i);
        const Json& h = hashes[i];
        RecordedHash rh;
        if (!h.is_array() || h.size() != 2 || !Frame(h[0], rh.frame) || !h[1].is_string() ||
            !HexToHash(h[1].get<std::string>(), rh.hash))
            return fail(path, "expected [frame, \"16 hex digits\"]");
        // At most one hash a frame, in rising order.
        if (rh.frame <= last)
            return fail(path, "out of order: frame " + std::to_string(rh.frame) + " comes after frame " +
                                  std::to_string(last));
        if (rh.frame > r.frames) return fail(path, "after the run's end");
        last = rh.frame;
        r.hashes.push_back(rh);
    }
    return true;
}
}  // namespace

// Padded with zeros to the full 16 digits, which HexToHash insists on: 255 gives fourteen zeros
// and then "ff".
std::string HashToHex(uint64_t hash) {
    // Sixteen digits and the closing zero that snprintf writes.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Returns either a recording or an error text. The recording is built in a local and moved out
// only when Parse succeeds, so a half-filled one does not reach the caller.
RecordingResult ParseRecording(const std::string& text, const std::string& fileName) {
    RecordingResult result;
    Json doc;
    if (!ParseJsonText(text, fileName, doc, result.error)) return result;
    Recording r;
    if (Parse(doc, fileName, r, result.error)) result.recording = std::move(r);
    return result;
}

// Lays out the outer object by hand and leaves the values that need escaping to the JSON library.
// Nothing is checked here: a recording whose lists are out of order is written as it is and
// refused by Parse later.
std::string RecordingToText(const Recording& r) {
    // One event or hash a line, so a recording reads (and diffs) line by line.
    std::string out = "{\n";
    out += "  \"recording\": " + std::to_string(kFormat) + ",\n";
    // A string that is not UTF-8 (the store takes any bytes) is written with replacement
    // characters rather than not at all.
    constexpr auto kReplace = Json::error_handler_t::replace;
    out += "  \"scene\": " + Json(r.scene).dump(-1, ' ', false, kReplace) + ",\n";
    out += "  \"seed\": " + std::to_string(r.seed) + ",\n";
    out += "  \"screen\": [" + std::to_string(r.screen.x) + ", " + std::to_string(r.screen.y) + "],\n";
    out += "  \"frames\": " + std::to_string(r.frames) + ",\n";
    out += "  \"store\": " + StoreEntriesToJson(r.store).dump(-1, ' ', false, kReplace) + ",\n";
    out += "  \"events\": [";
    for (size_t i = 0; i < r.events.size(); ++i) {
        const RecordedInput& e = r.events[i];
        // Widening a float to double is exact, so the position that Parse narrows back to float is
        // the one recorded. The held flag goes out as 0 or 1, the form Parse expects.
        Json line = Json::array({e.frame, e.held ? 1 : 0, static_cast<double>(e.position.x),
                                 static_cast<double>(e.position.y), e.keys});
        // The comma goes in front of each line but the first, so none is left after the last,
        // which JSON would not allow.
        out += (i ? ",\n    " : "\n    ") + line.dump();
    }
    // An empty list closes on its own line, as "events": [], and a filled one closes on a new
    // line.
    out += r.events.empty() ? "],\n" : "\n  ],\n";
    out += "  \"pauses\": [";
    for (size_t i = 0; i < r.pauses.size(); ++i)
        out += (i ? ", " : "") + Json::array({r.pauses[i].frame, r.pauses[i].paused ? 1 : 0}).dump();
    out += "],\n";
    out += "  \"clock\": [";
    for (size_t i = 0; i < r.clock.size(); ++i)
        out += (i ? ", " : "") + Json::array({r.clock[i].frame, r.clock[i].localSeconds}).dump();
    out += "],\n";
    // Hashes are written as hex text, so tools that read JSON numbers as doubles cannot round
    // them.
    out += "  \"hashes\": [";
    for (size_t i = 0; i < r.hashes.size(); ++i)
        out +=
            (i ? ",\n    " : "\n    ") + Json::array({r.hashes[i].frame, HashToHex(r.hashes[i].hash)}).dump();
    // The last member of the object, so unlike the lists above it ends without a comma.
    out += r.hashes.empty() ? "]\n" : "\n  ]\n";
    out += "}\n";
    return out;
}

}  // namespace holdout
