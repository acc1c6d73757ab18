/*
 * Connects a scene node to its agent in the shared crowd. Commands record the wish in the
 * component's fields first and then tell nav::World, so a wish made while disabled is kept rather
 * than lost. Queries read the live crowd agent when there is one and otherwise fall back on the
 * stored position or destination. Where updatePosition is on, enabling and warping also copy the
 * resulting position back to the node.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/scene/Node.h"

namespace holdout {

void NavMeshAgent::Describe(Schema<NavMeshAgent>& s) {
    // Lists the authored settings; run-time state such as the destination and the stopped flag is
    // left out.
    s.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("areaMask", &NavMeshAgent::areaMask);
}

void NavMeshAgent::OnEnable() {
    // The starting position must be taken from the node before Register, which receives the agent
    // itself. It is written back afterwards if the agent is on the mesh.
    position_ = GetNode()->Position();
    lastWritten_ = position_;
    wasUpdatingPosition_ = updatePosition;
    nav::World::Get().Register(*this);
    if (updatePosition && IsOnNavMesh()) {
        GetNode()->SetPosition(position_);
        lastWritten_ = GetNode()->Position();
    }
}

void NavMeshAgent::OnDisable() {
    nav::World::Get().Unregister(*this);
    // Disabling forgets the destination, but isStopped_ survives, so an agent stopped before is
    // still stopped when enabled again.
    hasDestination_ = false;
    arrived_ = false;
    requestedRef_ = 0;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    // Stored before the active check: a disabled agent returns false yet keeps the target, and
    // OnEnable does not clear it.
    destination_ = target;
    hasDestination_ = true;
    if (!IsActiveAndEnabled()) return false;
    return nav::World::Get().Request(*this, false);
}

Vec3 NavMeshAgent::Destination() const {
    return hasDestination_ ? destination_ : NextPosition();
}

void NavMeshAgent::ResetPath() {
    // Cleared before the Request so that the world sees an agent without a destination.
    hasDestination_ = false;
    arrived_ = false;
    requestedRef_ = 0;
    if (IsActiveAndEnabled()) nav::World::Get().Request(*this, true);
}

bool NavMeshAgent::Warp(const Vec3& position) {
    // The node moves even when the agent is disabled; in that case the position is merely stored
    // and the result is false.
    if (updatePosition) GetNode()->SetPosition(position);
    if (!IsActiveAndEnabled()) {
        position_ = position;
        return false;
    }
    nav::World& world = nav::World::Get();
    world.Seat(*this, false, &position);
    if (updatePosition) {
        // Written a second time because position_ after seating may differ from the point asked
        // for; the node must match the agent.
        GetNode()->SetPosition(position_);
        lastWritten_ = GetNode()->Position();
    }
    return IsOnNavMesh();
}

Vec3 NavMeshAgent::NextPosition() const {
    if (IsActiveAndEnabled())
        if (const dtCrowdAgent* ag = nav::World::Get().CrowdAgent(*this))
            return Vec3(ag->npos[0], ag->npos[1], ag->npos[2]);
    return position_;
}

void NavMeshAgent::SetNextPosition(const Vec3& position) {
    if (!IsActiveAndEnabled()) {
        position_ = position;
        return;
    }
    nav::World::Get().MoveSimulated(*this, position);
}

Vec3 NavMeshAgent::SteeringTarget() const {
    if (!IsActiveAndEnabled() || !hasDestination_) return NextPosition();
    const dtCrowdAgent* ag = nav::World::Get().CrowdAgent(*this);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return NextPosition();
    // The first stored corner is the next one to walk to. With no corners left, a valid or
    // velocity-driven target means the last leg, so target_ is returned.
    if (ag->ncorners > 0) return Vec3(ag->cornerVerts[0], ag->cornerVerts[1], ag->cornerVerts[2]);
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID || ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY)
        return target_;
    return NextPosition();
}

bool NavMeshAgent::IsOnNavMesh() const {
    return IsActiveAndEnabled() && nav::World::Get().OnMesh(*this);
}

float NavMeshAgent::RemainingDistance() const {
    if (!hasDestination_) return 0.f;
    const Vec3 from = NextPosition();
    const dtCrowdAgent* ag = IsActiveAndEnabled() ? nav::World::Get().CrowdAgent(*this) : nullptr;
    // With no polygon found for the request there is no mesh point to measure to, so the raw
    // destination is used instead of target_.
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING || requestedRef_ == 0)
        return math::Distance(from, destination_);
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return math::Infinity;
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
        return math::Distance(from, target_);
    // Sums the legs through the known corners. From (0,0,0) through (3,0,0) to (3,0,4) gives 3 + 4
    // = 7.
    float total = 0.f;
    Vec3 prev = from;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 c(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]);
        total += math::Distance(prev, c);
        prev = c;
    }
    // The crowd keeps just the nearest few corners. If the last one is not the path's end, the
    // rest is estimated as a straight line: with target_ at (3,0,10), the 7 above becomes 13.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) total += math::Distance(prev, target_);
    return total;
}

Vec3 NavMeshAgent::Velocity() const {
    if (!IsActiveAndEnabled()) return Vec3(0.f);
    const dtCrowdAgent* ag = nav::World::Get().CrowdAgent(*this);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return Vec3(0.f);
    return Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
}

bool NavMeshAgent::HasPath() const {
    if (!hasDestination_ || arrived_ || !IsOnNavMesh()) return false;
    const unsigned char state = nav::World::Get().CrowdAgent(*this)->targetState;
    // The two waiting states count here and in PathPending, so both can be true at once; a request
    // not yet started counts as pending alone. A stopped agent in the velocity state still reports
    // its path.
    return state == DT_CROWDAGENT_TARGET_VALID || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH ||
           (isStopped_ && state == DT_CROWDAGENT_TARGET_VELOCITY);
}

bool NavMeshAgent::PathPending() const {
    if (!hasDestination_ || !IsOnNavMesh()) return false;
    const unsigned char state = nav::World::Get().CrowdAgent(*this)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    // Repeating the current value sends no new request, so calling this every frame does not
    // disturb the crowd.
    if (isStopped_ == stopped) return;
    isStopped_ = stopped;
    if (IsActiveAndEnabled()) nav::World::Get().Request(*this, true);
}

}  // namespace holdout
