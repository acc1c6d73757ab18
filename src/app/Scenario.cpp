/*
 * Reads a scenario's JSON text into a Scenario whose times are all frame numbers. ParseScenario
 * parses the text and gives the document to a Reader, whose Parse settles the run's length first
 * and then checks the gestures, pauses and checkpoints against it. The Reader's checks return
 * false at the first problem and leave the message in its error field, which ParseScenario passes
 * on. FrameAtTime and PathPolls hold the time arithmetic: the first turns a moment into a frame,
 * the second a gesture's duration into a number of polls, from which the Reader tells whether two
 * gestures overlap.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/authoring/JsonFile.h"
#include "platform/device/LocalClock.h"

namespace holdout {
namespace {

// A scenario is an engineer's or designer's tool file: a misspelt key is an error, not ignored,
// so a check that silently tests nothing cannot happen.
class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    // Returns false so that a check can record its message and leave in one statement. Callers
    // must pass the false on at once, or a later failure would overwrite the message.
    bool Fail(const std::string& path, const std::string& problem) {
        error = FormatLoadError(file_, path, problem);
        return false;
    }

    // Expects an object, which the callers make sure of first. They call it before reading values,
    // so that "second" written for "seconds" is reported as an unknown key with the list of valid
    // ones, not as a missing length.
    bool OnlyKeys(const Json& object, const std::string& path, std::initializer_list<const char*> allowed,
                  const char* what) {
        for (const auto& item : object.items()) {
            // A plain name, not a structured binding: clang 14 cannot capture those in a lambda.
            const std::string& key = item.key();
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
                std::string list;
                for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
                return Fail(JsonPathKey(path, key),
                            "unknown key '" + key + "' (" + what + " has " + list + ")");
            }
        }
        return true;
    }

    // Refuses 2.0 as well as 2.5, since both are stored as floating point. On false, out may
    // already hold the number that was too small.
    bool WholeNumber(const Json& value, const std::string& path, long long min, long long& out) {
        // An unsigned value past the signed range would turn negative in the conversion below, so
        // large ones are stopped while still unsigned.
        if (!value.is_number_integer() ||
            (value.is_number_unsigned() && value.get<unsigned long long>() > (1ull << 62)))
            return Fail(path, "expected a whole number, not " + value.dump());
        out = value.get<long long>();
        if (out < min) return Fail(path, "expected a whole number of at least " + std::to_string(min));
        return true;
    }

    // Zero is allowed here; a caller that needs a positive time tests for that itself. The upper
    // limit also keeps the later division and rounding to a frame well within a long long.
    bool Seconds(const Json& value, const std::string& path, double& out) {
        if (!value.is_number()) return Fail(path, "expected a number of seconds, not " + value.dump());
        out = value.get<double>();
        if (!std::isfinite(out) || out < 0 || out > 1e7)
            return Fail(path, "expected a number of seconds from 0 to 10000000");
        return true;
    }

    /// A point of the reference screen: [x, y].
    bool Point(const Json& value, const std::string& path, glm::vec2& out) {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
            return Fail(path, "expected a screen point [x, y], not " + value.dump());
        const double x = value[0].get<double>(), y = value[1].get<double>();
        // The edges belong to the screen: [0, 0] and [1080, 1920] are both accepted.
        if (!(x >= 0 && x <= kReferenceScreen.x && y >= 0 && y <= kReferenceScreen.y))
            return Fail(path, "the point " + value.dump() + " is off the 1080 x 1920 reference screen");
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }

    /// "at" (seconds) or "frame": exactly one of them.
    bool When(const Json& object, const std::string& path, long long& frame) {
        const bool at = object.contains("at"), byFrame = object.contains("frame");
        // The two flags are equal exactly when both keys are there or neither is, so one test
        // covers both mistakes.
        if (at == byFrame)
            return Fail(path, "give either \"at\" (seconds) or \"frame\", not both or neither");
        if (at) {
            double seconds = 0;
            if (!Seconds(object["at"], JsonPathKey(path, "at"), seconds)) return false;
            // A time is moved up to frame 1 when it rounds to less, so "at": 0 is valid, while
            // "frame": 0 is refused below. Neither way is checked against the run's end here: the
            // callers do that.
            frame = FrameAtTime(seconds);
            return true;
        }
        return WholeNumber(object["frame"], JsonPathKey(path, "frame"), 1, frame);
    }

    // Reads one gesture in steps: its start, then the one key that names its kind, then its
    // duration if that kind has one, and last its points. It also works out lastFrame, the last
    // frame the gesture occupies, which Parse needs to keep gestures apart. Expects a fresh out,
    // since points are appended to it.
    bool Gesture(const Json& g, const std::string& path, ScenarioGesture& out) {
        if (!g.is_object())
            return Fail(path, "expected a gesture object such as {\"at\": 1, \"tap\": [540, 960]}");
        if (!OnlyKeys(g, path, {"at", "frame", "tap", "press", "move", "release", "drag", "hold", "seconds"},
                      "a gesture"))
            return false;
        if (!When(g, path, out.frame)) return false;
        static const std::pair<const char*, ScenarioGesture::Kind> kinds[] = {
            {"tap", ScenarioGesture::Kind::Tap},   {"press", ScenarioGesture::Kind::Press},
            {"move", ScenarioGesture::Kind::Move}, {"release", ScenarioGesture::Kind::Release},
            {"drag", ScenarioGesture::Kind::Drag}, {"hold", ScenarioGesture::Kind::Hold}};
        const char* kindName = nullptr;
        for (const auto& [name, kind] : kinds)
            if (g.contains(name)) {
                // Goes on looking after the first match to catch a second one: a gesture with both
                // "tap" and "drag" is refused, whichever comes first in the file.
                if (kindName)
                    return Fail(path,
                                std::string("a gesture is one of tap, press, move, release, drag, hold; "
                                            "this one has both ") +
                                    kindName + " and " + name);
                kindName = name;
                out.kind = kind;
            }
        if (!kindName) return Fail(path, "a gesture needs one of tap, press, move, release, drag, hold");
        const std::string at = JsonPathKey(path, kindName);
        const Json& value = g[kindName];
        const bool timed = out.kind == ScenarioGesture::Kind::Drag || out.kind == ScenarioGesture::Kind::Hold;
        // Drag and hold must have "seconds" and the other kinds must not, so any difference
        // between the two flags is an error, and timed tells which one.
        if (timed != g.contains("seconds"))
            return Fail(path, timed ? std::string("a ") + kindName + " needs \"seconds\", how long it lasts"
                                    : std::string("a ") + kindName + " takes no \"seconds\"");
        if (timed) {
            double seconds = 0;
            if (!Seconds(g["seconds"], JsonPathKey(path, "seconds"), seconds)) return false;
            // The limit of an hour also bounds the loop in PathPolls, which takes one step for
            // each frame of the duration.
            if (seconds <= 0 || seconds > 3600)
                return Fail(JsonPathKey(path, "seconds"),
                            "a gesture lasts longer than 0 s and at most an hour");
            out.seconds = static_cast<float>(seconds);
        }
        switch (out.kind) {
            case ScenarioGesture::Kind::Release:
                // A release has no point of its own, so only the literal true is accepted and
                // points stays empty.
                if (value != Json(true)) return Fail(at, "write \"release\": true");
                out.lastFrame = out.frame;
                return true;
            case ScenarioGesture::Kind::Drag: {
                // One point would give no path to move along. The points may still coincide, as
                // their distance is not checked.
                if (!value.is_array() || value.size() < 2)
                    return Fail(at, "a drag's path is a list of at least two points [[x, y], [x, y], ...]");
                for (size_t i = 0; i < value.size(); ++i) {
                    glm::vec2 p;
                    if (!Point(value[i], JsonPathIndex(at, i), p)) return false;
                    out.points.push_back(p);
                }
                // The start frame is itself one of the polls, hence the minus one: a drag of 4
                // polls from frame 10 occupies frames 10 to 13.
                out.lastFrame = out.frame + PathPolls(out.seconds) - 1;
                return true;
            }
            // Tap, press, move and hold all take a single point and differ only in how many polls
            // they last.
            default: {
                glm::vec2 p;
                if (!Point(value, at, p)) return false;
                out.points.push_back(p);
                long long polls = out.kind == ScenarioGesture::Kind::Tap    ? 2
                                  : out.kind == ScenarioGesture::Kind::Hold ? PathPolls(out.seconds)
                                                                            : 1;
                // A tap in frame 10 has 2 polls and ends in frame 11; a press or move ends in the
                // frame it starts in.
                out.lastFrame = out.frame + polls - 1;
                return true;
            }
        }
    }

    // Fills s as it goes, so after false it is incomplete and must be dropped. The run's length
    // has to be known before the timeline, pauses and checkpoints are read, because each entry is
    // compared with s.frames.
    bool Parse(const Json& doc, Scenario& s) {
        if (!doc.is_object())
            return Fail("", "a scenario is a JSON object with \"scene\", \"seconds\" or \"frames\", ...");
        if (!OnlyKeys(doc, "",
                      {"scene", "seed", "store", "timeline", "seconds", "frames", "checkpoints", "pauses", "now",
                       "awayCard"},
                      "a scenario"))
            return false;
        if (!doc.contains("scene")) return Fail("", "the scenario names no \"scene\"");
        if (!doc["scene"].is_string() || doc["scene"].get<std::string>().empty())
            return Fail("/scene", "expected the name of a scene");
        s.scene = doc["scene"].get<std::string>();
        if (doc.contains("seed")) {
            if (!doc["seed"].is_number_unsigned()) return Fail("/seed", "expected a whole number from 0");
            s.seed = doc["seed"].get<uint64_t>();
        }
        // The store reader writes its message straight into error, so false is returned without a
        // call to Fail.
        if (doc.contains("store") && !StoreEntriesFromJson(doc["store"], file_, "/store", s.store, error))
            return false;
        // Left unset when the key is absent, so whoever plays the scenario can tell that no clock
        // time was asked for.
        if (doc.contains("now")) {
            int64_t t = 0;
            if (!doc["now"].is_string() || !LocalClock::ParseIso(doc["now"].get<std::string>(), t))
                return Fail("/now", "expected a local date and time (ISO 8601, \"2027-01-04T18:30:00\")");
            s.now = t;
        }
        if (doc.contains("awayCard")) {
            if (!doc["awayCard"].is_boolean()) return Fail("/awayCard", "expected true or false");
            s.awayCard = doc["awayCard"].get<bool>();
        }

        const bool seconds = doc.contains("seconds"), frames = doc.contains("frames");
        if (seconds == frames)
            return Fail("", "give the run's length as either \"seconds\" or \"frames\", not both or neither");
        if (seconds) {
            double length = 0;
            if (!Seconds(doc["seconds"], "/seconds", length)) return false;
            // Unlike FrameAtTime this may give 0, as a length of no frames is valid. Any gesture,
            // pause or checkpoint is then refused, because their frames start at 1.
            s.frames = std::llround(length / kScenarioFrameTime);
        } else if (!WholeNumber(doc["frames"], "/frames", 0, s.frames)) {
            return false;
        }
        // Tested after both forms of the length have become frames, so one limit covers them, and
        // the message points to the key that was used.
        if (s.frames > 100'000'000) return Fail(seconds ? "/seconds" : "/frames", "the run is too long");

        if (doc.contains("timeline")) {
            const Json& timeline = doc["timeline"];
            if (!timeline.is_array()) return Fail("/timeline", "expected a list of gestures");
            for (size_t i = 0; i < timeline.size(); ++i) {
                const std::string path = JsonPathIndex("/timeline", i);
                ScenarioGesture g;
                if (!Gesture(timeline[i], path, g)) return false;
                // Only the start has to lie within the run: a gesture may last beyond the final
                // frame.
                if (g.frame > s.frames)
                    return Fail(path, "starts in frame " + std::to_string(g.frame) +
                                          ", after the run's last (" + std::to_string(s.frames) + ")");
                if (!s.timeline.empty()) {
                    const ScenarioGesture& before = s.timeline.back();
                    // The overlap test below would refuse this case too, since a gesture ends no
                    // earlier than it starts. Testing it first gives a message about the order
                    // instead.
                    if (g.frame < before.frame)
                        return Fail(path, "out of order: starts in frame " + std::to_string(g.frame) +
                                              ", before the gesture above it (frame " +
                                              std::to_string(before.frame) + ")");
                    // The frame after lastFrame is the first free one: after a tap in frame 10,
                    // which runs to frame 11, the next gesture may start in frame 12 but not in
                    // 11. Comparing with the last gesture alone is enough, because the list is in
                    // order and free of overlaps up to there.
                    if (g.frame <= before.lastFrame)
                        return Fail(path, "starts in frame " + std::to_string(g.frame) +
                                              " while the gesture above it still runs (to frame " +
                                              std::to_string(before.lastFrame) + ")");
                }
                s.timeline.push_back(std::move(g));
            }
        }

        if (doc.contains("pauses")) {
            // The app losing focus ("paused": true) and getting it back (false), as a window does.
            const Json& list = doc["pauses"];
            if (!list.is_array())
                return Fail("/pauses", "expected a list of {\"at\": seconds, \"paused\": true or false}");
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string path = JsonPathIndex("/pauses", i);
                const Json& p = list[i];
                if (!p.is_object())
                    return Fail(path, "expected {\"at\": seconds, \"paused\": true or false} or a \"frame\"");
                if (!OnlyKeys(p, path, {"at", "frame", "paused"}, "a pause")) return false;
                ScenarioPause pause;
                if (!When(p, path, pause.frame)) return false;
                if (!p.contains("paused") || !p["paused"].is_boolean())
                    return Fail(JsonPathKey(path, "paused"), "write \"paused\": true or false");
                pause.paused = p["paused"].get<bool>();
                if (pause.frame > s.frames)
                    return Fail(path, "comes after the run's last frame (" + std::to_string(s.frames) + ")");
                // Equal frames pass, so the app can lose focus and get it back before the same
                // frame; the list order is the order they happen in.
                if (!s.pauses.empty() && pause.frame < s.pauses.back().frame)
                    return Fail(path, "out of order: frame " + std::to_string(pause.frame) +
                                          " comes before the pause above it (frame " +
                                          std::to_string(s.pauses.back().frame) + ")");
                s.pauses.push_back(pause);
            }
        }

        if (doc.contains("checkpoints")) {
            const Json& list = doc["checkpoints"];
            if (!list.is_array())
                return Fail("/checkpoints", "expected a list of {\"name\": ..., \"at\": ...}");
            // Names are compared exactly, so "End" and "end" count as two different checkpoints.
            std::set<std::string> names;
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string path = JsonPathIndex("/checkpoints", i);
                const Json& c = list[i];
                if (!c.is_object())
                    return Fail(path, "expected {\"name\": ..., \"at\": seconds} or a \"frame\"");
                if (!OnlyKeys(c, path, {"name", "at", "frame"}, "a checkpoint")) return false;
                ScenarioCheckpoint cp;
                if (!c.contains("name") || !c["name"].is_string())
                    return Fail(path, "a checkpoint needs a \"name\"");
                cp.name = c["name"].get<std::string>();
                const bool plain =
                    !cp.name.empty() && cp.name.size() <= 64 &&
                    std::all_of(cp.name.begin(), cp.name.end(), [](char ch) {
                        // The cast is needed because isalnum is undefined for a negative char,
                        // which a byte of a non-ASCII letter can be.
                        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_';
                    });
                if (!plain)
                    return Fail(JsonPathKey(path, "name"),
                                "a checkpoint's name goes into a file name: letters, digits, - and _ only");
                // insert reports whether the name was new, so the look-up and the entry are one
                // step. Two checkpoints with one name would end up with the same name in their
                // file names.
                if (!names.insert(cp.name).second)
                    return Fail(JsonPathKey(path, "name"), "a second checkpoint named '" + cp.name + "'");
                if (!When(c, path, cp.frame)) return false;
                if (cp.frame > s.frames)
                    return Fail(path, "comes after the run's last frame (" + std::to_string(s.frames) + ")");
                s.checkpoints.push_back(std::move(cp));
            }
            // Checkpoints may be listed in any order, unlike gestures and pauses, and are put in
            // frame order here. The stable sort keeps those of one frame in the order of the file.
            std::stable_sort(s.checkpoints.begin(), s.checkpoints.end(),
                             [](const auto& a, const auto& b) { return a.frame < b.frame; });
        }
        return true;
    }

    // Empty until a check fails; then it holds the message for that failure, which ParseScenario
    // takes over.
    std::string error;

private:
    // A reference, so the name must outlive the Reader. ParseScenario keeps the Reader within the
    // call that received the name.
    const std::string& file_;
};

}  // namespace

// The frame nearest to a time, and at least 1, the first frame of a run. Rounding rather than
// cutting off matters because the quotient can land a hair below a whole number: with frames of
// 1/60 s, 2 s must give 120 and not 119.
long long FrameAtTime(double seconds) {
    return std::max(1ll, std::llround(seconds / kScenarioFrameTime));
}

long long PathPolls(float seconds) {
    // Counted as the scripted pointer counts: down in the first poll, then a frame's time a poll
    // until the time is up, with the same float sums and slack.
    constexpr float kSlack = 1e-4f;
    long long polls = 1;
    float elapsed = 0.f;
    for (;;) {
        // The first pass already makes it 2, so a path takes at least two polls. With frames of
        // 1/60 s, a path of 0.05 s sums to about 0.0167, 0.0333 and 0.05 and returns 4: one poll
        // for the press and three for the time.
        ++polls;
        elapsed += kScenarioFrameTime;
        // The slack makes up for rounding in the repeated sum; without it a total just short of
        // the duration would cost one poll more, and lastFrame would be a frame late.
        if (elapsed + kSlack >= seconds) return polls;
    }
}

// Returns either a scenario or an error text. Text that is not JSON fails in ParseJsonText, which
// fills the error itself; a valid document with wrong content fails in the Reader, whose message
// is copied over.
ScenarioResult ParseScenario(const std::string& text, const std::string& fileName) {
    ScenarioResult result;
    Json doc;
    if (!ParseJsonText(text, fileName, doc, result.error)) return result;
    Reader reader(fileName);
    Scenario s;
    if (!reader.Parse(doc, s)) {
        result.error = reader.error;
        return result;
    }
    // Reached only after every check has passed, so the caller does not receive a partly read
    // scenario.
    result.scenario = std::move(s);
    return result;
}

}  // namespace holdout
