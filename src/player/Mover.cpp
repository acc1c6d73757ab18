/*
 * Moves a character by shifting its node, by setting a rigidbody's velocity, or along a
 * NavMeshAgent's path, where either the agent or this code does the moving. The rigidbody route
 * casts boxes down and forward to learn about ground, slope, stairs and obstacles, and bends the
 * velocity or lifts the body accordingly. What it learns stays in members such as isOnSlope_,
 * slopeHit and slopeEulerAngles, which RotateTo reads later, so a turn uses the surface found by
 * the latest rigidbody Move. Non-finite motion is dropped in the two basic Move overloads, which
 * the stepwise ones end in.
 */
#include "player/Mover.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace holdout {

namespace {

// Slopes this flat count as level ground.
constexpr float kFlatSlopeDegrees = 3.f;
// Vector RotateTowards limits the change of length as well as the angle; a bound this large leaves
// the angle as the limit that counts for the short vectors used here.
constexpr float kMaxMagnitudeChange = 100.f;
constexpr Vec3 kDown{0.f, -1.f, 0.f};

// Turns the node so that its right axis lies along `right`, by the smallest turn from where it is,
// so the facing survives the tilt.
void SetRight(Node* transform, const Vec3& right) {
    const Vec3 r = math::Normalize(right);
    if (r == Vec3Zero) return;
    // The turn is measured between world-space axes, so it multiplies from the left; in the other
    // order it would act about the node's own axes.
    transform->SetRotation(math::FromToRotation(transform->Right(), r) * transform->Rotation());
}

// The mover places the node by hand from here on; the agent only plans the way to `destination`.
void PlanByAgent(NavMeshAgent* agent, const Vec3& destination) {
    // Both flags change together, so testing one is enough. The two-argument agent Move turns them
    // back on in the same way.
    if (agent->updatePosition) {
        agent->updatePosition = false;
        agent->updateRotation = false;
    }
    agent->SetDestination(destination);
}

// PlanByAgent, then the step from the agent's node toward its next corner, at most
// maxDistanceDelta long.
Vec3 StepTowardCorner(NavMeshAgent* agent, const Vec3& destination, float maxDistanceDelta) {
    PlanByAgent(agent, destination);
    Node* transform = agent->GetNode();
    // Starting from zero makes the result a displacement, not a position. With a limit of 0.1, a
    // corner 0.02 away gives a step of 0.02, so the corner is not overshot.
    return math::MoveTowards(Vec3Zero, agent->SteeringTarget() - transform->Position(), maxDistanceDelta);
}

}  // namespace

// Added to the length of the downward probes, so that their offsets count from the feet even when
// the node's origin sits higher. Without a reference point the origin is taken as the feet.
float Mover::HeightToFeet() const {
    Node* feet = groundReferencePoint.Get();
    if (!feet) return 0.f;
    return node().Position().y - feet->Position().y;
}

Vec3 Mover::ProbeHalfExtents() const {
    return Vec3(movingBodySize.x * 0.5f, 0.1f, movingBodySize.z * 0.5f);
}

// ---- probes ----

bool Mover::IsOnGround(const Quat& rotation) {
    RaycastHit hit;
    // For an upright body with its node at y = 1, feet at 0 and an offset of 0.3, the box's
    // underside starts at 1.2 and travels 1.3, ending 0.1 below the feet.
    isGrounded_ = Physics::BoxCast(node().Position() + Vec3Up * 0.3f, ProbeHalfExtents(), kDown, rotation,
                                   hit, groundCheckOffset + HeightToFeet(), groundLayer.value);
    return isGrounded_;
}

// The hit goes into a member because its normal is needed later to bend the motion and the facing.
// Read it only while isOnSlope_ is true.
bool Mover::IsOnSlopeSurface(const Quat& rotation) {
    return Physics::BoxCast(node().Position() + Vec3Up * 0.5f, ProbeHalfExtents(), kDown, rotation, slopeHit,
                            slopeCheckOffset + HeightToFeet(), slopesLayer.value);
}

bool Mover::IsOnStairsSurface(const Quat& rotation) {
    RaycastHit hit;
    isOnStairs_ = Physics::BoxCast(node().Position() + Vec3Up * 0.5f, ProbeHalfExtents(), kDown, rotation,
                                   hit, stairsCehckOffset + HeightToFeet(), stairsLayer.value);
    return isOnStairs_;
}

bool Mover::IsObstacleInFront(const Quat& rotation, const Vec3& dir) {
    // A sweep without a direction finds nothing in front.
    if (dir == Vec3Zero) return false;
    const float stepHeight = stairsMinMaxHeight.y;
    const Vec3 position = node().Position();
    const float feetZ = groundReferencePoint ? groundReferencePoint->Position().z : position.z;
    // The box is raised by half the step height, so it spans from the node's own height up to the
    // highest step.
    return Physics::BoxCast(position + Vec3(0.f, stepHeight * 0.5f, 0.f),
                            Vec3(movingBodySize.x * 0.5f, stepHeight * 0.5f, 0.05f), dir, rotation,
                            obstacleHit, stairsCehckOffset + (position.z - feetZ), stairsLayer.value);
}

// Sets isOnSlope_ and angleWithWhatsUnder on every path. With a limit of 45, a 20 degree surface
// is valid; a 60 degree one is not, yet its angle stays 60 for the gravity test in Move; no
// surface gives 0.
bool Mover::IsSlopeValid(const Quat& rotation) {
    if (IsOnSlopeSurface(rotation)) {
        const Vec3 normal = slopeHit.normal;
        if (std::sqrt(math::SqrMagnitude(Vec3Up) * math::SqrMagnitude(normal)) >= 1e-15f) {
            angleWithWhatsUnder = math::Angle(Vec3Up, normal);
            isOnSlope_ = angleWithWhatsUnder > kFlatSlopeDegrees && angleWithWhatsUnder <= maxSlopeLimit;
            return isOnSlope_;
        }
    }
    angleWithWhatsUnder = 0.f;
    isOnSlope_ = false;
    return false;
}

Vec3 Mover::FixMotionBySlope(const Quat& rotation, const Vec3& motion) {
    if (!IsSlopeValid(rotation)) return motion;
    // Projection shortens the motion, so its old length is restored. A level speed of 5 straight
    // up a 30 degree slope projects to about 4.33 and is scaled back to 5.
    return math::Normalize(math::ProjectOnPlane(motion, slopeHit.normal)) * math::Magnitude(motion);
}

// Scans from the feet of the obstacle upward: box casts until one is blocked, then single rays
// until one is free. If every later ray is blocked too, the obstacle is a wall and the body is not
// lifted.
void Mover::CheckForwardForObstacle(Rigidbody* body, const Vec3& dir) {
    if (!IsObstacleInFront(body->Rotation(), dir)) return;
    pos = body->Position();
    const float d = obstacleHit.distance;
    const float stepHeight = stairsMinMaxHeight.y;
    const int slices = stepHeightAccuracy;
    topOfObstaclePos = Vec3Zero;
    bottomOfObstaclePos = Vec3Zero;
    float edgeX = obstacleHit.point.x;
    float edgeZ = obstacleHit.point.z;
    // Without slices there is no slice above a blocked one, so nothing could be lifted anyway.
    if (slices <= 0) return;
    const float sliceHeight = stepHeight / static_cast<float>(slices);
    // The diagonal of hit distance and step height, so the casts go beyond the face already found:
    // 0.3 and 0.4 give 0.5.
    const float reach = std::sqrt(d * d + stepHeight * stepHeight);

    bool blockedBelow = false;
    for (int i = 0; i <= slices; ++i) {
        const Vec3 p = node().Position();
        const Vec3 origin(p.x, p.y + sliceHeight * static_cast<float>(i), p.z);
        if (blockedBelow) {
            RaycastHit hit;
            if (!Physics::Raycast(origin, dir, reach, kAllLayers, hit)) {
                // The first free slice above a blocked one is the top of a step we can take.
                topOfObstaclePos =
                    Vec3(edgeX, body->Position().y + sliceHeight * static_cast<float>(i), edgeZ);
                // Lifts by a small amount per call, not by the whole step: a smoothStep of 2 with
                // a fixed delta of 0.02 raises the body 0.04.
                body->SetPosition(body->Position() + Vec3Up * (smoothStep * Time::FixedDeltaTime()));
                return;
            }
            // Carries the latest blocked point upward, so the recorded top lies over the face just
            // below the free slice.
            edgeX = hit.point.x;
            edgeZ = hit.point.z;
        } else {
            RaycastHit hit;
            blockedBelow = Physics::BoxCast(origin, Vec3(movingBodySize.x * 0.5f, sliceHeight, 0.05f), dir,
                                            orientation, hit, reach, kAllLayers);
            if (blockedBelow) bottomOfObstaclePos = hit.point;
        }
    }
}

// ---- moving ----

bool Mover::Usable(const Vec3& motion, const char* what) {
    if (std::isfinite(motion.x) && std::isfinite(motion.y) && std::isfinite(motion.z)) return true;
    // Once would be a position lost for good: a non-finite step is dropped, and said once per mover.
    if (!saidNonFinite_) {
        saidNonFinite_ = true;
        Log::Error("Mover on '", node().Name(), "': dropped a non-finite ", what,
                   "; the node stays where it is");
    }
    return false;
}

void Mover::Move(Node* transform, const Vec3& motion) {
    // The sum is tested as well, because two finite values can overflow to infinity when added.
    if (!Usable(motion, "motion") || !Usable(transform->Position() + motion, "position")) {
        currentMotion_ = Vec3Zero;
        return;
    }
    transform->SetPosition(transform->Position() + motion);
    currentMotion_ = motion;
}

void Mover::Move(Rigidbody* body, const Vec3& velocity) {
    if (!Usable(velocity, "velocity")) {
        // Only the horizontal part is stopped; the body keeps its vertical speed, so a fall goes
        // on.
        body->SetVelocity(Vec3(0.f, body->Velocity().y, 0.f));
        currentMotion_ = Vec3Zero;
        return;
    }
    Vec3 v = velocity;
    orientation = body->Rotation();
    if (useCustomeGravity) {
        body->useGravity = false;
    } else {
        body->useGravity = true;
        // The body's own vertical speed replaces the requested one, otherwise each call would wipe
        // out what gravity has built up.
        v.y = body->Velocity().y;
    }

    // Order matters here: IsOnGround refreshes isGrounded_ for the branches below, and
    // IsSlopeValid must set angleWithWhatsUnder before it is compared. A slope too steep to be
    // valid therefore still blocks the extra pull.
    if (useCustomeGravity && !IsOnGround(body->Rotation()) && !IsSlopeValid(body->Rotation()) &&
        angleWithWhatsUnder < kFlatSlopeDegrees && !IsObstacleInFront(body->Rotation(), math::Normalize(v)) &&
        !IsOnStairsSurface(body->Rotation())) {
        body->AddForce(customeGravity, ForceMode::Acceleration);
    }

    if (maxSlopeLimit > 0.f) {
        v = FixMotionBySlope(orientation, v);
        if (isOnSlope_) {
            const Vec3 n = slopeHit.normal;
            // A level vector lying in the slope's surface, used by RotateTo as the goal for the
            // node's right axis. A normal of (0, 0.8, 0.6) gives (-0.6, 0, 0), at right angles to
            // it.
            slopeEulerAngles = Vec3(-n.z, 0.f, n.x);
        } else {
            slopeEulerAngles = Vec3Zero;
        }
    }

    if (isOnSlope_) {
        body->SetVelocity(v);
    } else if (!isGrounded_ && !IsOnStairsSurface(body->Rotation()) &&
               !IsObstacleInFront(body->Rotation(), math::Normalize(v))) {
        body->SetVelocity(v);
    } else {
        // Reached off a valid slope when the body is grounded, on stairs or facing an obstacle.
        // The lift comes before the velocity is set.
        CheckForwardForObstacle(body, math::Normalize(v));
        body->SetVelocity(v);
    }
    currentMotion_ = v;
}

void Mover::Move(Node* transform, const Vec3& destination, float maxDistanceDelta) {
    const Vec3 from = transform->Position();
    Move(transform, math::MoveTowards(from, destination, maxDistanceDelta) - from);
}

void Mover::Move(Rigidbody* body, const Vec3& destination, float maxDistanceDelta) {
    const Vec3 from = body->Position();
    Move(body, math::MoveTowards(from, destination, maxDistanceDelta) - from);
}

void Mover::Move(NavMeshAgent* agent, const Vec3& destination) {
    // Gives position and rotation back to the agent after a stepwise move has taken them over.
    if (!agent->updatePosition) {
        agent->updatePosition = true;
        agent->updateRotation = true;
    }
    agent->SetDestination(destination);
}

void Mover::Move(NavMeshAgent* agent, const Vec3& destination, float maxDistanceDelta, float maxAngleData,
                 bool updateRotation) {
    Node* transform = agent->GetNode();
    const Vec3 motion = StepTowardCorner(agent, destination, maxDistanceDelta);
    Move(transform, motion);
    if (updateRotation && math::SqrMagnitude(motion) >= 9.9999994e-11f) {
        const float length = math::Magnitude(motion);
        const Vec3 flat = length > math::VectorEpsilon ? Vec3(motion.x, 0.f, motion.z) / length : Vec3Zero;
        RotateTo(transform, flat, maxAngleData);
    }
    // The agent no longer moves the node itself, so it is told where the step ended; otherwise its
    // own position would drift from the node's.
    agent->SetNextPosition(transform->Position());
}

void Mover::Move(NavMeshAgent* agent, Rigidbody* body, const Vec3& destination, float maxDistanceDelta,
                 float maxAngleData, bool updateRotation) {
    PlanByAgent(agent, destination);
    const Vec3 position = body->Position();
    const Vec3 direction = math::Normalize(agent->SteeringTarget() - position);
    const float distance = math::Distance(destination, position);
    // Slows down for the final approach. With a stoppingDistance of 1 and a limit of 4, a distance
    // of 0.5 gives speed 0.5, while a distance of 2 keeps 4.
    const float speed =
        (distance < stoppingDistance && distance < maxDistanceDelta) ? distance : maxDistanceDelta;
    const Vec3 velocity = direction * speed;
    Move(body, velocity);
    if (updateRotation && velocity != Vec3Zero)
        RotateTo(body, math::Normalize(Vec3(velocity.x, 0.f, velocity.z)), maxAngleData);
    agent->SetNextPosition(body->Position());
}

void Mover::WheelchairMove(NavMeshAgent* agent, const Vec3& destination, float maxDistanceDelta,
                           float maxAngleData, bool updateRotation) {
    Node* transform = agent->GetNode();
    const Vec3 motion = StepTowardCorner(agent, destination, maxDistanceDelta);
    // The step starts from the current facing and bends toward the corner by at most maxAngleData,
    // so the node rolls round in an arc instead of sliding sideways.
    Vec3 step = math::RotateTowards(transform->Forward(), motion, maxAngleData, kMaxMagnitudeChange);
    const float length = math::Magnitude(step);
    if (length > maxDistanceDelta && length > 0.f) step = step / length * maxDistanceDelta;
    Move(transform, step);
    if (updateRotation && step != Vec3Zero) RotateTo(transform, math::Normalize(step), maxAngleData);
    agent->SetNextPosition(transform->Position());
}

void Mover::RotateTo(Node* transform, const Vec3& direction, float maxAngleDelta) {
    transform->SetForward(
        math::RotateTowards(transform->Forward(), direction, maxAngleDelta, kMaxMagnitudeChange));
    if (setGraphicAngleOnSlope)
        SetRight(transform, math::RotateTowards(transform->Right(), slopeEulerAngles, maxAngleDelta,
                                                kMaxMagnitudeChange));
}

void Mover::RotateTo(Rigidbody* body, const Vec3& direction, float maxAngleDelta) {
    Vec3 facing = direction;
    // Laying the facing into the slope makes the body pitch with the surface instead of staying
    // level.
    if (isOnSlope_ && setGraphicAngleOnSlope) facing = math::ProjectOnPlane(facing, slopeHit.normal);
    // Turning toward nothing would swing the body to the world's forward; keep the facing instead.
    if (math::Normalize(facing) == Vec3Zero) return;
    const Quat goal = math::LookRotation(facing, Vec3Up);
    body->MoveRotation(math::RotateTowards(body->Rotation(), goal, maxAngleDelta));
}

// ---- arrival ----

bool Mover::HasRaeched(const Vec3& currentPos, const Vec3& des, float stoppingDst) const {
    // The argument can widen the authored distance but not narrow it: with 0.5 authored, 0.2 still
    // means 0.5, and 1 means 1. Height counts in the distance.
    return math::Distance(currentPos, des) <= std::max(stoppingDistance, stoppingDst);
}

bool Mover::HasRaeched(const Vec3& des, float stoppingDst) const {
    return HasRaeched(node().Position(), des, stoppingDst);
}

bool Mover::HasRaeched(const Vec3& currentPos, const Vec3& des) const {
    return math::Distance(currentPos, des) <= stoppingDistance;
}

bool Mover::HasRaeched(const Vec3& des) const {
    return HasRaeched(node().Position(), des);
}

// CharacterMover::Describe pulls these in through Base<Mover>(), so a field added here reaches
// that type too.
void Mover::Describe(Schema<Mover>& s) {
    s.Field("movingBodySize", &Mover::movingBodySize)
        .Field("groundReferencePoint", &Mover::groundReferencePoint)
        .Field("groundCheckOffset", &Mover::groundCheckOffset)
        .Field("groundLayer", &Mover::groundLayer)
        .Field("slopeCheckOffset", &Mover::slopeCheckOffset)
        .Field("maxSlopeLimit", &Mover::maxSlopeLimit)
        .Field("slopesLayer", &Mover::slopesLayer)
        .Field("setGraphicAngleOnSlope", &Mover::setGraphicAngleOnSlope)
        .Field("stairsMinMaxHeight", &Mover::stairsMinMaxHeight)
        .Field("stairsCehckOffset", &Mover::stairsCehckOffset)
        .Field("stepHeightAccuracy", &Mover::stepHeightAccuracy)
        .Field("smoothStep", &Mover::smoothStep)
        .Field("stairsLayer", &Mover::stairsLayer)
        .Field("useCustomeGravity", &Mover::useCustomeGravity)
        .Field("customeGravity", &Mover::customeGravity)
        .Field("stoppingDistance", &Mover::stoppingDistance);
}

}  // namespace holdout
