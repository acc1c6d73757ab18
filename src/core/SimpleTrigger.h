// Relays the trigger contacts of its node's trigger volume to whoever listens.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class SimpleTrigger : public Component {
public:
    /// The collider on the same node, looked up whenever the trigger is enabled; tests false if none.
    Ref<Collider> MyCollider;
    /// Each raised with the other collider.
    Action<Collider*> onTriggerEnterEvent;
    Action<Collider*> onTriggerStayEvent;
    Action<Collider*> onTriggerExitEvent;

    void OnEnable() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    static void Describe(Schema<SimpleTrigger>&) {}
};

}  // namespace holdout
