// Gives a group of nodes (a copse, a pile of rocks) a random yaw before its first frame.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"

namespace holdout {

class DamagableGroupHelper : public Component {
public:
    /// Authored: degrees (min, max), both included.
    Vec2 rotationInWorldRange{0.f, 360.f};

    void OnStart() override;

    static void Describe(Schema<DamagableGroupHelper>& s) {
        s.Field("rotationInWorldRange", &DamagableGroupHelper::rotationInWorldRange);
    }
};

}  // namespace holdout
