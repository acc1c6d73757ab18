// The real executable plays world 1 with its bot from a fresh save and dies by SIGKILL at a moment
// drawn once from a seeded generator, or while the Ring loads after world 1's "Next world"; started
// again on the same save (no --fresh) it plays on (in the Ring, for the last) and finishes the
// world: the level it had is kept, no unlock area or shelter level takes more than it asks, an area
// complete at the kill is never paid again, and every survivor freed before the kill is at work at
// the end.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/Prefs.h"
#include "economy/Factory_WoodToPlank.h"
#include "economy/ShelterResourceDemander.h"
#include "platform/store/PreferencesStore.h"
#include "support/GameHarness.h"
#include "workers/SurvivorPlace_FactoryWorker.h"
#include "workers/SurvivorPlace_Worker.h"
#include "workers/WorkerResourceStorage.h"
#include "world/Unlocker_Platform.h"
#include "world/Unlocker_Standard.h"
#include "world/Unlocker_Survivor.h"

namespace holdout::testing {
namespace {

/// Frames of game time (1/60 s) at which a run is killed: two drawn once from a seeded generator,
/// between the first minute and the thirtieth (the whole world takes the bot about 36), and one
/// while factory 1's worker follows the player to the factory (seconds 17 to 21 of the run).
std::vector<long long> KillFrames() {
    std::mt19937 random(20261225);
    std::vector<long long> frames;
    for (int i = 0; i < 2; ++i) frames.push_back(3600 + static_cast<long long>(random() % (29 * 3600)));
    frames.push_back(1100);
    return frames;
}

struct Exit {
    int status = 0;
    std::string output;
};

/// Runs the game's executable (through the emulator of a cross build) with `args`, its standard
/// output and error to `log`, and waits for it.
Exit RunGame(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<std::string> argv;
    const std::string emulator = HOLDOUT_EMULATOR;
    if (!emulator.empty()) argv.push_back(emulator);
    argv.push_back(HOLDOUT_EXECUTABLE);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    Exit run;
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) _exit(127);
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
        if (chdir(HOLDOUT_SOURCE_DIR) != 0) _exit(127);
        execv(raw[0], raw.data());
        _exit(127);
    }
    if (child < 0 || waitpid(child, &run.status, 0) != child) run.status = -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

/// Every stored int, by key (what the checks below read: unlock flags, paid amounts, the level).
std::string PathOf(const Node* node) {
    std::string path;
    for (const Node* n = node; n; n = n->Parent()) path = n->Name() + (path.empty() ? "" : "/" + path);
    return path;
}

std::map<std::string, int> StoredInts(const std::filesystem::path& saveDir) {
    std::map<std::string, int> out;
    auto store = PreferencesStore::OpenFile(saveDir);
    if (!store) return out;
    for (const auto& [key, value] : store->Entries())
        if (const int* n = std::get_if<int>(&value)) out[key] = *n;
    return out;
}

int Stored(const std::map<std::string, int>& ints, const std::string& key) {
    const auto it = ints.find(key);
    return it == ints.end() ? 0 : it->second;
}

std::string PaidKey(const Unlocker_Base& u, const PlatformUnlockResource& r) {
    return "PA" + u.Data().PrefsKey() + (r.item ? r.item->ItemName() : std::string());
}

/// The unlocker's whole price is in the store `ints`.
bool PaidInFull(const std::map<std::string, int>& ints, const Unlocker_Base& u) {
    if (const auto* platform = dynamic_cast<const Unlocker_Platform*>(&u)) {
        for (const PlatformUnlockResource& r : platform->PlatformData().unlockResources)
            if (Stored(ints, PaidKey(u, r)) != r.amount) return false;
        return true;
    }
    if (const auto* standard = dynamic_cast<const Unlocker_Standard*>(&u))
        return Stored(ints, "PaidPrice" + u.Data().PrefsKey()) >= standard->data.unlockPrice;
    return u.Data().IsUnlocked();
}

class ResumeTest : public GameHarness, public ::testing::WithParamInterface<int> {};

TEST_P(ResumeTest, AKilledBotRunStartedAgainFromItsSaveFinishesTheWorld) {
    // The last moment is the loading of the Ring after world 1's "Next world"; the others are
    // in world 1, whose run then ends with world 1.
    const bool ring = GetParam() == static_cast<int>(KillFrames().size());
    std::vector<std::string> kill;
    if (ring) {
        kill = {"--kill-while-loading", "2"};
        std::printf("killed while the Ring loads\n");
    } else {
        const long long killFrame = KillFrames()[static_cast<size_t>(GetParam())];
        std::printf("killed at frame %lld (game time %lld:%02lld)\n", killFrame, killFrame / 3600,
                    killFrame / 60 % 60);
        kill = {"--kill-at-frame", std::to_string(killFrame)};
    }
    std::filesystem::create_directories(TestFolder());
    const std::string save = TestFolder().string();

    std::vector<std::string> firstArgs = {"--headless", "--autopilot-log", "--fresh", "--seed", "1", "--save", save};
    firstArgs.insert(firstArgs.end(), kill.begin(), kill.end());
    const Exit first = RunGame(firstArgs, TestFolder() / "first.log");
    ASSERT_TRUE(WIFSIGNALED(first.status) && WTERMSIG(first.status) == SIGKILL)
        << "the first run was not killed (status " << first.status << "):\n"
        << first.output.substr(first.output.size() > 3000 ? first.output.size() - 3000 : 0);
    // What the bot was doing when it died.
    const size_t lastGoal = first.output.rfind("autopilot: ");
    if (lastGoal != std::string::npos)
        std::printf("last goal before the kill: %s", first.output.substr(lastGoal).c_str());
    const std::map<std::string, int> atKill = StoredInts(save);
    ASSERT_FALSE(atKill.empty()) << "nothing was saved before the kill";

    std::vector<std::string> secondArgs = {"--headless", "--autopilot", "--seed", "2", "--save", save};
    if (!ring) secondArgs.insert(secondArgs.end(), {"--autopilot-worlds", "1"});
    const Exit second = RunGame(secondArgs, TestFolder() / "second.log");
    ASSERT_TRUE(WIFEXITED(second.status) && WEXITSTATUS(second.status) == 0) << second.output;
    EXPECT_NE(second.output.find("autopilot: finished"), std::string::npos) << second.output;
    if (ring) {
        // It started again in the Ring, never back in world 1, and finished it.
        EXPECT_EQ(atKill.count("WN") ? atKill.at("WN") : 0, 2);
        EXPECT_NE(second.output.find("holdout: scene 'Ring'"), std::string::npos) << second.output;
        EXPECT_EQ(second.output.find("world 1 finished"), std::string::npos) << second.output;
        EXPECT_NE(second.output.find("world 2 finished"), std::string::npos) << second.output;
    }
    // It went on from the level it had (stored once the first level-up came): its first level
    // line is that level.
    int firstLevel = 0;
    const size_t levelLine = second.output.find("autopilot: level ");
    ASSERT_NE(levelLine, std::string::npos) << second.output;
    std::sscanf(second.output.c_str() + levelLine, "autopilot: level %d", &firstLevel);
    if (atKill.count("LN")) {
        EXPECT_EQ(firstLevel, atKill.at("LN"));
    }
    EXPECT_GE(firstLevel, 1);
    const std::map<std::string, int> atEnd = StoredInts(save);
    EXPECT_GE(Stored(atEnd, "LN"), Stored(atKill, "LN"));

    // The world as the game loads it from the finished save.
    Start(ring ? "Ring" : "Camp");
    ASSERT_FALSE(HasFatalFailure());
    std::vector<Unlocker_Base*> unlockers;
    std::vector<ShelterResourceDemander*> shelters;
    std::vector<SurvivorPlace*> places;
    std::vector<Factory_WoodToPlank*> factories;
    for (const auto& root : GetEngine().Scenes().ActiveScene().Roots()) {
        root->GetComponentsInChildren(unlockers, true);
        root->GetComponentsInChildren(shelters, true);
        root->GetComponentsInChildren(places, true);
        root->GetComponentsInChildren(factories, true);
    }
    ASSERT_FALSE(unlockers.empty());
    for (Unlocker_Base* u : unlockers) {
        SCOPED_TRACE(PathOf(u->GetNode()));
        const bool doneAtKill = PaidInFull(atKill, *u);
        EXPECT_TRUE(u->Data().IsUnlocked()) << "the finished world left it locked";
        if (auto* platform = dynamic_cast<Unlocker_Platform*>(u)) {
            for (const PlatformUnlockResource& r : platform->PlatformData().unlockResources) {
                const std::string paid = PaidKey(*u, r);
                EXPECT_LE(Stored(atKill, paid), r.amount) << paid;
                EXPECT_EQ(Stored(atEnd, paid), r.amount) << paid;
            }
        } else if (auto* standard = dynamic_cast<Unlocker_Standard*>(u)) {
            EXPECT_LE(standard->data.PaidPrice(), standard->data.unlockPrice);
        }
        // Complete at the kill: nothing more was taken for it.
        if (!doneAtKill) continue;
        for (const auto& [key, n] : atKill) {
            const bool paidForIt =
                key.rfind("PA" + u->Data().PrefsKey(), 0) == 0 || key == "PaidPrice" + u->Data().PrefsKey();
            if (paidForIt) {
                EXPECT_EQ(Stored(atEnd, key), n) << key;
            }
        }
    }
    for (ShelterResourceDemander* shelter : shelters)
        for (const auto& level : shelter->levelDemands)
            for (const SavableDemandInfo& demand : level.Demands())
                EXPECT_LE(demand.GetProvidedAmount(level.Key()), demand.DemandAmount()) << level.Key();
    // Every survivor freed before the kill is at work, at the workplace its place was paid for.
    ASSERT_FALSE(places.empty());
    for (SurvivorPlace* place : places) {
        ASSERT_NE(place->unlocker.Get(), nullptr);
        const std::string key = place->unlocker->data.PrefsKey();
        SCOPED_TRACE(key);
        if (!PaidInFull(atKill, *place->unlocker)) continue;
        EXPECT_EQ(Stored(atEnd, "IsOnWork" + key), 1) << "the survivor never reached work";
        if (auto* worker = dynamic_cast<SurvivorPlace_Worker*>(place)) {
            ASSERT_NE(worker->tragetWorkShop.Get(), nullptr);
            EXPECT_TRUE(worker->tragetWorkShop->DoesHaveWorker());
        } else if (auto* factoryWorker = dynamic_cast<SurvivorPlace_FactoryWorker*>(place)) {
            int working = 0;
            for (Factory_WoodToPlank* f : factories)
                if (f->FactoryNumber() == factoryWorker->factoryNumber && f->DoesHaveWorker()) ++working;
            EXPECT_EQ(working, 1) << "factory " << factoryWorker->factoryNumber << " has no worker";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KillMoments, ResumeTest, ::testing::Range(0, 4));

}  // namespace
}  // namespace holdout::testing
