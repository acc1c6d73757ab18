#include "combat/SpecialItem.h"

#include "core/SimpleTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace holdout {

namespace {
using TouchHandler = Delegate<void(Collider*)>;
}

void SpecialItem::OnEnable() {
    if (SimpleTrigger* t = trigger.Get())
        ListenWhileEnabled(t->onTriggerEnterEvent, TouchHandler::Bind(this, &SpecialItem::OnTouched));
}

void SpecialItem::OnTouched(Collider* other) {
    if (!other || !collectorLayer.Contains(other->GetNode()->Layer())) return;
    // The character is the body the collider moves with, or the collider's own node.
    Rigidbody* body = other->AttachedRigidbody();
    Collect(body ? body->GetNode() : other->GetNode());
}

void SpecialItem::Collect(Node* collector) {
    // Taken once: a second touch in the same step finds it already gone.
    if (!GetNode()->ActiveInHierarchy() || !AcceptsCollector(collector)) return;
    collector_ = Ref<Node>(collector);
    OnGetItem();
    collector_.Reset();
    GetNode()->SetActive(false);
}

void SpecialItem::Describe(Schema<SpecialItem>& s) {
    s.Base<PooledComponent>()
        .Field("trigger", &SpecialItem::trigger)
        .Field("collectorLayer", &SpecialItem::collectorLayer);
}

}  // namespace holdout
