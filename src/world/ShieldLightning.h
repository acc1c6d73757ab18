// A bolt from the shelter's shield to every zombie that touches it.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/render/LightningBolt.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class ShieldLightning : public Component {
public:
    /// Seconds a strike lasts, drawn anew for every touch.
    static constexpr float kMinDuration = 0.15f;
    static constexpr float kMaxDuration = 0.4f;

    Ref<LightningBolt> lightningBolt;
    /// The bolt's end; moved to the touch.
    Ref<Node> endPoint;

    void OnStart() override;
    void OnZombieTouchedShield(Vec3 position);

    static void Describe(Schema<ShieldLightning>& s) {
        s.Field("lightningBolt", &ShieldLightning::lightningBolt)
            .Field("endPoint", &ShieldLightning::endPoint);
    }
};

}  // namespace holdout
