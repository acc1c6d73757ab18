// The waiting-queue kit on a small scene of its own: a line of three spots and a queue that notes
// where it is told to move each item.
#include <string>
#include <utility>
#include <vector>

#include "support/GameHarness.h"
#include "workers/WaitingQueue.h"

namespace holdout::testing {
namespace {

// Puts named items into a line of three spots and checks where they stand, who moves up and what
// is announced. The queue under test takes plain strings, and its override notes each move it is
// told to make. The fixture supplies the spots and logs the queue's events in order. Only z is
// recorded, because the spots differ in nothing else.
struct NameQueue : WaitingQueue<std::string> {
    std::vector<std::pair<std::string, float>> moves;
    void OnQueuePositionUpdate(std::string item, const Vec3& newPosition) override {
        moves.emplace_back(std::move(item), newPosition.z);
    }
};

class WaitingQueueTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        Open();
        queue = GetEngine().Scenes().ActiveScene().CreateNode("Counter")->AddComponent<NameQueue>();
        // The order of adding is the order of the line: z = 1 is the front and z = 3 the end.
        for (float z : {1.f, 2.f, 3.f}) queue->AddQueuePosition(Vec3(0.f, 0.f, z));
        queue->OnPopulateEvent.Add([this](std::string item) { log.push_back("in " + item); });
        queue->OnLeaveEvent.Add([this](std::string item) { log.push_back("out " + item); });
        queue->OnEmptyEvent.Add([this] { log.push_back("empty"); });
    }
    NameQueue* queue = nullptr;
    std::vector<std::string> log;
};

TEST_F(WaitingQueueTest, AFourthItemSharesTheLastSpotAndEveryoneBehindALeaverMovesUp) {
    std::vector<float> spots;
    for (const char* item : {"a", "b", "c", "d"}) {
        spots.push_back(queue->GetWaitingPosition(item).z);
        // Reads true after a and b, then false after c and d: the third item takes the last free
        // spot.
        EXPECT_EQ(queue->HasFreeWaitingPosition(), spots.size() < 3) << item;
    }
    EXPECT_EQ(spots, (std::vector<float>{1.f, 2.f, 3.f, 3.f}));

    queue->LeaveWaitingPosition("a");
    using Moves = std::vector<std::pair<std::string, float>>;
    // The d entry names the spot it already shared with c: an item behind the leaver is told its
    // position even when that does not change.
    EXPECT_EQ(queue->moves, (Moves{{"b", 1.f}, {"c", 2.f}, {"d", 3.f}}));
    queue->moves.clear();
    queue->LeaveWaitingPosition("c");
    EXPECT_EQ(queue->moves, (Moves{{"d", 2.f}})) << "only those behind the leaver move";
    // An unknown name must move nobody and remove nobody.
    queue->LeaveWaitingPosition("nobody");
    EXPECT_EQ(queue->waitingItems, (std::vector<std::string>{"b", "d"}));
}

TEST_F(WaitingQueueTest, TheLastToLeaveEmptiesTheQueue) {
    queue->GetWaitingPosition("a");
    queue->GetWaitingPosition("b");
    queue->LeaveWaitingPosition("a");
    queue->LeaveWaitingPosition("b");
    // The empty event comes once, after the last item's own leave event.
    EXPECT_EQ(log, (std::vector<std::string>{"in a", "in b", "out a", "out b", "empty"}));
    EXPECT_TRUE(queue->HasFreeWaitingPosition());
}

}  // namespace
}  // namespace holdout::testing
