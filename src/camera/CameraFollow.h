// The follow camera: keeps the player in view from a fixed offset and angle, smoothing position,
// rotation and field of view with critically damped springs at the physics rate, and plays queued
// focus shots on points of interest, one after another.
#pragma once

#include <vector>

#include "camera/CameraFocusData.h"
#include "camera/CameraFollowProperties.h"
#include "camera/ICameraTarget.h"
#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace holdout {

class Camera;
class IPlayerInputSwitch;
class PlayerProvider;

class CameraFollow : public Component {
public:
    using Properties = CameraFollowProperties;
    using CameraFocusData = holdout::CameraFocusData;

    /// Set on creation, cleared when destroyed.
    static inline Ref<CameraFollow> Instance;

    // ---- authored ----
    /// The home target (the player character).
    Ref<Node> target;
    /// The camera whose field of view is driven.
    Ref<Camera> camera;
    /// Used for the home target and for nodes without their own settings.
    Properties defaultProperties;
    /// Divides the position offset: above 1 brings the camera closer.
    float zoom = 1.f;
    /// Units; beyond this distance a focus change pans with panSmoothTime.
    float panDstLimit = 0.f;
    PlayerProvider* playerProvider = nullptr;

    // ---- spring and focus state ----
    /// The goal position of the current step.
    Vec3 targetPos{0.f};
    Vec3 positionVelocity{0.f};
    Quat rotationVelocity{1.f, 0.f, 0.f, 0.f};
    float fovVelocity = 0.f;
    Ref<Node> currentTarget;
    bool isChangingFocus = false;
    bool isFocusedOnOriginalTarget = false;
    /// Seconds of game time when the current shot started.
    float startFocusTime = 0.f;
    /// The first entry is the running shot.
    std::vector<CameraFocusData> focusQueue;
    /// The next step snaps instead of smoothing.
    bool FirstFrame = true;
    /// When false the camera does nothing, queue included.
    bool IsAllowedToMove = true;
    /// Raised on every change of target.
    Action<> TargetChanged;

    /// Requests a shot: with a delay it joins the queue after that many seconds of game time.
    void AddFocusTarget(CameraFocusData focusData);
    /// Drops the delay and requests the shot now.
    void AddAfterDelay(CameraFocusData focusData);

    Properties& DefaultProperties() { return defaultProperties; }
    /// The settings in use: the followed node's own, or the defaults.
    Properties& CurrentProperties();
    Node* Target() const { return currentTarget.Get(); }
    /// Follows another node; a change before the first step does not count as a focus change.
    void SetTarget(Node* node);
    float Zoom() const { return zoom; }
    void SetZoom(float value) { zoom = value; }
    bool GetFirstFrame() const { return FirstFrame; }
    void SetFirstFrame(bool value) { FirstFrame = value; }
    /// The followed node's camera settings, or null.
    ICameraTarget* GetCameraTarget() const;
    bool GetIsAllowedToMove() const { return IsAllowedToMove; }
    void SetIsAllowedToMove(bool value) { IsAllowedToMove = value; }
    /// The camera is within 0.01 units of targetPos.
    bool IsFocusOnTarget() const;

    void OnCreate() override;
    void PhysicsUpdate() override;
    void OnDestroy() override;

    static void Describe(Schema<CameraFollow>& s);

private:
    void CheckForTargets();
    void ChangeFocus(const CameraFocusData& data);
    void RemoveFocusTargets();
    IPlayerInputSwitch* Player() const;
    Routine AddLater(CameraFocusData focusData);

    // The followed node's settings component, kept weakly: a destroyed one falls back to the defaults.
    Ref<Component> cameraTargetComponent_;
    ICameraTarget* cameraTarget_ = nullptr;
    bool useCustomProperties_ = false;
};

}  // namespace holdout
