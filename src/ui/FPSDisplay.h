// Fixes the frame rate the game aims at: 60 frames a second.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"

namespace holdout {

class FPSDisplay : public Component {
public:
    void OnCreate() override;

    static void Describe(Schema<FPSDisplay>&) {}
};

}  // namespace holdout
