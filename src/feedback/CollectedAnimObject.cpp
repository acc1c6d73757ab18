/*
 * Takes a label from the pool, fills and places it, plays its clip and schedules its hiding.
 * Create hands the label out inactive, so SetInitialValues has to follow before anything is seen.
 */
#include "feedback/CollectedAnimObject.h"

#include <string>

#include "core/ComponentExtensions.h"
#include "platform/anim/AnimationClip.h"
#include "platform/scene/Node.h"

namespace holdout {

CollectedAnimObject* CollectedAnimObject::Create(const TemplateRef<CollectedAnimObject>& tmpl) {
    return PooledComponent::Get(tmpl, false);
}

void CollectedAnimObject::SetInitialValues(int amount, const Vec3& targetPos) {
    if (TextLabel3D* t = text.Get()) t->SetText("+ " + std::to_string(amount) + "$");
    GetNode()->SetPosition(targetPos);
    // Activated only after text and position are set, so a reused label does not appear with the
    // values of its last use.
    GetNode()->SetActive(true);
    // Stays 0 without an animation or default clip, and Hide is then scheduled with no delay.
    float length = 0.f;
    if (Animation* a = myAnimation.Get()) {
        a->Play();
        if (const AnimationClip* clip = a->DefaultClip()) length = clip->Length();
    }
    ComponentExtensions::Invoke(this, Delegate<void()>::Bind(this, &CollectedAnimObject::Hide), length);
}

void CollectedAnimObject::Hide() {
    GetNode()->SetActive(false);
}

void CollectedAnimObject::Describe(Schema<CollectedAnimObject>& s) {
    s.Base<PooledComponent>()
        .Field("text", &CollectedAnimObject::text)
        .Field("myAnimation", &CollectedAnimObject::myAnimation);
}

}  // namespace holdout
