/*
 * Forwards enter, stay and exit contacts to three separate events, passing the other collider on
 * unchanged. MyCollider is filled on enable and plays no part in the forwarding.
 */
#include "core/SimpleTrigger.h"

namespace holdout {

void SimpleTrigger::OnEnable() {
    MyCollider = Ref<Collider>(GetComponent<Collider>());
}

void SimpleTrigger::OnTriggerEnter(Collider* other) {
    if (onTriggerEnterEvent.HasSubscribers()) onTriggerEnterEvent.Invoke(other);
}

void SimpleTrigger::OnTriggerStay(Collider* other) {
    if (onTriggerStayEvent.HasSubscribers()) onTriggerStayEvent.Invoke(other);
}

void SimpleTrigger::OnTriggerExit(Collider* other) {
    if (onTriggerExitEvent.HasSubscribers()) onTriggerExitEvent.Invoke(other);
}

}  // namespace holdout
