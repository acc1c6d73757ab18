// Keeps a population of zombies on the map: every few seconds it tops the living zombies it made
// up to a random maximum, placing new ones on the navigation mesh in a ring around itself. The
// first level gets a smaller maximum for an easier start.
#pragma once

#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/math/MathTypes.h"
#include "platform/nav/NavMeshAreas.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace holdout {

class Zombie;

class AttackablesSpawner : public Component {
public:
    // ---- authored ----
    /// One is picked at random for each spawn.
    std::vector<TemplateRef<Zombie>> zombieTemplate;
    /// Lower the maximum in the first level.
    bool controlledMaxCount = false;
    /// (min, max) of the population maximum.
    Vec2 maxCountRange{6.f, 10.f};
    /// Seconds between top-ups.
    float checkInterval = 5.f;
    /// Outer radius of the spawn ring; also the patrol radius of the zombies it makes.
    float maxRadious = 15.f;
    /// Inner radius of the spawn ring.
    float safeZoneRadious = 5.f;
    NavMeshAreas spawnArea = NavMeshAreas::Walkable;
    /// Patrol centre of the zombies it makes (the spawner itself when unset).
    Ref<Node> enemyPatrolOrigin;

    // ---- run time ----
    /// The living zombies it made.
    std::vector<Ref<Zombie>> allZombies;
    int maxCountFactor = 1;
    int maxCount = 0;
    int currentCount = 0;
    WaitForSeconds checkWaiter;

    void OnZombieDeath(Zombie* zombie);
    void OnLevelUp(int lvl);
    /// Tops the population up to maxCount.
    void CheckForAttackables();
    /// A point of the ring on the mesh; false (and `pos` zero) after 30 misses.
    bool GetRndPosOnNavmesh(Vec3& pos) const;

    void OnStart() override;
    void OnDestroy() override;

    static void Describe(Schema<AttackablesSpawner>& s);

private:
    Routine CheckForAttackablesRoutine();
    /// Builds ahead (see Template::Stock) `count` more copies of each of its zombie templates.
    void StockZombies(int count) const;
    /// One more copy of each template built ahead while fewer than the most it keeps wait.
    void RefillStock() const;
    int MostKept() const;
    void DrawMaxCount();
};

}  // namespace holdout
