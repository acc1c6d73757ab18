/*
 * Returns an object to its pool when its node is deactivated, and holds the static ways to take
 * one. The Take overloads with a parent build on the plain one, which gets the pool from
 * Pool::ForTemplate, and they place the object afterwards. A null from the pool is passed on to
 * the caller.
 */
#include "core/PooledComponent.h"

#include "core/Pool.h"

namespace holdout {

void PooledComponent::PreLoad() {
    if (sourceTemplate_) Pool::ForTemplate(sourceTemplate_, 0);
}

void PooledComponent::PreLoad(int count) {
    if (sourceTemplate_) Pool::ForTemplate(sourceTemplate_, count);
}

void PooledComponent::OnDisable() {
    // Destruction is not a return: the object is gone, and its pool skips it.
    if (IsDestroyed()) return;
    Node* own = GetNode();
    if (disableOnParentDisable && own->ActiveSelf()) own->SetActive(false);
    // With disableOnParentDisable false, an object switched off by its ancestor is still
    // ActiveSelf, so it stays taken and is not queued.
    if (!own->ActiveSelf() && OnDestroyEvent) OnDestroyEvent();
}

PooledComponent* PooledComponent::Take(const Template* tmpl, bool enable) {
    Pool* pool = Pool::ForTemplate(tmpl, 0);
    return pool ? pool->Take(enable) : nullptr;
}

PooledComponent* PooledComponent::Take(const Template* tmpl, Node* parent, bool resetTransform) {
    PooledComponent* pooled = Take(tmpl, true);
    if (!pooled) return nullptr;
    Node* n = pooled->GetNode();
    n->SetParent(parent, false);
    if (resetTransform) {
        n->SetLocalPosition(Vec3Zero);
        n->SetLocalRotation(QuatIdentity);
    }
    return pooled;
}

PooledComponent* PooledComponent::Take(const Template* tmpl, Node* parent, const Vec3& relativePosition,
                                       const Quat& relativeRotation, bool enable) {
    // Passing enable as false lets the caller finish placing the object before activating it.
    PooledComponent* pooled = Take(tmpl, enable);
    if (!pooled) return nullptr;
    Node* n = pooled->GetNode();
    n->SetParent(parent, false);
    n->SetLocalPosition(relativePosition);
    n->SetLocalRotation(relativeRotation);
    return pooled;
}

void PooledComponent::PreLoadTemplate(const Template* tmpl, int count) {
    Pool::ForTemplate(tmpl, count);
}

void PooledComponent::Describe(Schema<PooledComponent>& s) {
    // 0 is accepted here; Pool::GrowthStep raises it to 1.
    s.Field("initialPoolSize", &PooledComponent::initialPoolSize, 0, kMaxInitialPoolSize)
        .Field("OneTimeUse", &PooledComponent::OneTimeUse)
        .Field("disableOnParentDisable", &PooledComponent::disableOnParentDisable);
}

}  // namespace holdout
