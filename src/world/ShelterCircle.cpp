#include "world/ShelterCircle.h"

#include <algorithm>
#include <cmath>

#include "core/ShelterDemandProvidedEvent.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout {

void ShelterCircle::OnStart() {
    // Authored at radius one: the node's scale is the radius, so everything under it (shield,
    // projected ring, growth effect) follows.
    radius_ = from_ = to_ = GetNode()->LocalScale().x;
    KeepUntilDestroyed(ShelterDemandProvidedEvent::Subscribe(
        Delegate<void(float, int)>::Bind(this, &ShelterCircle::OnRadiusPublished)));
}

void ShelterCircle::OnRadiusPublished(float radius, int) {
    if (!std::isfinite(radius) || radius <= 0.f) return;
    from_ = radius_;
    to_ = radius;
    elapsed_ = 0.f;
    if (!hasRadius_ || growTime <= 0.f) {
        radius_ = from_ = to_;
        Apply();
    }
    hasRadius_ = true;
}

void ShelterCircle::Update() {
    if (radius_ == to_) return;
    elapsed_ += Time::DeltaTime();
    const float t = std::clamp(elapsed_ / growTime, 0.f, 1.f);
    // Eases out: the circle leaps and settles.
    const float eased = 1.f - (1.f - t) * (1.f - t);
    radius_ = t >= 1.f ? to_ : from_ + (to_ - from_) * eased;
    Apply();
}

void ShelterCircle::Apply() {
    GetNode()->SetLocalScale(glm::vec3(radius_));
}

}  // namespace holdout
