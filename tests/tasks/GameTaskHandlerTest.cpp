// The task keeper's choices on a small scene of three tasks and their binders: what is current
// after a restart, forced tasks pushed ahead, what a binder counts, and the end of the list.
#include "core/Prefs.h"
#include "core/SurvivorSavedEvent.h"
#include "support/GameHarness.h"
#include "tasks/GameTaskHandler.h"
#include "tasks/TaskInfo.h"

namespace holdout::testing {
namespace {

// Every lookup goes through the live handler or the loaded assets instead of a cached pointer, so
// the helpers still work after a restart. A test that holds a TaskInfo or a subscription across
// one has to fetch or add it again.
class GameTaskHandlerTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        // The list order gives the indices the tests rely on: CollectWood 0, FreeSurvivor 1,
        // OpenQuarry 2. BuildBridge is left out so that it can only become current by being
        // forced. Only FreeSurvivor has a binder here; the tests advance the other tasks by
        // calling OnDoneAction themselves.
        AddScene("Tasks", R"({ "nodes": [
          { "name": "Managers", "template": "core/Managers" },
          { "name": "Tasks",
            "components": [ { "type": "GameTaskHandler", "autoGameTasks": [
                {"asset": "tasks/CollectWood"}, {"asset": "tasks/FreeSurvivor"}, {"asset": "tasks/OpenQuarry"}] } ],
            "children": [
              { "name": "Freed", "components": [
                  { "type": "TaskBinder_SurvivorSaved", "taskInfo": {"asset": "tasks/FreeSurvivor"} } ] } ] } ] })");
    }
    // `prepare` is where a test writes the stored progress the handler should wake up to. The two
    // steps give the handler time to choose its task. A failed assertion here only leaves this
    // helper, not the calling test.
    void StartTasks(const std::function<void(Game&)>& prepare = {}) {
        Start("Tasks", prepare);
        Step(2);
        ASSERT_NE(Handler(), nullptr);
    }
    GameTaskHandler* Handler() const { return GameTaskHandler::Instance.Get(); }
    TaskInfo* Task(const std::string& key) const { return Assets().Get<TaskInfo>("tasks/" + key); }
    // Gives an empty string when no task is current, so a comparison fails with a readable message
    // instead of dereferencing null.
    std::string Current() const {
        TaskInfo* t = Handler()->CurrentTaskInfo();
        return t ? t->key : "";
    }
    /// Reports the rest of the current task's actions, waits for the offer and takes the reward.
    void FinishAndAccept() {
        TaskInfo* t = Handler()->CurrentTaskInfo();
        // Only the remainder is reported, so a task already partly done ends exactly at its total.
        t->OnDoneAction(t->AllActionsCount() - t->AllActionsDoneCount());
        // The extra 0.1 s carries the run past the delay, so the offer is out before the reward is
        // taken.
        RunFor(GameTaskHandler::kRewardOfferDelay + 0.1f);
        Handler()->OnRewarded();
    }
};

TEST_F(GameTaskHandlerTest, AfterARestartTheFirstTaskNotDoneIsCurrentWhateverTheStoredIndex) {
    StartTasks([](Game&) {
        Prefs::SetBool("GameTaskCollectWood", true);
        // The stored index points at OpenQuarry, while the stored flags leave FreeSurvivor at
        // index 1 as the first task not done; the flags win.
        Prefs::SetInt("GameTaskIndex", 2);
    });
    EXPECT_EQ(Current(), "FreeSurvivor");
    EXPECT_TRUE(Task("FreeSurvivor")->IsReady);
    EXPECT_FALSE(Task("CollectWood")->IsReady);
}

TEST_F(GameTaskHandlerTest, AForcedTaskGoesAheadAndTheInterruptedTaskResumesWithItsCount) {
    StartTasks();
    ASSERT_EQ(Current(), "CollectWood");
    Task("CollectWood")->OnDoneAction(5);
    EXPECT_EQ(Handler()->AllActionsDoneCount(), 5);

    Handler()->AddForceTask(Task("BuildBridge"), false);
    Handler()->AddForceTask(Task("BuildBridge"), false);
    EXPECT_EQ(Handler()->forceTasks.size(), 1u) << "a task queued twice is queued once";
    EXPECT_EQ(Current(), "CollectWood") << "without forceSet the forced task waits for the next choice";
    // Empties the queue so that the next call, with forceSet, starts without BuildBridge already
    // waiting.
    Handler()->forceTasks.clear();

    Handler()->AddForceTask(Task("BuildBridge"), true);
    EXPECT_EQ(Current(), "BuildBridge");
    EXPECT_FALSE(Task("CollectWood")->IsReady);
    // The count stays on the interrupted task itself, which is how the handler can report 5 again
    // once CollectWood returns.
    EXPECT_EQ(Task("CollectWood")->AllActionsDoneCount(), 5);

    FinishAndAccept();
    EXPECT_TRUE(Task("BuildBridge")->IsTaskDone());
    EXPECT_EQ(Handler()->CurrentAutoTaskIndex(), 0) << "a forced task is no automatic task";
    EXPECT_EQ(Current(), "CollectWood");
    EXPECT_EQ(Handler()->AllActionsDoneCount(), 5);
    Handler()->AddForceTask(Task("BuildBridge"), true);
    EXPECT_EQ(Current(), "CollectWood") << "a done task is never forced again";
}

TEST_F(GameTaskHandlerTest, ABinderCountsOnlyWhileItsTaskIsCurrent) {
    // StartTasks is not used because it would step the scene, and the first event must fire before
    // any task is chosen.
    Start("Tasks");
    // Before the keeper has chosen, and while another task is current, a freed survivor counts
    // for nothing.
    SurvivorSavedEvent::Invoke(nullptr, nullptr);
    Step(2);
    ASSERT_EQ(Current(), "CollectWood");
    SurvivorSavedEvent::Invoke(nullptr, nullptr);
    EXPECT_EQ(Task("FreeSurvivor")->AllActionsDoneCount(), 0);

    FinishAndAccept();
    ASSERT_EQ(Current(), "FreeSurvivor");
    int rewardOffers = 0;
    // Subscribed after CollectWood's reward was taken, so only FreeSurvivor's offer is counted.
    Handler()->OnRewardEvent.Add([&] { ++rewardOffers; });
    SurvivorSavedEvent::Invoke(nullptr, nullptr);
    SurvivorSavedEvent::Invoke(nullptr, nullptr);
    EXPECT_EQ(Task("FreeSurvivor")->AllActionsDoneCount(), 1)
        << "a binder never reports past the required count";
    RunFor(1.f);
    EXPECT_TRUE(Task("FreeSurvivor")->IsTaskDone());
    EXPECT_EQ(rewardOffers, 1);
}

// The task's last action is stored, the game quits before the reward is offered: the task is not
// stored done yet, so the next start completes it again and offers the reward, once.
TEST_F(GameTaskHandlerTest, AQuitBetweenATasksLastActionAndItsOfferOffersItAtTheNextStart) {
    StartTasks();
    ASSERT_EQ(Current(), "CollectWood");
    TaskInfo* task = Task("CollectWood");
    task->OnDoneAction(task->AllActionsCount());
    // One frame is shorter than the offer delay, so the restart falls between the last action and
    // the offer.
    Step();
    EXPECT_FALSE(task->IsTaskDone()) << "stored done only with its offer";
    EXPECT_EQ(Handler()->CurrentAutoTaskIndex(), 0);
    Restart();
    Step(2);
    // The game's assets are loaded anew with it.
    task = Task("CollectWood");
    // The listeners must be added before the delay runs out, or the repeated offer would go
    // unseen.
    int offers = 0, rewards = 0;
    Handler()->OnRewardEvent.Add([&] { ++offers; });
    Handler()->OnRewardedEvent.Add([&](int amount) { rewards += amount; });
    RunFor(GameTaskHandler::kRewardOfferDelay + 0.1f);
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(task->IsTaskDone());
    // The index moves on with the offer, before the reward is accepted.
    EXPECT_EQ(Handler()->CurrentAutoTaskIndex(), 1);
    Handler()->OnRewarded();
    EXPECT_EQ(rewards, task->ActionRewardAmount());
    // Keeps the equality above from passing with a reward of zero.
    EXPECT_GT(rewards, 0);
    Restart();
    Step(2);
    EXPECT_EQ(Current(), "FreeSurvivor") << "completed once";
}

TEST_F(GameTaskHandlerTest, AcceptingTheLastRewardChoosesNothing) {
    StartTasks([](Game&) {
        Prefs::SetBool("GameTaskCollectWood", true);
        Prefs::SetBool("GameTaskFreeSurvivor", true);
        Prefs::SetInt("GameTaskIndex", 2);
    });
    ASSERT_EQ(Current(), "OpenQuarry");
    // Counting starts after the initial choice, so any change seen comes from accepting the
    // reward.
    int changes = 0, rewards = 0;
    Handler()->OnTaskChanged.Add([&](TaskInfo*) { ++changes; });
    Handler()->OnRewardedEvent.Add([&](int amount) { rewards += amount; });
    FinishAndAccept();
    EXPECT_EQ(rewards, Task("OpenQuarry")->ActionRewardAmount());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Current(), "OpenQuarry") << "the last task stays current";
    // One past the last index, 2: the automatic list is used up although OpenQuarry is still shown
    // as current.
    EXPECT_EQ(Handler()->CurrentAutoTaskIndex(), 3);
    Handler()->OnRewarded();
    EXPECT_EQ(rewards, Task("OpenQuarry")->ActionRewardAmount()) << "one offer pays once";
    // Leaves time for a delayed choice to show itself before the changes are checked again.
    RunFor(6.f);
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace holdout::testing
