/*
 * Drives an unlock area's feedback. Update polls the unlocker each frame, starting the pad's fade
 * while the player pays and repeating a glow while the area waits. Cash flights come from the
 * payer's event instead.
 */
#include "world/UnlockAreaEffects.h"

#include "inventory/InventoryItemTypes.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout {

void UnlockAreaEffects::OnStart() {
    if (ResourcePayer* p = payer.Get())
        ListenUntilDestroyed(p->PaidEvent, Delegate<void(const ScriptableInventoryItem*, int)>::Bind(
                                               this, &UnlockAreaEffects::OnPaid));
}

void UnlockAreaEffects::Update() {
    Unlocker_Base* u = unlocker.Get();
    if (!u) return;
    Node* objects = u->myObjects.Get();
    // An area counts as offered only while its objects are visible and it is still locked.
    const bool offered = objects && objects->ActiveInHierarchy() && !u->Data().IsUnlocked();
    if (offered && u->isPaying) {
        if (MaterialPropertyLerper_Color* fade = padFade.Get()) fade->StartLerp();
    }
    const float now = Time::GameTime();
    // Becoming offered makes a glow due in this same frame.
    if (offered && !wasOffered_) nextGlow_ = now;
    if (offered && !u->isPaying && now >= nextGlow_) {
        if (GlowLine* g = glow.Get()) g->Glow();
        // Counted from now, so a long payment causes one glow afterwards, not a burst: with
        // glowEvery at 2, a glow at 10 seconds sets the next for 12.
        nextGlow_ = now + glowEvery;
    }
    wasOffered_ = offered;
}

void UnlockAreaEffects::OnPaid(const ScriptableInventoryItem* item, int /*count*/) {
    SplashManager* flights = cashFlights.Get();
    ResourcePayer* p = payer.Get();
    // The cast is null for other items and for a null item, so only cash flies.
    if (!flights || !p || !dynamic_cast<const InventoryItem_Cash*>(item)) return;
    if (Node* from = p->splashStart.Get()) flights->CreatSplash(from, p->GetNode());
}

void UnlockAreaEffects::Describe(Schema<UnlockAreaEffects>& s) {
    s.Field("unlocker", &UnlockAreaEffects::unlocker)
        .Field("padFade", &UnlockAreaEffects::padFade)
        .Field("glow", &UnlockAreaEffects::glow)
        .Field("glowEvery", &UnlockAreaEffects::glowEvery)
        .Field("payer", &UnlockAreaEffects::payer)
        .Field("cashFlights", &UnlockAreaEffects::cashFlights);
}

}  // namespace holdout
