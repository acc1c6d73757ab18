// The fill of an unlock pad on the ground: a square that grows from the pad's middle as the price
// is paid, its area the share paid, so a pad half paid is visibly half covered.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Node;
class Unlocker_Base;

class PadFill : public Component {
public:
    Ref<Unlocker_Base> unlocker;
    /// The fill's node; scaled on x and z, hidden while nothing is paid.
    Ref<Node> fill;
    /// Share of the price a second the shown fill catches up by.
    float catchUpSpeed = 1.5f;

    /// The share the fill shows now.
    float Shown() const { return shown_; }

    void OnStart() override;
    void Update() override;

    static void Describe(Schema<PadFill>& s);

private:
    void Apply();
    float shown_ = 0.f;
};

}  // namespace holdout
