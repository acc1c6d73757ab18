// Game tasks in the shipped Camp from a fresh save, played through the scripted pointer: the first
// task shows on the panel, harvesting fills its bar, the reward page bounces and a tap on its
// button pays the cash with a flight of coins into the inventory bar; an untouched reward expires;
// a restart resumes the count.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "combat/Damagable.h"
#include "core/Prefs.h"
#include "feedback/TaskRewardSplashObject.h"
#include "platform/anim/Animation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameWorld.h"
#include "tasks/GameTaskHandler.h"
#include "tasks/GameTaskUIHandler.h"
#include "ui/InventoryUIDisplayer.h"
#include "ui/InventoryUIItemDisplayer.h"

namespace holdout::testing {
namespace {

class TaskTest : public GameWorld {
protected:
    GameTaskHandler* Handler() const { return GameTaskHandler::Instance.Get(); }
    GameTaskUIHandler* Panel() { return FindComponent<GameTaskUIHandler>(); }
    std::string PanelText() { return Panel()->taskInfoTxt->GetText(); }
    int PanelNumber(const Ref<Text>& t) { return std::atoi(t->GetText().c_str()); }
    float Fill() { return Panel()->actionDoneRatioBar->fillAmount; }
    Node* RewardPage() { return Panel()->rewardObject.Get(); }
    /// The count the inventory bar's cash entry shows.
    int CashShown() const {
        auto* entry =
            dynamic_cast<InventoryUIItemDisplayer*>(InventoryUIDisplayer::Instance->GetUIItem("Cash"));
        return entry ? std::atoi(entry->valueText->GetText().c_str()) : -1;
    }
    /// Calls `f` with every coin of a payout now on the screen.
    void ForEachCoin(const std::function<void(Node&)>& f) {
        std::function<void(Node&)> visit = [&](Node& at) {
            if (at.GetComponent<TaskRewardSplashObject>() && at.ActiveInHierarchy()) f(at);
            for (const auto& child : at.Children()) visit(*child);
        };
        for (const auto& root : ActiveScene().Roots()) visit(*root);
    }
    int CoinsFlying() {
        int n = 0;
        ForEachCoin([&](Node&) { ++n; });
        return n;
    }
    /// Fells the Camp's trees one after another until the player carries `wood`.
    void HarvestUntil(int wood) {
        for (const char* name : {"Tree07", "Tree06", "Tree04", "Tree03", "Tree01", "Tree02"}) {
            if (Carried("Wood") >= wood) return;
            auto* tree = Find(name)->GetComponent<Damagable>();
            ASSERT_NE(tree, nullptr) << name;
            // Walk up to it from where the player stands, so it ends up facing the tree.
            const Vec3 at = tree->GetNode()->Position();
            Vec3 from = Position() - at;
            from.y = 0.f;
            ASSERT_TRUE(WalkTo(at + glm::normalize(from) * 1.6f, 0.4f)) << name;
            ASSERT_TRUE(RunUntil([&] { return !tree->IsDamagable() || Carried("Wood") >= wood; }, 20.f))
                << name;
        }
        ASSERT_GE(Carried("Wood"), wood);
    }
    /// A finger's tap on the middle of a UI element.
    void TapOn(Node* element) {
        ASSERT_NE(element, nullptr);
        const Rect r = element->GetComponent<RectTransform>()->ScreenRect();
        Pointer().Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        Play();
    }
};

TEST_F(TaskTest, TheFirstTaskIsCountedRewardedByATapAndTheNextOneShows) {
    Start("Camp");
    ASSERT_NE(Handler(), nullptr);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Handler()->CurrentTaskInfo(), nullptr) << "nothing is chosen before the second frame";
    Step(2);
    ASSERT_NE(Handler()->CurrentTaskInfo(), nullptr);
    EXPECT_EQ(Handler()->CurrentTaskInfo()->key, "CollectWood");
    EXPECT_EQ(PanelText(), "Collect wood");
    EXPECT_EQ(PanelNumber(Panel()->allActionsCountTxt), 20);
    EXPECT_EQ(PanelNumber(Panel()->doneActionsCountTxt), 0);
    RunFor(1.f);
    EXPECT_TRUE(Panel()->isOpen);

    // One tree's wood fills the bar by its share.
    HarvestUntil(1);
    ASSERT_TRUE(RunUntil([&] { return Carried("Wood") >= 6; }, 15.f));
    RunFor(0.5f);
    EXPECT_EQ(PanelNumber(Panel()->doneActionsCountTxt), Carried("Wood"));
    EXPECT_NEAR(Fill(), Carried("Wood") / 20.f, 1e-4f);

    HarvestUntil(20);
    ASSERT_TRUE(RunUntil([&] { return Handler()->CurrentTaskInfo()->IsTaskDone(); }, 2.f));
    EXPECT_EQ(Handler()->CurrentAutoTaskIndex(), 1);
    EXPECT_EQ(PanelNumber(Panel()->doneActionsCountTxt), 20) << "counts stop at the required number";

    // The reward page comes up and bounces.
    ASSERT_TRUE(RunUntil([&] { return RewardPage()->ActiveInHierarchy(); }, 3.f));
    EXPECT_FALSE(Panel()->isOpen) << "the task card slid out";
    auto* bounce = RewardPage()->GetComponent<Animation>();
    EXPECT_TRUE(bounce->IsPlaying("TutorialReward_Bounce"));
    EXPECT_TRUE(RunUntil([&] { return bool(Panel()->handTutorial); }, 1.2f))
        << "the pointing hand shows at level 1";

    // A tap on the button pays at once; the coins fly, then the next task shows.
    const int cash = Carried("Cash");
    TapOn(RewardPage()->Find("Button"));
    EXPECT_EQ(Carried("Cash"), cash + 20);
    EXPECT_EQ(CashShown(), cash + 20) << "the cash entry shows the new total before the coins land";
    EXPECT_FALSE(RewardPage()->ActiveInHierarchy());
    const int coins = CoinsFlying();
    EXPECT_GE(coins, 14);
    EXPECT_LE(coins, 17);
    EXPECT_FALSE(InventoryUIDisplayer::Instance->ShouldSendSplash());
    // Every coin ends its flight on the cash entry's icon.
    Node* icon = InventoryUIDisplayer::Instance->GetUIItem("Cash")->IconTransform();
    std::map<Node*, Vec3> lastSeen;
    int landed = 0;
    for (int i = 0; i < 300 && (!lastSeen.empty() || CoinsFlying() > 0); ++i) {
        for (auto it = lastSeen.begin(); it != lastSeen.end();) {
            if (it->first->ActiveInHierarchy()) {
                it->second = it->first->Position();
                ++it;
                continue;
            }
            EXPECT_LT(glm::distance(Vec2(it->second), Vec2(icon->Position())), 2.f)
                << "a coin landed off the bar";
            ++landed;
            it = lastSeen.erase(it);
        }
        ForEachCoin([&](Node& coin) { lastSeen.try_emplace(&coin, coin.Position()); });
        Step();
    }
    EXPECT_EQ(landed, coins);
    ASSERT_TRUE(RunUntil([&] { return CoinsFlying() == 0; }, 3.f));
    EXPECT_TRUE(InventoryUIDisplayer::Instance->ShouldSendSplash());
    EXPECT_EQ(Handler()->CurrentTaskInfo()->key, "MakePlanks");
    EXPECT_EQ(PanelText(), "Make planks");
    RunFor(1.f);
    EXPECT_TRUE(Panel()->isOpen);
    EXPECT_EQ(Carried("Cash"), cash + 20) << "a second payout never comes from one reward";
}

// A task whose last action was saved before the game quit completes as its step starts; its
// reward left untouched expires after five seconds, pays nothing and the next task comes.
TEST_F(TaskTest, ARewardLeftUntouchedTimesOutAndPaysNothing) {
    Start("Camp", [](Game&) { Prefs::SetInt("GameTaskCollectWoodActionDoneCount", 20); });
    Step(2);
    ASSERT_NE(Handler()->CurrentTaskInfo(), nullptr);
    EXPECT_TRUE(Handler()->CurrentTaskInfo()->IsTaskDone());
    int timedOut = 0, rewarded = 0;
    Handler()->OnRewardTimedOut.Add([&] { ++timedOut; });
    Handler()->OnRewardedEvent.Add([&](int) { ++rewarded; });
    ASSERT_TRUE(RunUntil([&] { return RewardPage()->ActiveInHierarchy(); }, 2.f));
    RunFor(5.f);
    EXPECT_EQ(timedOut, 1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(RewardPage()->ActiveInHierarchy());
    EXPECT_FALSE(Panel()->handTutorial);
    EXPECT_EQ(Carried("Cash"), 0);
    EXPECT_EQ(Handler()->CurrentTaskInfo()->key, "MakePlanks");
    RunFor(1.f);
    EXPECT_TRUE(Panel()->isOpen);
}

TEST_F(TaskTest, TheRewardPageSaysWhatItPaysAndRunsItsTimeDownToTheOffersEnd) {
    Start("Camp", [](Game&) { Prefs::SetInt("GameTaskCollectWoodActionDoneCount", 20); });
    Step(2);
    ASSERT_TRUE(RunUntil([&] { return RewardPage()->ActiveInHierarchy(); }, 2.f));
    const int amount = Handler()->CurrentTaskInfo()->ActionRewardAmount();
    EXPECT_EQ(Panel()->rewardAmountTxt->GetText(), "+" + std::to_string(amount));
    ASSERT_NE(Panel()->rewardTimeBar, nullptr);
    ASSERT_NE(Panel()->rewardAppearAudio, nullptr) << "it chimes as it pops up";
    // It pops up a second into the five-second offer, and its bar runs down with the time left.
    const float atShow = Panel()->rewardTimeBar->fillAmount;
    EXPECT_NEAR(atShow, 0.8f, 0.05f);
    RunFor(2.f);
    const float later = Panel()->rewardTimeBar->fillAmount;
    EXPECT_NEAR(later, atShow - 0.4f, 0.05f);
    EXPECT_NEAR(Panel()->RewardTimeLeft(), later, 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return !RewardPage()->ActiveInHierarchy(); }, 2.5f)) << "the time-out stays";
    EXPECT_EQ(Panel()->RewardTimeLeft(), 0.f);
}

TEST_F(TaskTest, ARestartMidTaskResumesItsCount) {
    Start("Camp");
    HarvestUntil(1);
    ASSERT_TRUE(RunUntil([&] { return Carried("Wood") >= 6; }, 15.f));
    RunFor(0.5f);
    const int wood = Carried("Wood");
    ASSERT_GT(wood, 0);
    ASSERT_LT(wood, 20);
    Restart();
    Step(2);
    ASSERT_EQ(Handler()->CurrentTaskInfo()->key, "CollectWood");
    EXPECT_EQ(Handler()->AllActionsDoneCount(), wood);
    RunFor(0.5f);
    EXPECT_EQ(PanelNumber(Panel()->doneActionsCountTxt), wood);
    EXPECT_NEAR(Fill(), wood / 20.f, 1e-4f);
    HarvestUntil(wood + 1);
    EXPECT_EQ(Handler()->AllActionsDoneCount(), std::min(20, Carried("Wood")));
}

}  // namespace
}  // namespace holdout::testing
