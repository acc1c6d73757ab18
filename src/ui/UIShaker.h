// Shakes its rectangle from side to side for a moment and settles it back where it was: the
// "no" of a button that cannot do what was asked.
#pragma once

#include <glm/glm.hpp>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class UIShaker : public Component {
public:
    /// Seconds a shake lasts.
    float duration = 0.35f;
    /// Canvas units of the widest swing (it dies away over the shake).
    float amplitude = 18.f;
    /// Swings a second.
    float frequency = 14.f;

    /// Starts a shake (a shake already running starts over from the same rest place).
    void Shake();
    bool IsShaking() const { return shaking_; }

    void Update() override;
    void OnDisable() override;

    static void Describe(Schema<UIShaker>& s);

private:
    void Settle();

    bool shaking_ = false;
    float elapsed_ = 0.f;
    glm::vec2 rest_{0.f};
};

}  // namespace holdout
