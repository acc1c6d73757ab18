// The base of the zombie's states: finds its zombie on creation. Every state's damage handling
// (a hit while alive sends the zombie into its hit reaction) lives here.
#pragma once

#include "core/State.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Ref.h"

namespace holdout {

class IInventory;
class Zombie;

class ZombieState : public State {
public:
    /// The zombie on the same node, found on creation.
    holdout::Zombie* Zombie() const { return zombie_.Get(); }

    void OnCreate() override;
    /// A hit: the zombie flinches unless it already is, or is dead.
    void OnDamage(float damage, IInventory* inventory);

    static void Describe(Schema<ZombieState>& s) { s.Base<State>(); }

protected:
    void ListenToDamage(bool on);
    /// The distance from the zombie to its target (0 without one).
    float DistanceToTarget() const;

private:
    Ref<holdout::Zombie> zombie_;
};

}  // namespace holdout
