// Scenarios, state dumps and replays as the executable runs them: the road from a tree to a plank
// set up from a file, two minutes of autopilot play recorded and replayed to the same states, and a
// replay that departs when one input event is changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "app/Recording.h"
#include "platform/authoring/Schema.h"
#include "platform/device/LocalClock.h"
#include "platform/log/Log.h"
#include "support/TestFolder.h"

namespace holdout::testing {
namespace {
namespace fs = std::filesystem;

// Runs whole games inside the test process, each from an Options record, and judges them by their
// exit code and by the files they leave. One test plays a scenario file and reads the state dumps
// taken along the way; the other records an autopilot session, replays it, then replays an altered
// copy. All output goes to a folder of the test's own, so a later run can read what an earlier one
// wrote.
class ScenarioTest : public ::testing::Test {
protected:
    // The folder is emptied first because a run cut short skips TearDown and leaves its files
    // behind.
    void SetUp() override {
        Log::SetEcho(false);
        folder_ = TestFolderPath(std::string("ScenarioTest.") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::remove_all(folder_);
        Log::SetEcho(true);
    }
    // Takes the options by value, so setting the assets folder leaves the caller's record alone
    // and it can be altered and run again. The Game is destroyed before the caller gets the exit
    // code.
    static int Run(Options options) {
        options.assetsDir = std::string(HOLDOUT_SOURCE_DIR) + "/assets";
        Game game(options);
        return game.Run();
    }
    static std::string Read(const fs::path& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static Json ReadJson(const fs::path& path) { return Json::parse(Read(path)); }
    fs::path At(const std::string& name) const { return folder_ / name; }

    fs::path folder_;
};

TEST_F(ScenarioTest, TheRoadFromATreeToAPlankPlaysFromAFile) {
    Options options;
    options.scenario = std::string(HOLDOUT_SOURCE_DIR) + "/tests/e2e/scenarios/Road.json";
    // The dumps taken during the scenario land beside this one with their label before the
    // extension: road.json gives road.felled.json and road.delivered.json.
    options.dumpState = At("road.json").string();
    ASSERT_EQ(Run(options), 0);

    const Json felled = ReadJson(At("road.felled.json"));
    EXPECT_EQ(felled["inventories"]["Player"]["Wood"], 6) << "the felled tree paid its six logs";
    EXPECT_EQ(felled["store"]["Factory_WoodToPlank_Worker1"], 1) << "the preset is in the store as an int";
    const Json delivered = ReadJson(At("road.delivered.json"));
    EXPECT_EQ(delivered["inventories"]["Player"]["Wood"], 0) << "the fill station took all the wood";
    EXPECT_EQ(delivered["inventories"]["Player"]["WoodPlank"], 0);

    const Json end = ReadJson(At("road.json"));
    // 42 seconds at 60 frames a second, so 2520 frames.
    EXPECT_EQ(end["frame"], 42 * 60);
    EXPECT_EQ(end["inventories"]["Player"]["WoodPlank"], 6) << "six logs made six planks, all taken";
    EXPECT_EQ(end["inventories"]["Player"]["Wood"], 0);
    EXPECT_EQ(end["LevelNumber"], 1);
    // By the product station of factory 1.
    EXPECT_NEAR(end["player"]["position"][0].get<double>(), 8.6, 1.0);
    EXPECT_NEAR(end["player"]["position"][2].get<double>(), 5.8, 1.0);
    ASSERT_TRUE(end["player"]["health"].is_number()) << "the player's health handler is dumped";
    EXPECT_GT(end["player"]["health"].get<double>(), 0.0);
    EXPECT_EQ(end["counts"]["pickupsInFlight"], 0);
    // The dump names the store's inventory record too, in sorted key order.
    EXPECT_TRUE(end["store"].contains("PlayerInventory"));
}

TEST_F(ScenarioTest, TwoMinutesOfAutopilotReplayToTheSameStates) {
    Options record;
    record.headless = true;
    record.autopilot = true;
    // At 60 frames a second this is the 7200 frames expected below, and one hash per 60 frames
    // makes 120.
    record.seconds = 120.0;
    record.seed = 11;
    record.saveDir = At("save").string();
    record.record = At("session.json").string();
    record.dumpState = At("recorded.json").string();
    record.hashLog = At("recorded.hashes").string();
    ASSERT_EQ(Run(record), 0);

    RecordingResult recording = ParseRecording(Read(At("session.json")), "session.json");
    ASSERT_TRUE(recording.recording) << recording.error;
    EXPECT_EQ(recording.recording->frames, 7200);
    EXPECT_EQ(recording.recording->hashes.size(), 120u) << "a hash every 60th frame";
    ASSERT_GT(recording.recording->events.size(), 100u) << "the autopilot's drags are in it";

    // No seed, autopilot, duration or save folder is given here: the session file is all this run
    // is told about the recorded one.
    Options replay;
    replay.replay = At("session.json").string();
    replay.dumpState = At("replayed.json").string();
    replay.hashLog = At("replayed.hashes").string();
    ASSERT_EQ(Run(replay), 0) << "every state hash matches";
    EXPECT_EQ(Read(At("replayed.hashes")), Read(At("recorded.hashes")));
    EXPECT_EQ(Read(At("replayed.json")), Read(At("recorded.json")));

    // One event changed: for a frame the finger is elsewhere. The replay says where it departs and
    // ends in another state.
    Recording changed = *recording.recording;
    // The search starts a third of the way in (event 100 of 300) and takes the first event with
    // the finger down. If none is left, index equals the size and the assertion stops the test
    // before the access below.
    size_t index = changed.events.size() / 3;
    while (index < changed.events.size() && !changed.events[index].held) ++index;
    ASSERT_LT(index, changed.events.size());
    // Only the position changes. The copy still carries the hashes of the original session, so the
    // replay has the old states to depart from.
    changed.events[index].position += glm::vec2(120.f, -80.f);
    {
        // The block closes the stream, so the whole text is on disk before the replay reads it.
        std::ofstream out(At("changed.json"));
        out << RecordingToText(changed);
    }
    replay.replay = At("changed.json").string();
    // New names keep the recorded files intact for the comparisons below.
    replay.dumpState = At("changed-end.json").string();
    replay.hashLog = At("changed.hashes").string();
    EXPECT_EQ(Run(replay), Game::kExitReplayDeparted);
    EXPECT_NE(Read(At("changed.hashes")), Read(At("recorded.hashes")));
    EXPECT_NE(Read(At("changed-end.json")), Read(At("recorded.json")));
}

// A session whose window lost and regained focus: each pause schedules the reminders, which writes
// the day of their rotation (read from the local clock) into the store and draws a random minute.
// The replay pauses where the session did and reads the clock the session read, even on another day.
TEST_F(ScenarioTest, ASessionRecordedAcrossPausesReplaysWithEveryHashMatching) {
    std::ofstream(At("paused.json")) << R"({ "scene": "Camp", "seed": 4, "seconds": 8,
        "timeline": [ { "at": 0.5, "drag": [[540, 640], [540, 900]], "seconds": 2 } ],
        "pauses": [ { "at": 3, "paused": true }, { "at": 4, "paused": false },
                    { "at": 5.5, "paused": true }, { "at": 6, "paused": false } ] })";
    struct ClockBack {
        ~ClockBack() { LocalClock::SetTestClock(std::nullopt); }
    } clockBack;
    LocalClock::SetTestClock(LocalClock::Join({2027, 1, 4, 21, 30, 0}));
    Options record;
    record.scenario = At("paused.json").string();
    record.record = At("session.json").string();
    record.dumpState = At("recorded.json").string();
    record.hashLog = At("recorded.hashes").string();
    ASSERT_EQ(Run(record), 0);
    RecordingResult recording = ParseRecording(Read(At("session.json")), "session.json");
    ASSERT_TRUE(recording.recording) << recording.error;
    ASSERT_EQ(recording.recording->pauses.size(), 4u);
    EXPECT_EQ(recording.recording->pauses[0].frame, 180);
    EXPECT_TRUE(recording.recording->pauses[0].paused);
    EXPECT_FALSE(recording.recording->clock.empty());
    const Json recorded = ReadJson(At("recorded.json"));
    ASSERT_EQ(recorded["store"]["NotificationOffsetDate"], "2027-01-04 21:30:00");

    LocalClock::SetTestClock(LocalClock::Join({2027, 3, 9, 8, 15, 0}));
    Options replay;
    replay.replay = At("session.json").string();
    replay.dumpState = At("replayed.json").string();
    replay.hashLog = At("replayed.hashes").string();
    ASSERT_EQ(Run(replay), 0) << "every state hash matches";
    EXPECT_EQ(Read(At("replayed.hashes")), Read(At("recorded.hashes")));
    EXPECT_EQ(Read(At("replayed.json")), Read(At("recorded.json")));
}

}  // namespace
}  // namespace holdout::testing
