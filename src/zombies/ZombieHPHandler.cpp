#include "zombies/ZombieHPHandler.h"

#include <algorithm>

#include "platform/math/MathUtil.h"
#include "platform/math/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "services/HyperAudioEvent.h"
#include "zombies/Zombie.h"

namespace holdout {

bool ZombieHPHandler::IsDamagable() const {
    const holdout::Zombie* z = zombie.Get();
    return Damagable::IsDamagable() && (!z || z->HasStandingUpEnded);
}

Routine ZombieHPHandler::Heal() {
    co_return;
}

// The list is cut into n slices of M / n hit points; a draw r from 0 to 100 finds its place among
// the thresholds, and the zombie keeps one slice per threshold from there on (at least one).
// Thresholds 30, 60, 90 and M 30: r up to 30 gives 30 HP, up to 60 gives 20, beyond gives 10.
void ZombieHPHandler::SetTheDeathShotCount() {
    std::vector<int>& chances = DeathShotChances;
    // An empty list fails to load; one made empty at run time leaves the hit points alone.
    if (chances.empty()) return;
    std::sort(chances.begin(), chances.end());
    maxHP = DeathShotHP(chances, maxHP, Random::Range(0, 101));
}

float ZombieHPHandler::DeathShotHP(const std::vector<int>& sortedChances, float m, int r) {
    if (sortedChances.empty()) return m;
    const int n = static_cast<int>(sortedChances.size());
    const int i = static_cast<int>(std::lower_bound(sortedChances.begin(), sortedChances.end(), r) -
                                   sortedChances.begin());
    const float slice = m / static_cast<float>(n);
    const float hp = std::clamp(slice * static_cast<float>(n - i), slice, m);
    return static_cast<float>(math::RoundToInt(hp));
}

void ZombieHPHandler::OnStart() {
    SetTheDeathShotCount();
    Attackable::OnStart();
}

void ZombieHPHandler::ApplyBulletDamage(float damageAmount, IInventory* damagerInventory,
                                        const Vec3& contactPoint) {
    if (!IsDamagable()) return;
    ApplyDamage(damageAmount, damagerInventory);
    if (hitAudio) hitAudio->PlayClip();
    if (ParticleSystem* particle = damageParticle.Get()) particle->node().SetPosition(contactPoint);
}

void ZombieHPHandler::OnZeroHP(IInventory* inventory) {
    Attackable::OnZeroHP(inventory);
    const Vec3 at = (deathPlace ? deathPlace->Position() : node().Position()) + Vec3(0.f, 0.1f, 0.f);
    ParticlePool::Create(onDeathEffect, at, 2.f, true, true, 1.6f);
}

void ZombieHPHandler::Describe(Schema<ZombieHPHandler>& s) {
    s.Base<Attackable>()
        .Field("zombie", &ZombieHPHandler::zombie)
        .Field("onDeathEffect", &ZombieHPHandler::onDeathEffect)
        .Field("deathPlace", &ZombieHPHandler::deathPlace)
        .Field("hitAudio", &ZombieHPHandler::hitAudio)
        .Custom("DeathShotChances", [](ZombieHPHandler& h, const Json& v, LoadContext& ctx,
                                       const std::string& path) {
            FieldCodec<std::vector<int>>::Read(h.DeathShotChances, v, ctx, path);
            if (v.is_array() && h.DeathShotChances.empty())
                ctx.Error(path, "needs at least one threshold (a zombie dies after one slice or more)");
        });
}

}  // namespace holdout
