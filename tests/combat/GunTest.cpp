// Guns and projectiles on the real engine: volley timing and muzzle order, the flight of a shot,
// shots decided at firing (a rock in the way takes the shot), and the gun selector.
#include <cmath>
#include <string>
#include <vector>

#include "combat/FightWorld.h"
#include "combat/Gun.h"
#include "combat/PlayerGunSelector.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout::testing {
namespace {

class GunTest : public FightWorld {
protected:
    void SetUp() override {
        FightWorld::SetUp();
        frameTime_ = 0.01f;
    }
    /// A gun of `tmpl` at (0, 1, 0) facing +z, aimed at `target`, firing from now on.
    Gun* Hold(const std::string& tmpl, Node* target) {
        Gun* gun = Gun::Create(TemplateRef<Gun>(Assets().GetTemplate(tmpl)));
        EXPECT_NE(gun, nullptr);
        if (!gun) return nullptr;
        gun->node().SetPosition(Vec3(0.f, 1.f, 0.f));
        gun->node().SetRotation(QuatIdentity);
        gun->SetGunData(1 << 10, nullptr);  // the Zombie layer
        gun->SetTargetData(target);
        return gun;
    }
    /// Records, from now for `seconds`, when the gun's volleys began and which muzzle each shot
    /// left from (by index), with its time.
    struct Record {
        std::vector<float> before;
        std::vector<float> shots;
        std::vector<int> muzzles;
    };
    Record Fire(Gun* gun, float seconds) {
        Record r;
        const float start = Time::GameTime();
        gun->BeforeShootEvent.Add(Delegate<void()>([&] { r.before.push_back(Time::GameTime() - start); }));
        gun->AfterShootEvent.Add(Delegate<void()>([&, gun] {
            for (Projectile* p : Flying()) {
                if (p->currentTime != 0.f) continue;
                r.shots.push_back(Time::GameTime() - start);
                for (size_t m = 0; m < gun->muzzles.size(); ++m)
                    if (glm::distance(gun->muzzles[m]->Position(), p->firePos) < 1e-4f)
                        r.muzzles.push_back(int(m));
            }
        }));
        gun->StartShooting();
        RunFor(seconds);
        return r;
    }
};

// Each wait resumes on the first 10 ms frame at or after its time, so every wait before an event
// may add up to a frame: `waits[i]` is how many waits came before event i.
void ExpectTimes(const std::vector<float>& actual, const std::vector<float>& expected,
                 const std::vector<int>& waits, const char* what) {
    ASSERT_GE(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_GE(actual[i], expected[i] - 1e-4f) << what << " #" << i;
        EXPECT_LE(actual[i], expected[i] + 0.0101f * float(waits[i] + 1)) << what << " #" << i;
    }
}

TEST_F(GunTest, TheShotgunFiresBothBarrelsOnceEveryRatePlusItsAimingPause) {
    LoadFight(ZombieJson("Zombie", "[0, 0, 6]"));
    Gun* gun = Hold("tools/Shotgun", Find("Zombie"));
    ASSERT_NE(gun, nullptr);
    const Record r = Fire(gun, 2.75f);
    ExpectTimes(r.before, {0.f, 1.2f, 2.4f}, {0, 2, 4}, "volleys begin");
    ExpectTimes(r.shots, {0.2f, 0.2f, 1.4f, 1.4f, 2.6f, 2.6f}, {1, 1, 3, 3, 5, 5}, "shots");
    EXPECT_EQ(r.shots.size(), 6u);
}

TEST_F(GunTest, TheMachineGunFiresTenShotsASecondItsThreeMuzzlesTakingTurns) {
    LoadFight(ZombieJson("Zombie", "[0, 0, 6]"));
    Gun* gun = Hold("tools/MachineGun", Find("Zombie"));
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->muzzles.size(), 3u);
    const Record r = Fire(gun, 1.f);
    // Ten shots in (about) a second, one every 0.1 s.
    ASSERT_EQ(r.shots.size(), 10u);
    EXPECT_EQ(r.muzzles, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0}));
    ExpectTimes(r.shots, {0.f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f},
                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "shots");
    // A volley is one round of the muzzles: it begins before shots 1, 4, 7 and 10.
    ExpectTimes(r.before, {0.f, 0.3f, 0.6f, 0.9f}, {0, 3, 6, 9}, "volleys begin");
}

TEST_F(GunTest, AShotFlies12UnitsAt24UnitsASecondInHalfASecondInAStraightLine) {
    LoadFight("");
    Projectile* shot =
        Projectile::Create(TemplateRef<Projectile>(Assets().GetTemplate("combat/Projectile")), nullptr);
    ASSERT_NE(shot, nullptr);
    shot->SetShotData(nullptr, Vec3(0, 1, 0), Vec3(12, 1, 0), 24.f, 10.f, false);
    shot->Fire();
    EXPECT_FLOAT_EQ(shot->time, 0.5f);
    RunFor(0.25f);
    EXPECT_NEAR(shot->node().Position().x, 6.f, 0.01f);
    EXPECT_FLOAT_EQ(shot->node().Position().y, 1.f);
    const float start = Time::GameTime();
    ASSERT_TRUE(RunUntil([&] { return !shot->hasFired; }, 1.f));
    EXPECT_NEAR(Time::GameTime() - start, 0.25f, 0.011f);
    // Back in its pool.
    EXPECT_FALSE(shot->node().ActiveSelf());
}

// Whether a shot hurts is decided as it leaves the muzzle: the aiming ray meeting a rock first
// sends the shot to the rock, where it bursts; the zombie behind it is left alone.
TEST_F(GunTest, AZombieBehindARockIsUnhurtWhileTheShotBurstsOnTheRock) {
    struct Case {
        bool rock;
        float hpLeft;
    };
    for (const Case c : {Case{true, 30.f}, Case{false, 20.f}}) {
        SCOPED_TRACE(c.rock ? "behind a rock" : "in the open");
        LoadFight(ZombieJson("Zombie", "[0, 0, 8]", "", "", R"("DeathShotChances": [100])") +
                  (c.rock ? R"(, { "template": "world/Rock", "name": "Rock", "position": [0, 0, 4] })" : ""));
        Zombie* zombie = ZombieAt("Zombie");
        ASSERT_NE(zombie, nullptr);
        Gun* gun = Hold("tools/Shotgun", zombie->GetNode());
        ASSERT_NE(gun, nullptr);
        gun->muzzles.resize(1);  // one pellet
        gun->StartShooting();
        RunFor(0.25f);
        std::vector<Projectile*> flying = Flying();
        ASSERT_EQ(flying.size(), 1u);
        Projectile* shot = flying[0];
        EXPECT_EQ(shot->hitTarget, !c.rock);
        // To the rock's near face, or to the zombie's middle.
        EXPECT_NEAR(shot->target.z, c.rock ? 3.5f : 8.f, 0.6f);
        RunFor(0.5f);
        EXPECT_FALSE(shot->hasFired);
        EXPECT_FLOAT_EQ(zombie->hPHandler->CurrentHP(), c.hpLeft);
    }
}

TEST_F(GunTest, WhenTheLastAttackableLeavesTheSelectorNamesNoGunAndSaysNothing) {
    LoadFight(PlayerJson("[0, 0, -20]") + ", " + ZombieJson("A", "[0, 0, 6]") + ", " +
              ZombieJson("B", "[2, 0, 6]"));
    auto* selector = Player()->GetComponent<PlayerGunSelector>();
    ASSERT_NE(selector, nullptr);
    int raised = 0;
    selector->GunSelectedEvent().Add(Delegate<void(TemplateRef<Gun>)>([&](TemplateRef<Gun>) { ++raised; }));
    IAttackable* a = ZombieAt("A")->hPHandler.Get();
    IAttackable* b = ZombieAt("B")->hPHandler.Get();
    selector->OnAttackableDetection(a, true);
    selector->OnAttackableDetection(b, true);
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(selector->CurrentGunRefrence());
    selector->OnAttackableDetection(a, false);
    EXPECT_EQ(raised, 3);
    // The last one dies: it leaves the list through its zero-HP notification.
    b->ApplyDamage(1000.f, nullptr);
    EXPECT_TRUE(selector->attackables.empty());
    EXPECT_FALSE(selector->CurrentGunRefrence());
    EXPECT_EQ(raised, 3);
}

// Zombies can go without dying first (their scene part unloads, a spawner is cleared): a gun
// aiming at one, a selector listing one and a shot on its way to one all see it as gone.
TEST_F(GunTest, AZombieDestroyedWhileHeldIsSeenAsGoneByTheGunTheSelectorAndTheShot) {
    LoadFight(PlayerJson("[0, 0, -20]") + ", " + ZombieJson("A", "[0, 0, 12]") + ", " +
              ZombieJson("B", "[3, 0, 12]"));
    auto* selector = Player()->GetComponent<PlayerGunSelector>();
    Zombie* a = ZombieAt("A");
    ASSERT_TRUE(selector && a && ZombieAt("B"));
    selector->OnAttackableDetection(a->hPHandler.Get(), true);
    selector->OnAttackableDetection(ZombieAt("B")->hPHandler.Get(), true);
    Gun* gun = Hold("tools/Shotgun", a->GetNode());
    ASSERT_NE(gun, nullptr);
    gun->StartShooting();
    RunFor(0.25f);  // the first pellets are on their way
    ASSERT_EQ(Flying().size(), 2u);
    const float hpOfB = ZombieAt("B")->hPHandler->CurrentHP();

    Destroy(a->GetNode());
    Step();
    EXPECT_FALSE(gun->target);
    ASSERT_EQ(selector->attackables.size(), 2u);
    EXPECT_FALSE(selector->attackables[0]);
    // The next pick drops the gone one and keeps the other.
    selector->SelectGun();
    ASSERT_EQ(selector->attackables.size(), 1u);
    EXPECT_TRUE(selector->attackables[0].Is(ZombieAt("B")->hPHandler.Get()));
    EXPECT_TRUE(selector->CurrentGunRefrence());
    // The pellets arrive where the zombie was and burst there; the gun, aiming at nothing, is silent.
    ASSERT_TRUE(RunUntil([&] { return Flying().empty(); }, 1.f));
    RunFor(1.5f);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(ZombieAt("B")->hPHandler->CurrentHP(), hpOfB);
}

}  // namespace
}  // namespace holdout::testing
