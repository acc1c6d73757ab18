// An outline around every mesh renderer of the node and its children, switched on and off at run
// time (a pickup that can be taken, a stacked item). Off draws nothing extra.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class OutlineHighlight : public Component {
public:
    static void Describe(Schema<OutlineHighlight>& s);

    glm::vec4 color{1.f, 0.93f, 0.45f, 1.f};
    /// World units the outline reaches beyond the shape.
    float width = 0.05f;
    /// Authored as "on".
    bool on = false;

    void SetOn(bool value) { on = value; }
    bool IsOn() const { return on; }

    void OnEnable() override;
    void OnDisable() override;
    /// Highlights that are enabled on active nodes (on or off), in the order they were enabled.
    static const std::vector<OutlineHighlight*>& Live();

private:
    /// Where this highlight sits in the live list while enabled.
    size_t liveSlot_ = 0;
};

}  // namespace holdout
