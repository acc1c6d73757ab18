// The show a completed shelter level plays: the camera closes in on the shelter and the player is
// held, the shield's lightning goes out, the charge effect flares, then the lightning comes back
// with the circle growing to its new size and the display shows the next level's demands.
#pragma once

#include <vector>

#include "camera/CameraFollowProperties.h"
#include "camera/CameraTarget.h"
#include "core/PlayerProvider.h"
#include "economy/ShelterResourceDemander.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace holdout {

class ShelterEffectsHandler : public Component {
public:
    // The show's beats, seconds of game time.
    static constexpr float kCloseInTime = 1.3f;
    static constexpr float kDarkTime = 0.4f;
    static constexpr float kChargeTime = 1.f;
    static constexpr float kGrowTime = 2.f;
    static constexpr float kSettleTime = 1.f;
    /// Seconds from the show's start until the player moves again.
    static constexpr float kHeldTime = kCloseInTime + kDarkTime + kChargeTime + kGrowTime;
    static constexpr float kShowTime = kHeldTime + kSettleTime;

    PlayerProvider* playerProvider = nullptr;
    Ref<ShelterResourceDemander> shelterResourceDemander;
    /// The camera's settings while it looks at the shelter.
    CameraFollowProperties closeView;
    /// The shelter's camera target: the close-up is a shot of its node.
    Ref<CameraTarget> myCamTarget;
    /// The shelter's display of demands.
    Ref<Node> ui;
    std::vector<Ref<Node>> lightningStuff;
    std::vector<Ref<Node>> effectStuff;
    std::vector<Ref<Node>> circleGrowEffects;

    /// Raised when a show starts and when it ends.
    Action<> showStartedEvent;
    Action<> showEndedEvent;
    bool IsShowing() const { return show_.IsRunning(); }

    void OnStart() override;
    void OnDemandProvided();

    static void Describe(Schema<ShelterEffectsHandler>& s);

private:
    Routine Show();
    void SetInput(bool on) const;

    RoutineHandle show_;
};

}  // namespace holdout
