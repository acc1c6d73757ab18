// The real executable plays world 1 with its bot and is killed (SIGKILL) at every frame of the moments
// when one player action is stored but what it causes is not yet: a platform paid before its level-up,
// a shelter level's last payment, a survivor freed before it reaches work. Started again on the same
// save, the stored progress and the game agree every time: the level is the world's start plus the
// platforms paid plus the shelter levels done, no price holds more than it asks, nothing the player
// carried is lost, and a freed survivor gets to work. The frames come from the runs themselves: the
// bot's level lines say roughly when, kills around them say exactly.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/LevelNumber.h"
#include "economy/ShelterResourceDemander.h"
#include "platform/store/PreferencesStore.h"
#include "support/GameHarness.h"
#include "workers/SurvivorPlace.h"
#include "world/Unlocker_Survivor.h"
#include "world/Platform.h"

namespace holdout::testing {
namespace {

namespace fs = std::filesystem;

struct Exit {
    int status = 0;
    std::string output;
};

Exit RunGame(std::vector<std::string> args, const fs::path& log) {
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

bool Killed(const Exit& e) {
    return WIFSIGNALED(e.status) && WTERMSIG(e.status) == SIGKILL;
}

/// The frame at which the bot's run reached `level`, from its "autopilot: level L at T s" line
/// (to a tenth of a second: a few frames either way); -1 when it did not.
long long LevelFrame(const std::string& output, int level) {
    const std::string head = "autopilot: level " + std::to_string(level) + " at ";
    const size_t at = output.find(head);
    if (at == std::string::npos) return -1;
    return std::llround(std::atof(output.c_str() + at + head.size()) * 60.0);
}

/// What a save holds: the ints by key, and the player's inventory.
struct Saved {
    std::map<std::string, int> ints;
    std::map<std::string, int> carried;
    int Int(const std::string& key) const {
        const auto it = ints.find(key);
        return it == ints.end() ? 0 : it->second;
    }
};

Saved Read(const fs::path& dir) {
    Saved s;
    auto store = PreferencesStore::OpenFile(dir);
    if (!store) return s;
    for (const auto& [key, value] : store->Entries()) {
        if (const int* n = std::get_if<int>(&value)) s.ints[key] = *n;
        if (key == "PlayerInventory")
            if (const auto* text = std::get_if<std::string>(&value)) {
                const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
                if (doc.is_object())
                    for (const auto& [item, count] : doc.items())
                        if (count.is_number_integer()) s.carried[item] = count.get<int>();
            }
    }
    return s;
}

/// The world's prices, read from the scene as the game loads it.
struct Price {
    struct Item {
        std::string paidKey;  ///< where its paid amount is stored
        std::string item;
        int amount = 0;
    };
    std::string key;  ///< the unlocker's or the shelter level's key
    std::vector<Item> items;
    bool PaidIn(const Saved& s) const {
        for (const Item& i : items)
            if (s.Int(i.paidKey) < i.amount) return false;
        return true;
    }
};

class KillSweep : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        fs::create_directories(TestFolder());
        Start("Camp");
        ASSERT_FALSE(HasFatalFailure());
        std::vector<Platform*> platforms;
        std::vector<ShelterResourceDemander*> shelters;
        std::vector<SurvivorPlace*> places;
        for (const auto& root : GetEngine().Scenes().ActiveScene().Roots()) {
            root->GetComponentsInChildren(platforms, true);
            root->GetComponentsInChildren(shelters, true);
            root->GetComponentsInChildren(places, true);
        }
        for (Platform* p : platforms) {
            const UnlockerData_Platform* data = p->UnlockerData();
            if (!data) continue;
            Price price{data->prefsKey, {}};
            for (const PlatformUnlockResource& r : data->unlockResources)
                price.items.push_back({"PA" + data->prefsKey + r.item->ItemName(), r.item->ItemName(), r.amount});
            platformPrices.push_back(price);
        }
        ASSERT_FALSE(platformPrices.empty());
        ASSERT_EQ(shelters.size(), 1u);
        shelterKey = shelters[0]->DemandLevelKey();
        for (const auto& level : shelters[0]->levelDemands) {
            Price price{level.Key(), {}};
            for (const SavableDemandInfo& d : level.Demands())
                price.items.push_back({d.ProvidedKey(level.Key()), d.item->ItemName(), d.DemandAmount()});
            shelterPrices.push_back(price);
        }
        for (SurvivorPlace* place : places) {
            const Unlocker_Survivor* u = place->unlocker.Get();
            ASSERT_NE(u, nullptr);
            Price price{u->data.prefsKey, {}};
            for (const PlatformUnlockResource& r : u->data.unlockResources)
                price.items.push_back({"PA" + u->data.prefsKey + r.item->ItemName(), r.item->ItemName(), r.amount});
            placePrices.push_back(price);
        }
        startLevel = LevelNumber::Value();
    }

    /// The stored level (never stored yet: the start).
    int Level(const Saved& s) const { return s.ints.count("LN") ? s.Int("LN") : startLevel; }
    /// The level the save's progress adds up to.
    int Tally(const Saved& s) const {
        int level = startLevel + s.Int(shelterKey);
        for (const Price& p : platformPrices) level += p.PaidIn(s) ? 1 : 0;
        return level;
    }

    /// A new folder holding a copy of `from` (empty: nothing, for a fresh start).
    fs::path Copy(const fs::path& from, const std::string& name) {
        const fs::path to = TestFolder() / name;
        fs::remove_all(to);
        fs::create_directories(to);
        if (!from.empty()) fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return to;
    }
    std::vector<std::string> Bot(const fs::path& save, bool fresh) const {
        std::vector<std::string> args = {"--headless", "--autopilot", "--autopilot-until", "9", "--seed", "1",
                                         "--save", save.string()};
        if (fresh) args.push_back("--fresh");
        return args;
    }
    /// The bot's run from `snapshot` (none: a fresh save) killed as frame `frame` begins; its save.
    fs::path KillAt(const fs::path& snapshot, long long frame) {
        const fs::path dir = Copy(snapshot, "kill-" + std::to_string(frame));
        std::vector<std::string> args = Bot(dir, snapshot.empty());
        args.insert(args.end(), {"--kill-at-frame", std::to_string(frame)});
        const Exit e = RunGame(args, dir / "run.log");
        EXPECT_TRUE(Killed(e)) << "not killed at frame " << frame << ":\n" << e.output;
        ++kills;
        return dir;
    }

    /// Starts the game again on the killed save (straight into the world, a few frames) and checks that
    /// the stored progress and the game agree.
    void CheckRestart(const fs::path& dir, const Saved& atKill) {
        SCOPED_TRACE(dir.filename().string());
        const Exit e = RunGame({"--headless", "--scene", "Camp", "--frames", "5", "--save", dir.string(),
                                "--dump-state", (dir / "dump.json").string()},
                               dir / "restart.log");
        ASSERT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == 0) << e.output;
        const Saved after = Read(dir);
        std::ifstream in(dir / "dump.json");
        const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(Level(after), Tally(after)) << "the stored level and the stored progress disagree";
        EXPECT_EQ(dump.value("LevelNumber", -1), Tally(after)) << "the game plays at another level";
        EXPECT_GE(Level(after), Level(atKill)) << "a level was lost";
        for (const std::vector<Price>* prices : {&platformPrices, &shelterPrices, &placePrices})
            for (const Price& p : *prices)
                for (const Price::Item& i : p.items) EXPECT_LE(after.Int(i.paidKey), i.amount) << i.paidKey;
        EXPECT_EQ(after.carried, atKill.carried) << "the restart changed what the player carries";
    }

    /// Items the save holds anywhere it counts them: carried, and paid into prices.
    std::map<std::string, int> Held(const Saved& s) const {
        std::map<std::string, int> held = s.carried;
        for (const std::vector<Price>* prices : {&platformPrices, &shelterPrices, &placePrices})
            for (const Price& p : *prices)
                for (const Price::Item& i : p.items) held[i.item] += s.Int(i.paidKey);
        return held;
    }

    /// Kills the bot's run at every frame around the moment it reached `level`: from the first frame
    /// whose save holds an action not counted yet to the first frame whose save has the level. Returns
    /// how many frames had the action stored without its level.
    int SweepLevel(int level, long long roughFrame) {
        // A save a few seconds before, so every kill replays only those seconds.
        const fs::path snapshot = KillAt({}, roughFrame - 600);
        const Exit reference = RunGame(Bot(Copy(snapshot, "reference"), false), TestFolder() / "reference.log");
        const long long rough = LevelFrame(reference.output, level);
        EXPECT_GT(rough, 0) << "from the save before it, the bot never reached level " << level << ":\n"
                            << reference.output;
        if (rough <= 0) return 0;
        long long reached = -1;
        for (long long f = rough - 4; f <= rough + 4 && reached < 0; ++f) {
            const fs::path dir = KillAt(snapshot, f);
            if (Level(Read(dir)) >= level) {
                reached = f;
                CheckRestart(dir, Read(dir));
            }
        }
        EXPECT_GT(reached, 0) << "level " << level << " was never stored near frame " << rough;
        if (reached < 0) return 0;
        int window = 0;
        std::map<std::string, int> later;
        for (long long f = reached - 1; f > reached - 60; --f) {
            const fs::path dir = KillAt(snapshot, f);
            const Saved s = Read(dir);
            CheckRestart(dir, s);
            // Nothing the player had is lost on the way (items only move into prices here).
            const std::map<std::string, int> held = Held(s);
            for (const auto& [item, count] : later) {
                const auto it = held.find(item);
                EXPECT_LE(it == held.end() ? 0 : it->second, count) << item << " at frame " << f;
            }
            later = held;
            if (Tally(s) == Level(s)) break;
            ++window;
        }
        std::printf("level %d: stored at frame %lld, %d frames before it had its cause stored alone\n", level,
                    reached, window);
        return window;
    }

    std::vector<Price> platformPrices;
    std::vector<Price> shelterPrices;
    std::vector<Price> placePrices;
    std::string shelterKey;
    int startLevel = 1;
    int kills = 0;
};

TEST_F(KillSweep, EveryFrameBetweenAPaymentAndItsLevelUpRestartsAtTheRightLevel) {
    const Exit reference = RunGame(Bot(Copy({}, "world"), true), TestFolder() / "world.log");
    ASSERT_TRUE(WIFEXITED(reference.status) && WEXITSTATUS(reference.status) == 0) << reference.output;
    // The Woodlot (level 2), the shelter's first level (3) and the Quarry (4): a level-up that follows
    // its platform's last payment a few frames later, and one stored with the payment itself.
    std::vector<int> windows;
    for (int level : {2, 3, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const long long frame = LevelFrame(reference.output, level);
        ASSERT_GT(frame, 600) << reference.output;
        windows.push_back(SweepLevel(level, frame));
    }
    // Two platforms' level-ups came frames after their payments; the shelter's came with its payment.
    int delayed = 0;
    for (int w : windows) delayed += w > 0 ? 1 : 0;
    EXPECT_EQ(delayed, 2);
    std::printf("%d kills\n", kills);
}

// Factory 1's worker: freed when its place is paid, it follows the player to the factory and is at
// work from then on. A kill anywhere on that walk: started again, the bot leads it there all the same.
TEST_F(KillSweep, ASurvivorFreedBeforeAKillGetsToWorkAfterIt) {
    const Price* place = nullptr;
    for (const Price& p : placePrices)
        if (p.key == "FactoryWorker1") place = &p;
    ASSERT_NE(place, nullptr);
    const std::string onWork = "IsOnWork" + place->key;
    // The first frame whose save has `done`, between lo (not) and hi (has): halving the range.
    auto firstFrame = [&](long long lo, long long hi, const std::function<bool(const Saved&)>& done) {
        while (hi - lo > 1) {
            const long long mid = (lo + hi) / 2;
            (done(Read(KillAt({}, mid))) ? hi : lo) = mid;
        }
        return hi;
    };
    const long long paid = firstFrame(60, 6000, [&](const Saved& s) { return place->PaidIn(s); });
    const long long atWork = firstFrame(paid, 6000, [&](const Saved& s) { return s.Int(onWork) == 1; });
    ASSERT_GT(atWork, paid + 6);
    std::printf("paid at frame %lld, at work at frame %lld\n", paid, atWork);
    // Every frame of the first moments after the payment, then every sixtieth of the walk.
    std::vector<long long> frames;
    for (long long f = paid; f < atWork; f += (f < paid + 12 ? 1 : 60)) frames.push_back(f);
    frames.push_back(atWork - 1);
    for (long long f : frames) {
        SCOPED_TRACE("killed at frame " + std::to_string(f));
        const fs::path dir = KillAt({}, f);
        const Saved atKill = Read(dir);
        EXPECT_TRUE(place->PaidIn(atKill));
        EXPECT_EQ(atKill.Int(onWork), 0);
        CheckRestart(dir, atKill);
        const Exit again = RunGame({"--headless", "--autopilot", "--autopilot-until", "2", "--seed", "1", "--save",
                                    dir.string()},
                                   dir / "again.log");
        ASSERT_TRUE(WIFEXITED(again.status) && WEXITSTATUS(again.status) == 0) << again.output;
        const Saved after = Read(dir);
        EXPECT_EQ(after.Int(onWork), 1) << "the freed survivor never got to work";
        EXPECT_EQ(after.Int("Factory_WoodToPlank_Worker1"), 1);
        for (const Price::Item& i : place->items) EXPECT_EQ(after.Int(i.paidKey), i.amount) << "paid again";
    }
}

}  // namespace
}  // namespace holdout::testing
