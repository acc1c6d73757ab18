// Ramps the player's linear speed up when a touch starts and down when it ends, along authored
// curves, and tells the controller about every step of the ramp.
#pragma once

#include <memory>

#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"

namespace holdout {

class IPlayerMover;
class InputProvider;
class Tweener_Float;

class PlayerSpeedHandler : public Component {
public:
    // ---- authored ----
    /// Given to the mover's AngularSpeed before the first frame.
    float angularSpeed = 0.f;
    AnimationCurve startMoveCurve;
    AnimationCurve stopMoveCurve;
    /// Seconds; the length of either ramp.
    float speedChangeTime = 0.f;
    InputProvider* inputProvider = nullptr;

    /// Raised on every ramp step with the speed and its ratio to the full speed.
    Action<float, float> SpeedChangingEvent;
    /// Raised on every ramp step while no touch is held, with the speed ratio.
    Action<float> StoppingEvent;

    float CurrentSpeed() const { return currentSpeed; }
    /// Also sets the mover's LinearSpeed.
    void SetCurrentSpeed(float value);
    float SpeedRatio() const { return currentSpeed / highSpeed; }
    bool IsChangingSpeed() const { return isChangingSpeed; }
    /// The full speed (the persisted player speed).
    float HighSpeed() const { return highSpeed; }

    void OnTouch(bool touching);
    /// One report of the running ramp.
    void OnSpeedChanging(float value);
    /// The persisted player speed was set.
    void OnSpeedChanged(float speed);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    static void Describe(Schema<PlayerSpeedHandler>& s);

    IPlayerMover* mover = nullptr;
    float currentSpeed = 0.f;
    float highSpeed = 0.f;
    bool isChangingSpeed = false;
    bool isTouching = false;
    std::shared_ptr<Tweener_Float> tweener;

private:
    void ChangeSpeed(float from, float to, const AnimationCurve& curve);
    void OnSpeedChangeDone() { isChangingSpeed = false; }
};

}  // namespace holdout
