#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/store/PreferencesStore.h"

namespace holdout {
namespace {

using holdout::testing::LogCapture;
using holdout::testing::TempSaveDir;

// Far more sets than the child gets to make, so the kill always lands mid-stream.
constexpr int kPlannedSets = 50000;
constexpr int kAcksBeforeKill = 1500;

std::string KeyOf(int i) {
    return "ack." + std::to_string(i);
}
int IntOf(int i) {
    return i * 7 + 1;
}
std::string StringOf(int i) {
    return "value-" + std::to_string(i);
}

// The child stores a value, and only once the set has returned tells the parent which one. It asks for
// checkpoints along the way so the kill can also land while the log is being folded in.
[[noreturn]] void RunWriter(const std::filesystem::path& dir, int ackFd) {
    Log::SetEcho(false);
    auto store = PreferencesStore::OpenFile(dir);
    for (int i = 0; i < kPlannedSets; ++i) {
        const bool stored =
            i % 2 == 0 ? store->SetInt(KeyOf(i), IntOf(i)) : store->SetString(KeyOf(i), StringOf(i));
        if (!stored) continue;
        const std::string ack = std::to_string(i) + "\n";
        if (write(ackFd, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) _exit(3);
        if (i % 200 == 0) store->Checkpoint();
    }
    _exit(0);
}

TEST(SqlitePreferencesStore, EveryAcknowledgedSetSurvivesAKillMidStream) {
    LogCapture log;
    TempSaveDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(fds[0]);
        RunWriter(dir.path, fds[1]);
    }
    close(fds[1]);

    FILE* acks = fdopen(fds[0], "r");
    ASSERT_NE(acks, nullptr);
    std::vector<int> acknowledged;
    int index = 0;
    while (static_cast<int>(acknowledged.size()) < kAcksBeforeKill && std::fscanf(acks, "%d", &index) == 1) {
        acknowledged.push_back(index);
    }
    kill(child, SIGKILL);
    // Acks already in the pipe were written after their set returned: they count too.
    while (std::fscanf(acks, "%d", &index) == 1) acknowledged.push_back(index);
    std::fclose(acks);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer finished before the kill";
    ASSERT_GE(acknowledged.size(), static_cast<std::size_t>(kAcksBeforeKill));

    auto store = PreferencesStore::OpenFile(dir.path);
    for (int i : acknowledged) {
        SCOPED_TRACE(KeyOf(i));
        if (i % 2 == 0) {
            EXPECT_EQ(store->GetInt(KeyOf(i), -1), IntOf(i));
        } else {
            EXPECT_EQ(store->GetString(KeyOf(i)), StringOf(i));
        }
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// Each round of the batched writer sets every key of the group to the round's number in one batch, then
// tells the parent the round is done.
constexpr int kGroupSize = 24;
constexpr int kRoundsBeforeKill = 300;

std::string GroupKey(int k) {
    return "group." + std::to_string(k);
}

[[noreturn]] void RunBatchedWriter(const std::filesystem::path& dir, int ackFd) {
    Log::SetEcho(false);
    auto store = PreferencesStore::OpenFile(dir);
    for (int round = 1; round < kPlannedSets; ++round) {
        bool stored = false;
        {
            PreferencesStore::Batch batch(store.get());
            for (int k = 0; k < kGroupSize; ++k) {
                // Half the group as text, so a torn batch would also show as mixed types.
                if (k % 2 == 0) store->SetInt(GroupKey(k), round);
                else store->SetString(GroupKey(k), std::to_string(round));
            }
            stored = batch.Commit();
        }
        if (!stored) continue;
        const std::string ack = std::to_string(round) + "\n";
        if (write(ackFd, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) _exit(3);
        if (round % 50 == 0) store->Checkpoint();
    }
    _exit(0);
}

TEST(SqlitePreferencesStore, AKillLeavesEveryBatchWholeOrNotAtAll) {
    LogCapture log;
    TempSaveDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(fds[0]);
        RunBatchedWriter(dir.path, fds[1]);
    }
    close(fds[1]);

    FILE* acks = fdopen(fds[0], "r");
    ASSERT_NE(acks, nullptr);
    int lastAcked = 0;
    int rounds = 0;
    int round = 0;
    while (rounds < kRoundsBeforeKill && std::fscanf(acks, "%d", &round) == 1) {
        lastAcked = round;
        ++rounds;
    }
    kill(child, SIGKILL);
    while (std::fscanf(acks, "%d", &round) == 1) lastAcked = round;
    std::fclose(acks);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer finished before the kill";
    ASSERT_GE(lastAcked, kRoundsBeforeKill);

    // Every key holds the same round: the last acknowledged one, or the one after it whose commit had
    // landed when the kill came. Never a mix of two rounds.
    auto store = PreferencesStore::OpenFile(dir.path);
    const int found = store->GetInt(GroupKey(0), -1);
    EXPECT_TRUE(found == lastAcked || found == lastAcked + 1) << found << " after " << lastAcked;
    for (int k = 0; k < kGroupSize; ++k) {
        SCOPED_TRACE(GroupKey(k));
        if (k % 2 == 0) EXPECT_EQ(store->GetInt(GroupKey(k), -1), found);
        else EXPECT_EQ(store->GetString(GroupKey(k)), std::to_string(found));
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// A batch that never ends (the game killed inside its step) leaves nothing of it on disk.
TEST(SqlitePreferencesStore, AKillInsideABatchLeavesNoneOfItsSets) {
    TempSaveDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(fds[0]);
        Log::SetEcho(false);
        auto store = PreferencesStore::OpenFile(dir.path);
        store->SetInt("before", 1);
        store->BeginBatch();
        store->SetInt("inside.a", 2);
        store->SetString("inside.b", "x");
        store->SetInt("before", 3);
        if (write(fds[1], "1", 1) != 1) _exit(3);
        pause();
        _exit(0);
    }
    close(fds[1]);
    char ready = 0;
    ASSERT_EQ(read(fds[0], &ready, 1), 1);
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    auto store = PreferencesStore::OpenFile(dir.path);
    EXPECT_EQ(store->GetInt("before"), 1);
    EXPECT_FALSE(store->HasKey("inside.a"));
    EXPECT_FALSE(store->HasKey("inside.b"));
}

}  // namespace
}  // namespace holdout
