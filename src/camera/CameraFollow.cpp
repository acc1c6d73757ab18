/*
 * Runs one physics step at a time: pick a queued shot if none is running, work out the goal
 * position and rotation from the followed node, then spring toward them. A shot stays at the front
 * of focusQueue while it plays, and isChangingFocus blocks the next one until the step sees it
 * end. SetTarget is the single place where the followed node and its settings change, for shots
 * and for the way home alike.
 */
#include "camera/CameraFollow.h"

#include "core/IPlayerInputSwitch.h"
#include "core/PlayerProvider.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout {

namespace {
constexpr float kOnTargetDistance = 0.01f;
}

void CameraFollow::OnCreate() {
    Instance = Ref<CameraFollow>(this);
    useCustomProperties_ = false;
    currentTarget = target;
    isFocusedOnOriginalTarget = true;
}

void CameraFollow::OnDestroy() {
    // Clears the shared reference only if it still points here, so a camera that has since taken
    // over stays registered.
    if (Instance.Unchecked() == this) Instance.Reset();
}

// ---- requests ----

void CameraFollow::AddFocusTarget(CameraFocusData focusData) {
    if (focusData.delay != 0.f)
        StartRoutine(AddLater(std::move(focusData)));
    else
        focusQueue.push_back(std::move(focusData));
}

void CameraFollow::AddAfterDelay(CameraFocusData focusData) {
    // With the delay zeroed, AddFocusTarget takes its queue branch; otherwise it would start
    // another wait, endlessly.
    focusData.delay = 0.f;
    AddFocusTarget(std::move(focusData));
}

Routine CameraFollow::AddLater(CameraFocusData focusData) {
    co_await Seconds(focusData.delay);
    AddAfterDelay(std::move(focusData));
}

// ---- target ----

void CameraFollow::SetTarget(Node* node) {
    isChangingFocus = node != currentTarget.Unchecked() && !FirstFrame;
    currentTarget = Ref<Node>(node);
    cameraTarget_ = node ? node->GetComponent<ICameraTarget>() : nullptr;
    // The interface pointer alone cannot tell when its component dies, so this weak reference
    // guards each use of it.
    cameraTargetComponent_ = Ref<Component>(dynamic_cast<Component*>(cameraTarget_));
    // The home target uses defaultProperties even if it carries settings of its own.
    useCustomProperties_ = node != target.Get() && cameraTarget_ != nullptr;
    isFocusedOnOriginalTarget = node == target.Get();
    TargetChanged.Invoke();
}

ICameraTarget* CameraFollow::GetCameraTarget() const {
    return cameraTargetComponent_ ? cameraTarget_ : nullptr;
}

CameraFollow::Properties& CameraFollow::CurrentProperties() {
    if (useCustomProperties_ && cameraTargetComponent_) return cameraTarget_->Properties();
    return defaultProperties;
}

bool CameraFollow::IsFocusOnTarget() const {
    return math::Distance(node().Position(), targetPos) <= kOnTargetDistance;
}

IPlayerInputSwitch* CameraFollow::Player() const {
    return playerProvider ? playerProvider->GetPlayerController<IPlayerInputSwitch>() : nullptr;
}

// ---- shots ----

void CameraFollow::CheckForTargets() {
    if (isChangingFocus) return;
    // A shot whose node is gone has nothing to show: it is dropped before it starts.
    while (!focusQueue.empty() && !focusQueue.front().target) focusQueue.erase(focusQueue.begin());
    if (!focusQueue.empty()) {
        ChangeFocus(focusQueue.front());
    } else if (!currentTarget && target) {
        // The node followed after the last shot is gone: nothing to look at, so back to the player.
        SetTarget(target.Get());
    }
}

void CameraFollow::ChangeFocus(const CameraFocusData& queued) {
    // A copy: the shot's callback may queue more shots and move the queue.
    const CameraFocusData data = queued;
    startFocusTime = Time::GameTime();
    SetTarget(data.target.Get());
    // A shot on the node already followed (or one started by the very first step) moves nothing,
    // but it is still held for its time and then ends; otherwise it would restart every step.
    isChangingFocus = true;
    if (IPlayerInputSwitch* player = Player()) {
        if (data.cutOffInput)
            player->GetInputOff();
        else
            player->GetInputOn();
    }
    if (data.OnFucused) data.OnFucused();
}

void CameraFollow::RemoveFocusTargets() {
    // If SetTarget moved the camera elsewhere during the shot, the entry stays queued and starts
    // again on a later step.
    if (focusQueue.empty() || focusQueue.front().target.Unchecked() != currentTarget.Unchecked()) return;
    // Must run before the erase, which would destroy the entry being read. SetTarget raises
    // isChangingFocus again, so the way home is itself a focus change.
    if (focusQueue.size() == 1 && focusQueue.front().autoFocusBack) SetTarget(target.Get());
    if (IPlayerInputSwitch* player = Player()) player->GetInputOn();
    focusQueue.erase(focusQueue.begin());
}

// ---- the step ----

void CameraFollow::PhysicsUpdate() {
    if (!IsAllowedToMove) return;
    CheckForTargets();

    // Read after CheckForTargets, so a shot starting in this step already uses its own node's
    // settings.
    const Properties& p = CurrentProperties();
    const float dt = Time::FixedDeltaTime();
    if (Camera* cam = camera.Get())
        cam->fieldOfView = math::SmoothDamp(cam->fieldOfView, p.fov, fovVelocity, p.smoothTime, dt);

    // A followed node that is gone leaves the camera where it was heading.
    Node* followed = currentTarget.Get();
    if (followed) {
        Vec3 offset = p.positionOffset;
        if (p.positionSpace == CameraSpace::Self)
            offset = p.positionOffset.x * followed->Right() + p.positionOffset.y * followed->Up() +
                     p.positionOffset.z * followed->Forward();
        // An offset of (0, 10, -8) at zoom 2 becomes (0, 5, -4); zoom must not be zero.
        targetPos = followed->Position() + offset / zoom;
    }
    Vec3 euler = p.rotation;
    if (p.rotationSpace == CameraSpace::Self && followed) euler += followed->EulerAngles();
    const Quat goal = math::Euler(euler);

    Node& self = node();
    if (FirstFrame) {
        self.SetPositionAndRotation(targetPos, goal);
        FirstFrame = false;
        return;
    }

    float smoothTime = p.smoothTime;
    if (isChangingFocus) {
        // The hold time includes the pan: with focusTime 3 and a pan of 2 seconds, about 1 second
        // of holding remains. A pan longer than focusTime still finishes first, since the time is
        // checked only within panDstLimit. Back at the home target no time is waited for.
        if (math::Distance(self.Position(), targetPos) > panDstLimit) {
            smoothTime = p.panSmoothTime;
        } else if (isFocusedOnOriginalTarget ||
                   (!focusQueue.empty() &&
                    focusQueue.front().focusTime < Time::GameTime() - startFocusTime)) {
            isChangingFocus = false;
            RemoveFocusTargets();
        }
    }
    // If the shot has just ended, targetPos still belongs to its node; the move home begins on the
    // next step.
    self.SetPosition(math::SmoothDamp(self.Position(), targetPos, positionVelocity, smoothTime, dt));
    self.SetRotation(math::SmoothDamp(self.Rotation(), goal, rotationVelocity, smoothTime, dt));
}

void CameraFollow::Describe(Schema<CameraFollow>& s) {
    s.Field("target", &CameraFollow::target)
        .Field("camera", &CameraFollow::camera)
        .Field("defaultProperties", &CameraFollow::defaultProperties)
        .Field("zoom", &CameraFollow::zoom)
        .Field("panDstLimit", &CameraFollow::panDstLimit)
        .Field("playerProvider", &CameraFollow::playerProvider);
}

}  // namespace holdout
