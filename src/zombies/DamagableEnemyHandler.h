// On a tree or rock: when the node is felled, a zombie may climb out of the ground next to it.
#pragma once

#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Damagable;
class IDamagable;
class IInventory;
class Zombie;

class DamagableEnemyHandler : public Component {
public:
    /// Percent.
    float spawnChance = 50.f;
    std::vector<TemplateRef<Zombie>> zombieTemplate;
    /// The node's own target, found on creation.
    Ref<Damagable> damagable;

    void OnFelled(IDamagable* target, IInventory* inventory);
    /// A walkable point `radius` from `startPos` in a random direction, or that point itself off the mesh.
    Vec3 GetTarget(const Vec3& startPos, float radius) const;

    void OnCreate() override;
    void OnStart() override;

    static void Describe(Schema<DamagableEnemyHandler>& s);
};

}  // namespace holdout
