// A zombie's health: the attackable that bullets hit. Before its first frame it cuts its authored
// hit points down to a whole number of equal slices drawn by weighted chance, so the number of
// shots that kill a zombie varies. It cannot be hurt while its zombie stands up, and never heals.
#pragma once

#include <vector>

#include "combat/Attackable.h"
#include "core/ParticlePool.h"
#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Zombie;
class HyperAudioEvent;

class ZombieHPHandler : public Attackable {
public:
    // ---- authored ----
    Ref<holdout::Zombie> zombie;
    TemplateRef<ParticlePool> onDeathEffect;
    /// Where the death effect shows.
    Ref<Node> deathPlace;
    /// Cumulative chance thresholds in percent; at least one (the default keeps the full hit points).
    std::vector<int> DeathShotChances{100};
    /// The sound of a bullet hit; null: silent.
    HyperAudioEvent* hitAudio = nullptr;

    /// Draws the death-shot hit points into maxHP (see the .cpp).
    void SetTheDeathShotCount();
    /// The hit points a draw `r` (0 to 100) gives with the ascending thresholds `sortedChances`
    /// and the authored hit points `m`: a whole number of slices of m / n, at least one.
    static float DeathShotHP(const std::vector<int>& sortedChances, float m, int r);

    // ---- IDamagable / Attackable ----
    bool IsDamagable() const override;
    bool IsAttackable() const override { return IsDamagable(); }
    float RewardPerHP() const override { return 0.f; }
    float ReviveTime() const override { return 0.f; }
    TemplateRef<Tool> TargetTool() const override { return {}; }
    ScriptableInventoryItem* RewardItem() const override { return nullptr; }
    ScriptableInventoryItem* Item() const override { return nullptr; }
    int CalculateReward(float) override { return 0; }
    /// Zombies do not heal: the routine ends at once.
    Routine Heal() override;
    void ApplyBulletDamage(float damageAmount, IInventory* damagerInventory,
                           const Vec3& contactPoint) override;
    void OnZeroHP(IInventory* inventory) override;

    void OnStart() override;

    static void Describe(Schema<ZombieHPHandler>& s);
};

}  // namespace holdout
