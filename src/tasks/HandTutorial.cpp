/*
 * Takes hands from the template's pool and centres them on their parent; a null parent leaves
 * SetParent without effect, and a failed Create returns null.
 */
#include "tasks/HandTutorial.h"

#include "platform/scene/Node.h"

namespace holdout {

HandTutorial* HandTutorial::Create(const TemplateRef<HandTutorial>& tmpl, Node* parent) {
    HandTutorial* hand = PooledComponent::Get(tmpl, parent, false);
    if (hand) hand->GetNode()->SetLocalPosition(Vec3Zero);
    return hand;
}

void HandTutorial::SetParent(Node* parent) {
    if (!parent) return;
    GetNode()->SetParent(parent, false);
    GetNode()->SetLocalPosition(Vec3Zero);
}

}  // namespace holdout
