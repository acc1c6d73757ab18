// The next platform: once the factory has its worker the camera shows the platform; the arrow
// leads to its unlock area once the player carries the price, until it is paid.
#pragma once

#include "core/PlayerProvider.h"
#include "economy/Factory_WoodToPlank.h"
#include "tasks/TutorialBase.h"
#include "world/Unlocker_Platform.h"

namespace holdout {

class Tutorial_UnlockThirdCell : public TutorialBase {
public:
    static constexpr float kFocusTime = 2.f;
    static constexpr float kFocusDelay = 1.5f;

    PlayerProvider* playerProvider = nullptr;
    /// What the camera shows.
    Ref<Node> thirdPlatformFocus;
    Ref<Unlocker_Platform> unlocker;
    Ref<Factory_WoodToPlank> factory_WoodToPlank;

    Routine TutorialProcess() override;

    static void Describe(Schema<Tutorial_UnlockThirdCell>& s);
};

}  // namespace holdout
