// Zombies in the shipped world, played through the scripted pointer from a save at level 4 with
// the Quarry paid for: the map's navigation is baked at the start, spawner 1 on the Quarry raises
// its zombies on that mesh, they patrol, notice the player walking over from the Camp, chase it,
// and die to its shotgun, paying it.
#include <string>
#include <vector>

#include "combat/FightWorld.h"
#include "core/Prefs.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Node.h"
#include "zombies/AttackablesSpawner.h"
#include "zombies/ZombieState_Idle.h"

namespace holdout::testing {
namespace {

class QuarryZombiesTest : public FightWorld {
protected:
    static void AtLevel4(Game&) {
        Prefs::SetInt("LN", 4);
        Prefs::SetInt("PAQuarryWoodPlank", 30);
        Prefs::SetInt("PAQuarryStone", 20);
    }
    std::vector<Ref<Zombie>> SpawnedZombies() const {
        std::vector<Zombie*> all;
        Find("Quarry")->GetComponentsInChildren<Zombie>(all, false);
        return std::vector<Ref<Zombie>>(all.begin(), all.end());
    }
};

TEST_F(QuarryZombiesTest, SpawnerOneRaisesZombiesThatPatrolChaseAndDieInTheShippedWorld) {
    Start("Camp", AtLevel4);
    auto* spawner = Get<AttackablesSpawner>("Quarry/Graphic/ZombieSpawner1");
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(spawner->GetNode()->ActiveInHierarchy()) << "the Quarry is open at level 4";
    // Its first top-up comes 1.5 s in, on the mesh baked at the start.
    ASSERT_TRUE(RunUntil([&] { return spawner->currentCount > 0; }, 3.f));
    EXPECT_TRUE(NavMesh::HasData());
    EXPECT_EQ(spawner->currentCount, spawner->maxCount);
    std::vector<Ref<Zombie>> zombies = SpawnedZombies();
    ASSERT_EQ(int(zombies.size()), spawner->maxCount);
    for (const Ref<Zombie>& z : zombies) EXPECT_TRUE(z->Agent()->IsOnNavMesh());

    // They rise, then some walk their patrol over the Quarry's ground.
    std::vector<Vec3> risenAt;
    for (const Ref<Zombie>& z : zombies) risenAt.push_back(z->GetNode()->Position());
    ASSERT_TRUE(RunUntil(
        [&] {
            for (size_t i = 0; i < zombies.size(); ++i)
                if (zombies[i] && zombies[i]->Idle()->isPatroling &&
                    glm::distance(zombies[i]->GetNode()->Position(), risenAt[i]) > 1.f)
                    return true;
            return false;
        },
        15.f));

    // The player walks over from the Camp: they notice it, chase it, and the shotgun kills one.
    const Vec3 spawnerAt = spawner->GetNode()->Position();
    bool chased = false;
    for (const Vec3& stop : {Vec3(2, 0, -1), Vec3(14, 0, -1), Vec3(spawnerAt.x - 9.f, 0, spawnerAt.z)}) {
        WalkTo(stop, 0.6f, 15.f);
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const Ref<Zombie>& z : zombies)
                if (z && z->CurrentState() == z->chaseState.Get()) chased = true;
            for (const Ref<Zombie>& z : zombies)
                if (z && !z->IsAlive) return chased;
            return false;
        },
        30.f))
        << "the player stands at " << Position().x << ", " << Position().z;
    EXPECT_TRUE(chased);
    ASSERT_TRUE(RunUntil([&] { return Carried("ZombieMeat") >= 1; }, 3.f));
}

}  // namespace
}  // namespace holdout::testing
