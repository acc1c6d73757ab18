// The carried-items counter: "count / capacity", turning into a red "MAXED" that pulses while
// the player carries as much as the capacity allows.
#pragma once

#include <glm/glm.hpp>

#include "core/PlayerResourceCount.h"
#include "ui/GameResourceDisplayer.h"
#include "ui/UIDisplayerBouncer.h"

namespace holdout {

class Animation;

class CapacityDisplayer : public GameResourceDisplayer<PlayerResourceCount> {
public:
    Ref<UIDisplayerBouncer> uIDisplayerBouncer;
    /// Holds the clip "Capacity_Bounce".
    Ref<Animation> myAnimation;
    /// The normal text colour.
    glm::vec4 initialTextColor{1.f};

    Node* IconTransform() const { return icon ? icon->GetNode() : nullptr; }

    void OnStart() override;
    void OnDestroy() override;
    void SetNewAnmount(int amount) override;
    /// The capacity changed: the text follows, its colour and fullness are left as they are.
    void UpdateMaxDisplayer(int value);

    static void Describe(Schema<CapacityDisplayer>& s);

private:
    static std::string CountText();
};

}  // namespace holdout
