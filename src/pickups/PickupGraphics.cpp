/*
 * Supplies pooled item graphics in a known starting state. Create resets the model's position and
 * the highlight on each use, and CreateFor finds the template through the item's pickup.
 */
#include "pickups/PickupGraphics.h"

#include "inventory/ScriptableInventoryItem.h"
#include "pickups/ResourcePickup_AutoAbsorb.h"

namespace holdout {

void PickupGraphics::SetHighlight(bool on) {
    if (OutlineHighlight* o = outline.Get()) o->SetOn(on);
}

PickupGraphics* PickupGraphics::Create(const TemplateRef<PickupGraphics>& tmpl) {
    PickupGraphics* g = PooledComponent::Get(tmpl, true);
    if (!g) return nullptr;
    g->HandleGraphicLocalPos();
    g->SetHighlight(false);
    return g;
}

TemplateRef<PickupGraphics> PickupGraphics::TemplateFor(const ScriptableInventoryItem* item) {
    if (!item) return {};
    // Reads the template's prototype, so no pickup is spawned just to learn its graphic.
    ResourcePickup_AutoAbsorb* pickup = item->PickupTemplate().Prototype();
    return pickup ? pickup->graphicsTemplate : TemplateRef<PickupGraphics>();
}

PickupGraphics* PickupGraphics::CreateFor(const ScriptableInventoryItem* item) {
    return Create(TemplateFor(item));
}

void PickupGraphics::HandleGraphicLocalPos() {
    Node* first = GetNode()->GetChild(0);
    graphic_ = Ref<Node>(first);
    if (!first) return;
    // Only the first use with a child records the position. If that was (0, 0.2, 0) and a later
    // use leaves the model at (0, 1, 0), the next Create returns it to (0, 0.2, 0).
    if (instantiated) {
        initialLocalPos = first->LocalPosition();
        instantiated = false;
    }
    first->SetLocalPosition(initialLocalPos);
}

void PickupGraphics::OnDisable() {
    PooledComponent::OnDisable();
    // Restored here so that a change made by one user does not carry over to the next.
    SetDisableOnParentDisable(true);
}

void PickupGraphics::Describe(Schema<PickupGraphics>& s) {
    s.Base<PooledComponent>().Field("outline", &PickupGraphics::outline);
}

}  // namespace holdout
