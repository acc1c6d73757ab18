// Zombies on the real engine: the drawn number of shots, rising from the ground, the reach of an
// attack against the stopping distance, giving up a target that got away, the shield, the
// spawner's population and the zombie a felled tree may release.
#include <string>
#include <vector>

#include "combat/Damagable_NormalTree.h"
#include "combat/FightWorld.h"
#include "core/LevelNumber.h"
#include "core/ZombieTouchedShieldEvent.h"
#include "platform/anim/Animator.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"
#include "player/PlayerHPHandler.h"
#include "zombies/AttackablesSpawner.h"
#include "zombies/ZombieState_Attack.h"
#include "zombies/ZombieState_Chase.h"
#include "zombies/ZombieState_Idle.h"

namespace holdout::testing {
namespace {

// Checks zombies by loading small fights written as JSON, running game time forward, then reading
// the zombie's state, target and hit points. A zombie comes either from `Make`, which creates it
// from the template while the game runs, or from the scene, or from a spawner or a felled tree.
// The order matters in these tests: load the fight, fetch the zombie, then advance time, because
// targets and states change only as frames run. Damage, by contrast, takes effect inside the call,
// so its results are read without a frame in between. A zombie still rising ignores damage, so a
// test that kills one has to wait for `HasStandingUpEnded` first.
class ZombieTest : public FightWorld {
protected:
    // The null check does not stop the test, so a null zombie is still returned and the caller
    // must assert on it before use.
    Zombie* Make(const Vec3& at) {
        Zombie* z = Zombie::Create(TemplateRef<Zombie>(Assets().GetTemplate("zombies/Zombie")), nullptr, at);
        EXPECT_NE(z, nullptr);
        return z;
    }
    // States are compared by identity: the zombie holds one object per state, and the current
    // state is one of those.
    bool In(Zombie* z, ZombieState* state) const { return z->CurrentState() == state; }
};

TEST(ZombieHealth, TheDrawDecidesHowManySlicesOfTheHitPointsAZombieHas) {
    struct Case {
        std::vector<int> thresholds;
        int r;
        float hp;
    };
    // Thresholds are inclusive, and each one passed costs an equal slice of the hit points. With
    // {30, 60, 90} and 30 hit points a slice is 10: a draw of 30 keeps all 30, 31 leaves 20 and 61
    // leaves 10. Draws above the last threshold stay on the last slice, so the result does not
    // reach 0.
    const Case cases[] = {
        {{30, 60, 90}, 0, 30.f},
        {{30, 60, 90}, 30, 30.f},
        {{30, 60, 90}, 31, 20.f},
        {{30, 60, 90}, 60, 20.f},
        {{30, 60, 90}, 61, 10.f},
        {{30, 60, 90}, 90, 10.f},
        {{30, 60, 90}, 91, 10.f},
        {{30, 60, 90}, 100, 10.f},
        // One threshold of 100: every zombie keeps its full hit points.
        {{100}, 0, 30.f},
        {{100}, 100, 30.f},
        // Thirds of 25 round half to even.
        {{50, 100}, 0, 25.f},
        {{50, 100}, 51, 12.f},
    };
    // The two-threshold cases start from 25 hit points, the others from 30. A draw of 51 against
    // {50, 100} leaves half of 25, and 12.5 rounds to the even 12.
    for (const Case& c : cases)
        EXPECT_EQ(ZombieHPHandler::DeathShotHP(c.thresholds, c.thresholds.size() == 2 ? 25.f : 30.f, c.r),
                  c.hp)
            << "r " << c.r << " with " << c.thresholds.size() << " thresholds";
}

TEST_F(ZombieTest, AnEmptyListOfDeathShotThresholdsFailsToLoad) {
    AddScene(
        "Bad",
        R"({ "nodes": [ { "name": "Z", "components": [ { "type": "ZombieHPHandler", "DeathShotChances": [] } ] } ] })");
    Open();
    std::string error;
    EXPECT_FALSE(GetGame().LoadScene("Bad", error));
    // The error has to name the offending field, so that whoever wrote the scene can find it.
    EXPECT_NE(error.find("DeathShotChances"), std::string::npos) << error;
}

// A zombie rising from the ground can be neither hurt nor distracted until its clip has ended.
TEST_F(ZombieTest, AZombieStandingUpCannotBeHurtScanOrMoveUntilItsClipEnds) {
    LoadFight(PlayerJson("[0, 0, 3]"));
    Zombie* z = Make(Vec3(0, 0, 0));
    ASSERT_NE(z, nullptr);
    Step();
    ZombieHPHandler* hp = z->hPHandler.Get();
    const float full = hp->CurrentHP();
    EXPECT_GT(full, 0.f);
    EXPECT_FALSE(z->HasStandingUpEnded);
    EXPECT_TRUE(z->MyAnimator()->IsInState(0, "Standing Up"));
    // About halfway through the 1.6 s clip, so the shot below lands while the zombie is still
    // rising.
    RunFor(0.8f);
    hp->ApplyBulletDamage(5.f, nullptr, Vec3(0, 1, 0));
    EXPECT_EQ(hp->CurrentHP(), full);
    EXPECT_FALSE(hp->IsAttackable());
    EXPECT_FALSE(z->Target);
    EXPECT_LT(glm::length(z->node().Position()), 0.01f);

    // Up (the clip is 1.6 s): it sees the player 3 m away and goes for it; now a shot tells.
    ASSERT_TRUE(RunUntil([&] { return z->HasStandingUpEnded; }, 1.5f));
    // The target is the player's node itself, not merely something within reach.
    ASSERT_TRUE(RunUntil([&] { return z->Target.Get() == Player()->GetNode(); }, 1.f));
    hp->ApplyBulletDamage(5.f, nullptr, Vec3(0, 1, 0));
    EXPECT_EQ(hp->CurrentHP(), full - 5.f);
}

TEST_F(ZombieTest, AScenePlacedZombieThatShouldRiseNeverStandsUpAndNeverScans) {
    LoadFight(PlayerJson("[0, 0, 3]") +
              R"(, { "template": "zombies/Zombie", "name": "Sleeper", "position": [0, 0, 0] })");
    Zombie* z = ZombieAt("Sleeper");
    // Nearly twice the length of the rising clip, with the player at the same 3 m where the zombie
    // made by `Make` finds him, so neither time nor distance explains the missing target.
    RunFor(3.f);
    EXPECT_FALSE(z->HasStandingUpEnded);
    EXPECT_FALSE(z->Target);
    EXPECT_TRUE(In(z, z->idleState.Get()));
}

// The zombie strikes only within both its attack range and the chase's stopping distance; a
// target just beyond the range is chased closer first.
TEST_F(ZombieTest, AttackRangeAgainstStopDistance) {
    struct Case {
        float distance;
        bool attacks;
    };
    // The scan radius of 4 covers both distances, so the zombie notices the player either way and
    // only the attack range of 2 separates the cases.
    for (const Case c : {Case{2.f, true}, Case{2.5f, false}}) {
        SCOPED_TRACE(c.distance);
        LoadFight(PlayerJson("[0, 0, " + std::to_string(c.distance) + "]") + ", " +
                  ZombieJson("Z", "[0, 0, 0]", R"("scanRadious": 4)", R"("targetAttackRange": 2)"));
        Zombie* z = ZombieAt("Z");
        ASSERT_TRUE(RunUntil([&] { return z->Target; }, 1.f));
        ASSERT_TRUE(RunUntil([&] { return !In(z, z->idleState.Get()); }, 0.5f));
        // Taken before the deciding frame, so the distance walked includes that frame's movement.
        const float startZ = z->node().Position().z;
        Step();
        EXPECT_EQ(In(z, z->attackState.Get()), c.attacks);
        if (!c.attacks) {
            EXPECT_TRUE(In(z, z->chaseState.Get()));
            ASSERT_TRUE(RunUntil([&] { return In(z, z->attackState.Get()); }, 2.f));
            // From 2.5 m the zombie must close 0.5 m to bring the player within 2 m; 0.4 leaves a
            // little slack.
            EXPECT_GT(z->node().Position().z, startZ + 0.4f);
        }
    }
}

TEST_F(ZombieTest, ATargetBeyondTheEscapeLimitIsLetGoAndTheScanStartsAgain) {
    LoadFight(PlayerJson("[0, 0, 4]") + ", " + ZombieJson("Z", "[0, 0, 0]", "", R"("targetEscapeLimit": 8)"));
    Zombie* z = ZombieAt("Z");
    ASSERT_TRUE(RunUntil([&] { return In(z, z->chaseState.Get()); }, 1.f));
    // Far past the limit of 8, even after the few steps the zombie has taken toward the player.
    Place(Vec3(0, 0, 20));
    ASSERT_TRUE(RunUntil([&] { return In(z, z->idleState.Get()); }, 0.5f));
    EXPECT_FALSE(z->Target);
    EXPECT_EQ(z->Attackable(), nullptr);
    // Back within the scan's reach, it is found again.
    Place(z->node().Position() + Vec3(0, 0, 3));
    // The player is placed relative to the zombie because the chase has moved it from the origin.
    ASSERT_TRUE(RunUntil([&] { return z->Target.Get() == Player()->GetNode(); }, 1.f));
}

TEST_F(ZombieTest, TheZombieHitsItsTargetAtEachStrikeOfItsClip) {
    LoadFight(UnarmedPlayerJson("[0, 0, 1.5]") + ", " + ZombieJson("Z", "[0, 0, 0]"));
    Zombie* z = ZombieAt("Z");
    auto* health = Player()->GetComponent<PlayerHPHandler>();
    std::vector<float> hits;
    health->DamageEvent().Add(Delegate<void(float, IInventory*)>([&](float d, IInventory* inv) {
        hits.push_back(d);
        EXPECT_EQ(inv, nullptr);
    }));
    ASSERT_TRUE(RunUntil([&] { return In(z, z->attackState.Get()); }, 1.f));
    EXPECT_TRUE(z->MyAnimator()->IsInState(0, "Zombie Attack"));
    // The clip loops every 1.1 s and strikes 0.6 s in, so strikes fall at about 0.6 s and 1.7 s:
    // at least two hits.
    RunFor(2.5f);
    ASSERT_GE(hits.size(), 2u);
    for (float d : hits) EXPECT_EQ(d, 8.f);
    // Nothing but the strikes changes the health: two hits leave 100 - 16 = 84.
    EXPECT_EQ(health->CurrentHP(), 100.f - 8.f * float(hits.size()));
}

TEST_F(ZombieTest, WalkingIntoTheShieldKillsAtOnceRaisesTheEventAndPaysNoOne) {
    LoadFight(UnarmedPlayerJson("[0, 0, 6]") + ", " + ZombieJson("Z", "[0, 0, 0]") +
              R"(, { "name": "Shield", "layer": "Shield", "position": [0, 1, 3],
                     "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [6, 2, 0.4] } ] })");
    Zombie* z = ZombieAt("Z");
    std::vector<Vec3> touched;
    ZombieTouchedShieldEvent::Register(Delegate<void(Vec3)>([&](Vec3 p) { touched.push_back(p); }));
    bool died = false;
    z->DeathEvent.Add(Delegate<void(Zombie*)>([&](Zombie*) { died = true; }));
    // The shield stands across the straight path to the player, its box reaching from z 2.8 to
    // 3.2.
    ASSERT_TRUE(RunUntil([&] { return !touched.empty(); }, 3.f));
    EXPECT_TRUE(died);
    EXPECT_FALSE(z->IsAlive);
    EXPECT_EQ(z->hPHandler->CurrentHP(), 0.f);
    EXPECT_NEAR(touched[0].z, 3.f, 0.8f);
    EXPECT_EQ(Carried("ZombieMeat"), 0);
    EXPECT_EQ(Carried("Cash"), 0);
    // Gone on the frame after next.
    Step(2);
    EXPECT_EQ(ZombieAt("Z"), nullptr);
}

TEST_F(ZombieTest, TheSpawnerKeepsAPopulationInItsRingSmallerInTheFirstLevel) {
    LoadFight(R"({ "template": "zombies/ZombieSpawner", "name": "Spawner", "position": [0, 0, 0],
                   "overrides": { "AttackablesSpawner": { "maxCountRange": [6, 10], "checkInterval": 2 } } })");
    auto* spawner = Get<AttackablesSpawner>("Spawner");
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(LevelNumber::Value(), 1);
    // The factor divides the drawn range: [6, 10] over 2 gives 3 to 5.
    EXPECT_EQ(spawner->maxCountFactor, 2);
    EXPECT_GE(spawner->maxCount, 3);
    EXPECT_LE(spawner->maxCount, 5);
    // Nothing for 1.5 s, then the population at once, every zombie in the ring.
    RunFor(1.4f);
    // The two runs straddle the 1.5 s mark: still empty at 1.4 s, full at 1.6 s.
    EXPECT_EQ(spawner->currentCount, 0);
    RunFor(0.2f);
    EXPECT_EQ(spawner->currentCount, spawner->maxCount);
    EXPECT_EQ(ZombieCount(), spawner->maxCount);
    for (Zombie* z : Active<Zombie>()) {
        const Vec3 p = z->node().Position();
        // Distance along the ground, ignoring height; the ring runs from 4 to 11 with 1 m of slack
        // at both edges.
        const float d = std::sqrt(p.x * p.x + p.z * p.z);
        EXPECT_GE(d, 4.f - 1.f);
        EXPECT_LE(d, 11.f + 1.f);
        EXPECT_EQ(z->Idle()->PatrolRadious(), 11.f);
    }
    // A dead zombie is replaced at the next top-up.
    Zombie* first = Active<Zombie>().front();
    RunUntil([&] { return first->HasStandingUpEnded; }, 2.f);
    first->hPHandler->ApplyDamage(1000.f, nullptr);
    // The spawner's count drops within the damage call, before any frame has run.
    EXPECT_EQ(spawner->currentCount, spawner->maxCount - 1);
    // Slightly longer than the 2 s check interval, so a top-up falls inside it wherever the timer
    // stood.
    RunFor(2.1f);
    EXPECT_EQ(spawner->currentCount, spawner->maxCount);

    // A level-up to 2 draws from the full range.
    LevelNumber::SetValue(2);
    // Setting the level redraws the maximum at once, without waiting for the next check.
    EXPECT_EQ(spawner->maxCountFactor, 1);
    EXPECT_GE(spawner->maxCount, 6);
    EXPECT_LE(spawner->maxCount, 10);
}

TEST_F(ZombieTest, AFelledTreeMayReleaseAZombieNextToIt) {
    LoadFight(R"({ "template": "world/Tree", "name": "Tree", "position": [0, 0, 0],
                   "components": [ { "type": "DamagableEnemyHandler", "spawnChance": 100,
                                     "zombieTemplate": [{"template": "zombies/Zombie"}] } ] })");
    auto* tree = Get<Damagable_NormalTree>("Tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(ZombieCount(), 0);
    // A spawn chance of 100 makes the release certain, and the zombie is already counted when this
    // call returns.
    tree->ApplyDamage(1000.f, nullptr);
    ASSERT_EQ(ZombieCount(), 1);
    Zombie* z = Active<Zombie>().front();
    const Vec3 p = z->node().Position();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 4.25f, 1.f);
    // The zombie patrols around the tree that released it, not around its own spawn point.
    EXPECT_EQ(z->Idle()->OriginPatrolScan(), Find("Tree"));
    EXPECT_EQ(z->Idle()->PatrolRadious(), 10.f);
    // Still set because no frame has run since the tree fell.
    EXPECT_TRUE(z->IsJustSpawned);
}

}  // namespace
}  // namespace holdout::testing
