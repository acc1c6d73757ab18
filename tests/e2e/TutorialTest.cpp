// The tutorial in the shipped Camp from a fresh save, played through the scripted pointer: the
// arrow to a tree until the survivor place's wood is carried, the arrow to the place until it is
// paid, then the extra arrow leading the freed survivor to the factory. Completed steps are stored
// and never shown again; with no step left the tutorial is marked finished.
#include <cmath>
#include <string>

#include "combat/Damagable.h"
#include "core/Prefs.h"
#include "economy/Factory_WoodToPlank.h"
#include "platform/render/LineRenderer.h"
#include "support/GameWorld.h"
#include "tasks/TutorialDrawer.h"
#include "tasks/TutorialHelper.h"
#include "tasks/TutorialManager.h"
#include "workers/Survivor.h"
#include "world/Unlocker_Survivor.h"

namespace holdout::testing {
namespace {

class TutorialTest : public GameWorld {
protected:
    TutorialHelper* Step(const std::string& key) const { return Asset<TutorialHelper>("tutorial/" + key); }
    using GameWorld::Step;
    TutorialDrawer* Drawer() const { return TutorialManager::Instance->TutorialDrawer(); }
    LineRenderer* Arrow() const { return Drawer()->arrowLine.Get(); }
    LineRenderer* ExtraArrow() const { return Drawer()->extraArrowLine.Get(); }
    bool Drawn(LineRenderer* line) const { return line->GetNode()->ActiveInHierarchy(); }
    /// Whether the main arrow runs from 1.3 m in front of the player to `target` (the steps lift
    /// both ends by 0.15 m).
    void ExpectArrowTo(Node* target) {
        ASSERT_TRUE(Drawn(Arrow()));
        const Vec3 lift(0.f, 0.15f, 0.f);
        EXPECT_LT(glm::distance(Arrow()->GetPosition(0), target->Position() + lift), 1e-3f);
        Vec3 d = target->Position() - Position();
        const Vec3 start = Position() + 1.3f * glm::normalize(d) + lift;
        EXPECT_LT(glm::distance(Arrow()->GetPosition(1), start), 0.05f);
    }
    /// Fells trees near the start, each approached from where the player stands.
    void HarvestUntil(int wood) {
        for (const char* name : {"Tree07", "Tree06", "Tree04", "Tree03"}) {
            if (Carried("Wood") >= wood) return;
            auto* tree = Find(name)->GetComponent<Damagable>();
            const Vec3 at = tree->GetNode()->Position();
            Vec3 from = Position() - at;
            from.y = 0.f;
            ASSERT_TRUE(WalkTo(at + glm::normalize(from) * 1.6f, 0.4f)) << name;
            ASSERT_TRUE(RunUntil([&] { return !tree->IsDamagable() || Carried("Wood") >= wood; }, 20.f))
                << name;
        }
        ASSERT_GE(Carried("Wood"), wood);
    }
};

TEST_F(TutorialTest, TheFirstStepsPlayInOrderAndAreNeverShownAgain) {
    Start("Camp");
    ASSERT_NE(TutorialManager::Instance.Get(), nullptr);
    Step();
    // Step one: the arrow to the nearest tree, the ring on it and the pointer over it.
    ASSERT_TRUE(Step("CutTree")->IsStepLive);
    Node* tree = Find("Tree07");
    ExpectArrowTo(tree);
    EXPECT_TRUE(Drawer()->areaObject->GetNode()->ActiveInHierarchy());
    EXPECT_LT(glm::distance(Drawer()->arrowPointerObject->Position(), tree->Position() + Vec3(0.f, 3.f, 0.f)),
              1e-3f);
    EXPECT_FALSE(Drawn(ExtraArrow()));

    HarvestUntil(10);
    ASSERT_TRUE(RunUntil([&] { return !Step("CutTree")->IsThisAvailable(); }, 1.f))
        << "10 wood end the first step";
    EXPECT_FALSE(Prefs::GetBool("Tutorial_CutTree", true));

    // Step two: nothing for five seconds, then the arrow to the survivor's place (the wood is there).
    ASSERT_TRUE(Step("SaveTheFirstWorker")->IsStepLive);
    EXPECT_FALSE(Drawn(Arrow()));
    RunFor(4.5f);
    EXPECT_FALSE(Drawn(Arrow()));
    RunFor(1.f);
    Node* pad = Find("FactoryWorkerPlace/UnlockArea");
    ExpectArrowTo(pad);

    ASSERT_TRUE(WalkTo(pad->Position(), 0.3f));
    auto* place = Get<Unlocker_Survivor>("FactoryWorkerPlace/UnlockArea");
    ASSERT_TRUE(RunUntil([&] { return place->PlatformData().IsUnlocked(); }, 10.f));
    ASSERT_TRUE(RunUntil([&] { return !Step("SaveTheFirstWorker")->IsThisAvailable(); }, 1.f));
    EXPECT_TRUE(Step("MakePlanks")->IsStepLive) << "the next step starts at once";

    // The freed survivor's arrow leads from the player to the factory, until the factory takes it.
    ASSERT_TRUE(RunUntil([&] { return Drawn(ExtraArrow()); }, 2.f));
    Node* factory = Find("Factory1");
    EXPECT_LT(glm::distance(ExtraArrow()->GetPosition(0), factory->Position() + Vec3(0.f, 0.1f, 0.f)), 1e-3f);
    ASSERT_TRUE(WalkTo(Vec3(-6.f, 0.f, 4.3f), 0.3f));
    ASSERT_TRUE(WalkTo(Vec3(3.4f, 0.f, 4.3f), 0.3f));
    RunFor(2.f);
    ASSERT_TRUE(WalkTo(Find("Factory1/FillStation")->Position(), 0.3f));
    ASSERT_TRUE(RunUntil([&] { return Get<Factory_WoodToPlank>("Factory1")->DoesHaveWorker(); }, 6.f));
    EXPECT_FALSE(Drawn(ExtraArrow())) << "the arrow goes once the survivor is at work";

    // After a restart the done steps stay done: the factory step plays.
    Restart();
    Step();
    EXPECT_FALSE(Step("CutTree")->IsStepLive);
    EXPECT_FALSE(Step("SaveTheFirstWorker")->IsStepLive);
    EXPECT_TRUE(Step("MakePlanks")->IsStepLive);
    EXPECT_TRUE(TutorialManager::Instance->IsTutorialAvailable()) << "the tutorial still runs";
}

TEST_F(TutorialTest, WithNoStepLeftTheTutorialIsMarkedFinishedAndDrawsNothing) {
    Start("Camp", [](Game&) {
        for (const char* key : {"CutTree", "SaveTheFirstWorker", "MakePlanks", "OpenWoodlot"})
            Prefs::SetBool(std::string("Tutorial_") + key, false);
    });
    Step();
    EXPECT_FALSE(Prefs::GetBool("Tutorial", true));
    RunFor(6.f);
    EXPECT_FALSE(Drawn(Arrow()));
    for (const char* key : {"CutTree", "SaveTheFirstWorker", "MakePlanks", "OpenWoodlot"})
        EXPECT_FALSE(Step(key)->IsStepLive) << key;
}

}  // namespace
}  // namespace holdout::testing
