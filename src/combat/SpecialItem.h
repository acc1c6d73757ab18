// An object placed on the map when a given level is reached, provided its own condition allows
// it (the machine gun). Pooled. A character on the collector layers walking into its trigger
// collects it: the kind does what collecting means, and the item goes back to its pool.
#pragma once

#include "core/PooledComponent.h"
#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Collider;
class SimpleTrigger;

class SpecialItem : public PooledComponent {
public:
    // ---- authored ----
    /// The volume a collector walks into; without one the item cannot be collected.
    Ref<SimpleTrigger> trigger;
    /// The layers of the characters that may collect it (the player's).
    LayerMask collectorLayer;

    /// Whether the item may be placed; a plain flag here, a stored value in the kinds.
    virtual bool CanSpawn() const { return canSpawn_; }
    virtual void SetCanSpawn(bool value) { canSpawn_ = value; }
    /// Collecting the item: nothing in the base. Collector() names who collects it.
    virtual void OnGetItem() {}

    /// Whether `collector` may take the item (every collector in the base).
    virtual bool AcceptsCollector(Node* /*collector*/) const { return true; }
    /// The node of the character collecting the item, while OnGetItem runs; null otherwise.
    Node* Collector() const { return collector_.Get(); }
    /// `collector` takes the item: OnGetItem, then the item returns to its pool.
    void Collect(Node* collector);

    /// An activated instance from the template's pool; null for an unset template.
    static SpecialItem* Create(const TemplateRef<SpecialItem>& tmpl) {
        return PooledComponent::Get(tmpl, true);
    }

    void OnEnable() override;

    static void Describe(Schema<SpecialItem>& s);

private:
    void OnTouched(Collider* other);

    bool canSpawn_ = true;
    Ref<Node> collector_;
};

}  // namespace holdout
