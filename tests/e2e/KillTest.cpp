// The game killed (SIGKILL: no shutdown, no checkpoint) at random moments of a harvesting run, again and
// again on one save: every set the store acknowledged is there afterwards, and the store opens clean.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "combat/Damagable.h"
#include "core/PlayerProvider.h"
#include "core/Prefs.h"
#include "inventory/PlayerInventory.h"
#include "platform/store/PreferencesStore.h"
#include "player/PlayerController.h"
#include "support/GameHarness.h"

namespace holdout::testing {
namespace {

constexpr int kTrials = 30;

// The value a key holds in the store, written as the reporting store writes it.
std::string Stored(PreferencesStore& store, const std::string& key, char kind) {
    if (kind == 'i') return "i" + std::to_string(store.GetInt(key));
    if (kind == 's') return "s" + store.GetString(key);
    char text[64];
    std::snprintf(text, sizeof text, "f%.9g", static_cast<double>(store.GetFloat(key)));
    return text;
}

// Passes every call to the game's store and tells the parent, through a pipe, of each set before it is
// made ("?") and once the store has acknowledged it ("!").
class ReportingStore final : public PreferencesStore {
public:
    ReportingStore(PreferencesStore& inner, int fd) : inner_(inner), fd_(fd) {}
    int GetInt(const std::string& key, int d) const override { return inner_.GetInt(key, d); }
    float GetFloat(const std::string& key, float d) const override { return inner_.GetFloat(key, d); }
    std::string GetString(const std::string& key, const std::string& d) const override {
        return inner_.GetString(key, d);
    }
    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
    std::vector<std::pair<std::string, PreferenceValue>> Entries() const override { return inner_.Entries(); }
    bool SetInt(const std::string& key, int value) override {
        return Report(key, "i" + std::to_string(value), [&] { return inner_.SetInt(key, value); });
    }
    bool SetFloat(const std::string& key, float value) override {
        char text[64];
        std::snprintf(text, sizeof text, "f%.9g", static_cast<double>(value));
        return Report(key, text, [&] { return inner_.SetFloat(key, value); });
    }
    bool SetString(const std::string& key, const std::string& value) override {
        return Report(key, "s" + value, [&] { return inner_.SetString(key, value); });
    }
    void Checkpoint() override { inner_.Checkpoint(); }
    /// Tells of every value the store holds now as acknowledged: what the game set while it
    /// started, before this store stood between it and the file.
    void AcknowledgeEverything() {
        for (const auto& [key, value] : inner_.Entries()) {
            if (const int* i = std::get_if<int>(&value))
                Send("!\t" + key + "\ti" + std::to_string(*i) + "\n");
            else if (const std::string* text = std::get_if<std::string>(&value))
                Send("!\t" + key + "\ts" + *text + "\n");
            else
                Send("!\t" + key + "\t" + Stored(inner_, key, 'f') + "\n");
        }
    }

private:
    template <class Set>
    bool Report(const std::string& key, const std::string& value, Set set) {
        // Keys and values of this game hold no tabs or line breaks.
        Send("?\t" + key + "\t" + value + "\n");
        const bool stored = set();
        if (stored) Send("!\t" + key + "\t" + value + "\n");
        return stored;
    }
    void Send(const std::string& line) const {
        if (write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
    }
    PreferencesStore& inner_;
    int fd_;
};

class KillTest : public GameHarness {
protected:
    PlayerController* Player() {
        return Assets().Get<PlayerProvider>("player/PlayerProvider")->GetPlayerController();
    }

    // The child: starts the Camp on the shared save and harvests the trees near the start for ever.
    [[noreturn]] void Harvest(int fd, int trial) {
        seed_ = static_cast<uint64_t>(trial) + 1;
        Start("Camp", [](Game&) { Prefs::SetBool("Factory_WoodToPlank_Worker1", true); });
        ReportingStore reporting(Store(), fd);
        PreferencesStore::SetActive(&reporting);
        reporting.AcknowledgeEverything();
        if (write(fd, "ready\n", 6) != 6) _exit(3);
        const char* trees[] = {"Tree04", "Tree03", "Tree05", "Tree02"};
        for (int round = 0;; ++round) {
            Node* tree = FindNode(trees[round % 4]);
            if (!tree) _exit(4);
            const Vec3 target = tree->Position() + Vec3(1.2f, 0.f, -1.2f);
            for (int frame = 0; frame < 600; ++frame) {
                const Vec3 d = target - Player()->GetNode()->Position();
                const float distance = std::sqrt(d.x * d.x + d.z * d.z);
                if (distance < 0.4f) break;
                if (frame == 0) GetGame().Pointer()->Press({270.f, 480.f});
                GetGame().Pointer()->MoveTo(Vec2(270.f, 480.f) + Vec2(d.x, d.z) / distance * 220.f);
                Step();
            }
            GetGame().Pointer()->Release();
            RunFor(2.f);
        }
    }
};

TEST_F(KillTest, EveryAcknowledgedSetOutlivesAKillAtARandomMoment) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> delayMs(50, 1500);
    std::map<std::string, std::string> acknowledged;  // key -> last acknowledged value, over all trials
    int sets = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            Harvest(fds[1], trial);
        }
        close(fds[1]);
        FILE* lines = fdopen(fds[0], "r");
        ASSERT_NE(lines, nullptr);
        char buffer[4096];
        // What the store held once the child had started comes first, then "ready".
        std::vector<std::string> received;
        while (std::fgets(buffer, sizeof buffer, lines) && std::string(buffer) != "ready\n")
            received.emplace_back(buffer);
        ASSERT_STREQ(buffer, "ready\n") << "the child did not start";
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";

        // Everything in the pipe was written before the kill. Only the last set announced can be in
        // flight: it may or may not have landed.
        std::string inFlightKey, inFlightValue;
        while (std::fgets(buffer, sizeof buffer, lines)) received.emplace_back(buffer);
        for (std::string& line : received) {
            if (!line.empty() && line.back() == '\n') line.pop_back();
            const auto tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
            if (tab1 == std::string::npos || tab2 == std::string::npos) continue;  // cut by the kill
            const std::string key = line.substr(tab1 + 1, tab2 - tab1 - 1), value = line.substr(tab2 + 1);
            if (line[0] == '?') {
                inFlightKey = key;
                inFlightValue = value;
            } else {
                acknowledged[key] = value;
                inFlightKey.clear();
                ++sets;
            }
        }
        std::fclose(lines);

        std::vector<std::string> errors;
        Log::SetSink([&](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
        {
            auto store = PreferencesStore::OpenFile(TestFolder());
            ASSERT_NE(store, nullptr);
            for (const auto& [key, value] : acknowledged) {
                const std::string now = Stored(*store, key, value[0]);
                if (key == inFlightKey && now == inFlightValue) {
                    acknowledged[key] = now;  // the set in flight landed: it is the value from now on
                    continue;
                }
                EXPECT_EQ(now, value) << key;
            }
        }
        Log::SetSink({});
        EXPECT_TRUE(errors.empty()) << errors.front();
        for (const auto& item : std::filesystem::directory_iterator(TestFolder()))
            EXPECT_EQ(item.path().filename().string().find(".damaged-"), std::string::npos) << item.path();
    }
    // The harvest made progress worth checking: wood was credited and saved.
    EXPECT_GT(sets, kTrials);
    EXPECT_TRUE(acknowledged.count("PlayerInventory")) << "no inventory was ever saved";
}

}  // namespace
}  // namespace holdout::testing
