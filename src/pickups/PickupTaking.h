// Taking a pickup from its pool so that it is live at once: one returned this very frame may
// still sit under the carrier that flew it, which is inactive by now.
#pragma once

#include "core/PooledComponent.h"
#include "platform/authoring/Template.h"

namespace holdout {

template <class T>
T* TakePickup(const TemplateRef<T>& tmpl) {
    T* pickup = PooledComponent::Get(tmpl, false);
    if (!pickup) return nullptr;
    Node* node = pickup->GetNode();
    if (Node* parent = node->Parent(); parent && !parent->ActiveInHierarchy()) node->SetParent(nullptr, true);
    node->SetActive(true);
    return pickup;
}

}  // namespace holdout
