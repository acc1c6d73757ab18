/*
 * Turns touch changes into tweened speed ramps and passes the values on to the mover. OnTouch
 * picks the ramp, ChangeSpeed starts its tween, and the tween's callbacks store the speed, raise
 * the events and finally clear isChangingSpeed. OnCreate has to find the mover before OnStart sets
 * its angular speed.
 */
#include "player/PlayerSpeedHandler.h"

#include "core/PlayerSpeed.h"
#include "feedback/TweenerHandler.h"
#include "feedback/Tweener_Float.h"
#include "player/IPlayerMover.h"
#include "player/InputProvider.h"

namespace holdout {

void PlayerSpeedHandler::SetCurrentSpeed(float value) {
    currentSpeed = value;
    if (mover) mover->SetLinearSpeed(value);
}

void PlayerSpeedHandler::OnCreate() {
    mover = GetComponent<IPlayerMover>();
}

void PlayerSpeedHandler::OnStart() {
    highSpeed = PlayerSpeed::Value();
    if (mover) mover->SetAngularSpeed(angularSpeed);
    KeepUntilDestroyed(
        PlayerSpeed::Subscribe(Delegate<void(float)>::Bind(this, &PlayerSpeedHandler::OnSpeedChanged)));
    // The joystick outlives the scene, so its subscription must go with us.
    if (inputProvider)
        KeepUntilDestroyed(
            inputProvider->SubscribeTouch(Delegate<void(bool)>::Bind(this, &PlayerSpeedHandler::OnTouch)));
}

void PlayerSpeedHandler::OnTouch(bool touching) {
    // A ramp starts from the speed scaled by the mover's drag: at speed 4 and drag 0.5 it starts
    // from 2. Without a mover the factor is 1.
    const float drag = mover ? mover->NormalDragMagnitude() : 1.f;
    // Comparing with the stored flag makes a repeated report of the same touch state do nothing,
    // so a running ramp is not restarted.
    if (isTouching && !touching) {
        isTouching = false;
        ChangeSpeed(currentSpeed * drag, 0.f, stopMoveCurve);
    } else if (!isTouching && touching) {
        isTouching = true;
        ChangeSpeed(currentSpeed * drag, highSpeed, startMoveCurve);
    }
}

void PlayerSpeedHandler::ChangeSpeed(float from, float to, const AnimationCurve& curve) {
    TweenerHandler* driver = TweenerHandler::Instance.Get();
    // The old tween is stopped before its handle is replaced; otherwise two ramps would write the
    // speed in turn.
    if (isChangingSpeed && tweener && driver) driver->StopTween(tweener->TweenIndex());
    if (!driver) return;
    tweener = std::make_shared<Tweener_Float>(
        TweenValueHelper<float>(from, to, speedChangeTime, false, curve,
                                Delegate<void(float)>::Bind(this, &PlayerSpeedHandler::OnSpeedChanging),
                                Delegate<void()>::Bind(this, &PlayerSpeedHandler::OnSpeedChangeDone)));
    driver->StartTween(tweener);
    isChangingSpeed = true;
}

void PlayerSpeedHandler::OnSpeedChanging(float value) {
    SetCurrentSpeed(value);
    // The speed is stored first, so listeners that read CurrentSpeed or SpeedRatio see the same
    // step they are told about.
    SpeedChangingEvent.Invoke(value, currentSpeed / highSpeed);
    if (!isTouching) StoppingEvent.Invoke(currentSpeed / highSpeed);
}

void PlayerSpeedHandler::OnSpeedChanged(float speed) {
    highSpeed = speed;
    // Without a touch the new value is just stored and becomes the target of the next start ramp.
    if (isTouching) SetCurrentSpeed(speed);
}

void PlayerSpeedHandler::Describe(Schema<PlayerSpeedHandler>& s) {
    s.Field("angularSpeed", &PlayerSpeedHandler::angularSpeed)
        .Field("startMoveCurve", &PlayerSpeedHandler::startMoveCurve)
        .Field("stopMoveCurve", &PlayerSpeedHandler::stopMoveCurve)
        .Field("speedChangeTime", &PlayerSpeedHandler::speedChangeTime)
        .Field("inputProvider", &PlayerSpeedHandler::inputProvider);
}

}  // namespace holdout
