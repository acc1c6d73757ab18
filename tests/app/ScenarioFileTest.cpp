// Scenario and recording files as the loader reads them: what a good one becomes, and for each kind
// of mistake the message that names the file, the JSON path and the problem.
#include <gtest/gtest.h>

#include "app/Recording.h"
#include "app/Scenario.h"

namespace holdout {
namespace {

// Times in seconds become frames at 60 a second, while "frame" is taken as it stands. The timeline
// mixes both forms and uses each kind of gesture once, in rising order, since the loader refuses
// one that starts before its predecessor or while that still runs.
TEST(ScenarioFile, AGoodScenarioBecomesFramesStoreAndGestures) {
    const char* text = R"({
        // comments are allowed
        "scene": "Camp", "seed": 7, "seconds": 10,
        "store": {"LN": 2, "speed": 1.5, "name": "x", "flag": true, "whole": 3.0},
        "timeline": [
            {"at": 0, "press": [540, 640]},
            {"frame": 2, "move": [540, 900]},
            {"at": 1, "release": true},
            {"at": 2, "drag": [[540, 640], [700, 640], [700, 900]], "seconds": 1},
            {"at": 4, "hold": [100, 100], "seconds": 0.5},
            {"at": 5, "tap": [1080, 1920]}
        ],
        "checkpoints": [{"name": "late", "at": 9}, {"name": "early", "frame": 30}]
    })";
    ScenarioResult r = ParseScenario(text, "s.json");
    // An ASSERT, not an EXPECT: the next line dereferences the result, so a refused file must end
    // the test here with its error.
    ASSERT_TRUE(r.scenario) << r.error;
    const Scenario& s = *r.scenario;
    EXPECT_EQ(s.scene, "Camp");
    EXPECT_EQ(s.seed, 7u);
    // 10 seconds at 60 frames each.
    EXPECT_EQ(s.frames, 600);
    ASSERT_EQ(s.store.size(), 5u);
    // The entries come back sorted by key, not in file order: LN, flag, name, speed, whole, with
    // the capital before the small letters. The indices below rely on that. std::get throws on
    // another type, so each line checks the stored type as well as the value.
    EXPECT_EQ(s.store[0].first, "LN");
    EXPECT_EQ(std::get<int>(s.store[0].second), 2);
    EXPECT_EQ(s.store[1].first, "flag");
    EXPECT_EQ(std::get<int>(s.store[1].second), 1) << "true is stored as the int 1";
    EXPECT_EQ(std::get<std::string>(s.store[2].second), "x");
    EXPECT_FLOAT_EQ(std::get<float>(s.store[3].second), 1.5f);
    EXPECT_FLOAT_EQ(std::get<float>(s.store[4].second), 3.f) << "3.0 is a float, 3 an int";
    ASSERT_EQ(s.timeline.size(), 6u);
    // Time 0 gives frame 1, not 0; from there on the frame is the time multiplied by 60, so 1
    // second is frame 60.
    EXPECT_EQ(s.timeline[0].frame, 1);
    EXPECT_EQ(s.timeline[2].frame, 60);
    EXPECT_EQ(s.timeline[3].frame, 120);
    EXPECT_EQ(s.timeline[3].points.size(), 3u);
    // A one-second drag: down in its first poll, up in the poll 60 frame lengths later.
    EXPECT_EQ(s.timeline[3].lastFrame, 180);
    EXPECT_EQ(s.timeline[5].lastFrame, s.timeline[5].frame + 1) << "a tap is down one frame, up the next";
    ASSERT_EQ(s.checkpoints.size(), 2u);
    EXPECT_EQ(s.checkpoints[0].name, "early") << "checkpoints run in the order of their frames";
    // The one listed first in the file, at 9 seconds: 9 * 60 = 540.
    EXPECT_EQ(s.checkpoints[1].frame, 540);
}

// One faulty file and a piece of the error it must give. The piece leaves out the file name, which
// the test checks on its own.
struct Bad {
    const char* text;
    const char* message;
};

class MalformedScenario : public ::testing::TestWithParam<Bad> {};

TEST_P(MalformedScenario, IsRefusedWithFilePathAndProblem) {
    ScenarioResult r = ParseScenario(GetParam().text, "bad.json");
    EXPECT_FALSE(r.scenario);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // error begins with the file name.
    EXPECT_EQ(r.error.rfind("bad.json: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
}

// The keys a valid scenario needs, without braces, so that a case can add its one mistake after
// them. As a string literal it joins its neighbours at compile time. Its 5 seconds make a run of
// 300 frames, which the cases about late gestures and checkpoints depend on: a tap at 9 seconds
// falls in frame 540, a checkpoint at 6 in frame 360.
#define BASE "\"scene\": \"Camp\", \"seconds\": 5"
// Each text holds one mistake, so the message can come from nothing else. The first is cut off
// after 17 characters, hence column 18. 3000000000 is above the largest 32-bit int, 2147483647. In
// the overlap case the hold runs from frame 60 to 120 and the tap at 1.5 seconds starts in frame
// 90, inside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedScenario,
    ::testing::Values(
        Bad{"{\"scene\": \"Camp\",", "line 1, column 18"}, Bad{"[1, 2]", "a scenario is a JSON object"},
        Bad{"{\"seconds\": 5}", "names no \"scene\""},
        Bad{"{\"scene\": 3, \"seconds\": 5}", "/scene: expected the name of a scene"},
        Bad{"{" BASE ", \"timelnie\": []}", "/timelnie: unknown key 'timelnie'"},
        Bad{"{\"scene\": \"Camp\"}", "either \"seconds\" or \"frames\""},
        Bad{"{\"scene\": \"Camp\", \"seconds\": 5, \"frames\": 3}", "either \"seconds\" or \"frames\""},
        Bad{"{" BASE ", \"seed\": -1}", "/seed: expected a whole number"},
        Bad{"{" BASE ", \"store\": {\"LN\": [1]}}", "/store/LN: a stored value is an integer"},
        Bad{"{" BASE ", \"store\": {\"LN\": 3000000000}}", "/store/LN: the integer 3000000000 does not fit"},
        Bad{"{" BASE ", \"store\": {\"\": 1}}", "a stored key cannot be empty"},
        Bad{"{" BASE ", \"timeline\": [{\"tap\": [1, 1]}]}", "/timeline/0: give either \"at\""},
        Bad{"{" BASE ", \"timeline\": [{\"at\": 1}]}", "/timeline/0: a gesture needs one of"},
        Bad{"{" BASE ", \"timeline\": [{\"at\": 1, \"tap\": [1, 1], \"press\": [1, 1]}]}",
            "has both tap and press"},
        Bad{"{" BASE ", \"timeline\": [{\"at\": 1, \"tap\": [2000, 1]}]}",
            "/timeline/0/tap: the point [2000,1] is off"},
        Bad{"{" BASE ", \"timeline\": [{\"at\": 1, \"tap\": [1]}]}",
            "/timeline/0/tap: expected a screen point"},
        Bad{"{" BASE ", \"timeline\": [{\"at\": 1, \"drag\": [[1, 1]], \"seconds\": 1}]}",
            "/timeline/0/drag: a drag's path"},
        Bad{"{" BASE ", \"timeline\": [{\"at\": 1, \"drag\": [[1, 1], [2, 2]]}]}",
            "a drag needs \"seconds\""},
        Bad{"{" BASE ", \"timeline\": [{\"at\": 1, \"hold\": [1, 1], \"seconds\": 0}]}",
            "/timeline/0/seconds: a gesture lasts"},
        Bad{"{" BASE ", \"timeline\": [{\"at\": 1, \"tap\": [1, 1], \"seconds\": 2}]}",
            "a tap takes no \"seconds\""},
        Bad{"{" BASE ", \"timeline\": [{\"at\": 1, \"release\": 1}]}", "write \"release\": true"},
        Bad{"{" BASE ", \"timeline\": [{\"at\": 2, \"tap\": [1, 1]}, {\"at\": 1, \"tap\": [1, 1]}]}",
            "/timeline/1: out of order: starts in frame 60, before the gesture above it (frame 120)"},
        Bad{"{" BASE ", \"timeline\": [{\"at\": 1, \"hold\": [1, 1], \"seconds\": 1}, {\"at\": 1.5, \"tap\": "
            "[1, 1]}]}",
            "/timeline/1: starts in frame 90 while the gesture above it still runs (to frame 120)"},
        Bad{"{" BASE ", \"timeline\": [{\"at\": 9, \"tap\": [1, 1]}]}", "after the run's last (300)"},
        Bad{"{" BASE ", \"checkpoints\": [{\"name\": \"a/b\", \"at\": 1}]}",
            "/checkpoints/0/name: a checkpoint's name"},
        Bad{"{" BASE ", \"checkpoints\": [{\"name\": \"a\", \"at\": 1}, {\"name\": \"a\", \"at\": 2}]}",
            "/checkpoints/1/name: a second checkpoint named 'a'"},
        Bad{"{" BASE ", \"checkpoints\": [{\"name\": \"a\", \"at\": 6}]}", "/checkpoints/0: comes after"},
        Bad{"{" BASE ", \"checkpoints\": [{\"name\": \"a\"}]}", "/checkpoints/0: give either \"at\""},
        Bad{"{" BASE ", \"pauses\": [{\"at\": 1}]}", "/pauses/0/paused: write \"paused\": true or false"},
        Bad{"{" BASE ", \"pauses\": [{\"at\": 2, \"paused\": true}, {\"at\": 1, \"paused\": false}]}",
            "/pauses/1: out of order"}));
#undef BASE

// Writes a recording to text and parses it again, with values picked to break if the text form
// rounds, shortens or fails to escape anything.
TEST(RecordingFile, WrittenAndReadBackIsTheSame) {
    Recording r;
    r.scene = "Camp";
    // The largest unsigned 64-bit number; it would not survive a trip through a signed integer or
    // a double.
    r.seed = 18446744073709551615ull;
    r.screen = {540, 960};
    r.frames = 120;
    // One value of each store type. 0.1f has no exact binary form, so its text needs enough digits
    // to give the same bits back, and the quotes inside the string have to be escaped.
    r.store = {{"a", 1}, {"b", 0.1f}, {"c", std::string("text \"quoted\"")}};
    r.events = {{3, true, {270.25f, 0.1f}, 0}, {4, false, {270.25f, 1.f / 3.f}, 5}};
    // The first hash starts with a zero digit and 42 is far shorter than 16 hex digits.
    r.hashes = {{60, 0x0123456789abcdefull}, {120, 42}};
    r.pauses = {{30, true}, {90, false}};
    // Clock entries, unlike events, may share a frame, and their seconds may run backwards or
    // below zero.
    r.clock = {{0, 1'798'000'000}, {30, 1'798'000'001}, {30, -5}};
    RecordingResult back = ParseRecording(RecordingToText(r), "r.json");
    ASSERT_TRUE(back.recording) << back.error;
    const Recording& b = *back.recording;
    EXPECT_EQ(b.seed, r.seed);
    EXPECT_EQ(b.store, r.store) << "values keep their store type and exact bits";
    ASSERT_EQ(b.events.size(), 2u);
    // Compared with ==, not a tolerance: 1/3 has to come back bit for bit.
    EXPECT_EQ(b.events[1].position, r.events[1].position);
    EXPECT_EQ(b.events[1].keys, 5u);
    EXPECT_TRUE(b.events[0].held);
    ASSERT_EQ(b.hashes.size(), 2u);
    EXPECT_EQ(b.hashes[0].hash, 0x0123456789abcdefull);
    ASSERT_EQ(b.pauses.size(), 2u);
    EXPECT_EQ(b.pauses[1].frame, 90);
    EXPECT_TRUE(b.pauses[0].paused);
    EXPECT_FALSE(b.pauses[1].paused);
    ASSERT_EQ(b.clock.size(), 3u);
    EXPECT_EQ(b.clock[1].localSeconds, 1'798'000'001);
    EXPECT_EQ(b.clock[2].localSeconds, -5);
    EXPECT_EQ(b.clock[2].frame, 30);
}

TEST(RecordingFile, EventsOutOfOrderAndDamageAreNamed) {
    Recording r;
    r.scene = "Camp";
    r.frames = 10;
    // Event frames must rise strictly, so a second event in frame 5 is already out of order.
    r.events = {{5, true, {1, 1}, 0}, {5, false, {1, 1}, 0}};
    RecordingResult back = ParseRecording(RecordingToText(r), "r.json");
    EXPECT_FALSE(back.recording);
    EXPECT_NE(back.error.find("r.json: /events/1: out of order: frame 5 comes after frame 5"),
              std::string::npos)
        << back.error;

    // The run has 10 frames, so 11 is the first frame past its end.
    r.events = {{11, true, {1, 1}, 0}};
    back = ParseRecording(RecordingToText(r), "r.json");
    EXPECT_NE(back.error.find("/events/0: frame 11 is after the run's end"), std::string::npos) << back.error;

    Recording empty;
    empty.scene = "Camp";
    std::string text = RecordingToText(empty);
    // Swaps the empty list, 12 characters long, for one with a malformed hash. This relies on the
    // writer's exact spacing: if the text is not found, replace throws and the test fails.
    text.replace(text.find("\"hashes\": []"), 12, "\"hashes\": [[1, \"xyz\"]]");
    back = ParseRecording(text, "r.json");
    EXPECT_NE(back.error.find("/hashes/0: expected [frame, \"16 hex digits\"]"), std::string::npos)
        << back.error;

    // The missing key belongs to the whole file, so the message has no JSON path after the file
    // name.
    back = ParseRecording("{\"recording\": 1}", "r.json");
    EXPECT_NE(back.error.find("r.json: the recording has no \"scene\""), std::string::npos) << back.error;
}

}  // namespace
}  // namespace holdout
