// The shelter's protective circle (its shield and the ring projected round it): it takes the
// radius the shelter publishes for its level, snapping at the start and growing to it afterwards.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class ShelterCircle : public Component {
public:
    /// Seconds a published radius takes to be reached (after the first, which is taken at once).
    float growTime = 1.5f;

    /// Metres: the radius now, and the one it is growing to.
    float Radius() const { return radius_; }
    float TargetRadius() const { return to_; }

    void OnStart() override;
    void Update() override;
    void OnRadiusPublished(float radius, int demandLevel);

    static void Describe(Schema<ShelterCircle>& s) { s.Field("growTime", &ShelterCircle::growTime); }

private:
    void Apply();

    float radius_ = 0.f;
    float from_ = 0.f;
    float to_ = 0.f;
    float elapsed_ = 0.f;
    bool hasRadius_ = false;
};

}  // namespace holdout
