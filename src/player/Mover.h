// The movement component of every character: controllers say what they want (a velocity, a
// destination, a facing) and the mover applies it through the physics body, the transform or the
// navigation agent, handling ground, slopes, small steps and custom gravity on the way.
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

class Node;
class Rigidbody;
class NavMeshAgent;

class Mover : public Component {
public:
    // ---- authored ----
    /// Footprint of the body: x and z size the ground, slope and stairs probes, x the obstacle probe.
    Vec3 movingBodySize{0.f, 0.f, 0.f};
    /// A point at the character's feet; the probes reach from the body down to it plus an offset.
    Ref<Node> groundReferencePoint;
    float groundCheckOffset = 0.4f;
    LayerMask groundLayer;
    float slopeCheckOffset = 0.4f;
    /// Degrees; 0 or less switches slope handling off.
    float maxSlopeLimit = 0.f;
    LayerMask slopesLayer;
    bool setGraphicAngleOnSlope = false;
    /// Only y, the highest climbable step, is used.
    Vec2 stairsMinMaxHeight{0.f, 0.f};
    float stairsCehckOffset = 0.8f;
    /// Height slices used when probing an obstacle.
    int stepHeightAccuracy = 0;
    /// Units per second of lift while climbing a step.
    float smoothStep = 0.f;
    LayerMask stairsLayer;
    bool useCustomeGravity = false;
    /// Acceleration applied while airborne when custom gravity is in use.
    Vec3 customeGravity{0.f, 0.f, 0.f};
    float stoppingDistance = 0.5f;

    // ---- results of the last probes ----
    RaycastHit slopeHit;
    RaycastHit obstacleHit;
    float angleWithWhatsUnder = 0.f;
    Vec3 slopeEulerAngles{0.f};
    Quat orientation = QuatIdentity;
    Vec3 topOfObstaclePos{0.f};
    Vec3 bottomOfObstaclePos{0.f};
    Vec3 pos{0.f};

    bool UseCustomeGravity() const { return useCustomeGravity; }
    void SetUseCustomeGravity(bool value) { useCustomeGravity = value; }
    const Vec3& CustomeGravity() const { return customeGravity; }
    void SetCustomeGravity(const Vec3& value) { customeGravity = value; }
    /// Degrees between world up and the normal under the character (0 when nothing was found).
    float AngleWithWahtsUnder() const { return angleWithWhatsUnder; }
    /// The slope's horizontal side vector, zero when not on a slope.
    const Vec3& SlopeAngle() const { return slopeEulerAngles; }
    const Vec3& CurrentMotion() const { return currentMotion_; }
    void SetCurrentMotion(const Vec3& value) { currentMotion_ = value; }
    bool IsOnSlope() const { return isOnSlope_; }
    void SetIsOnSlope(bool value) { isOnSlope_ = value; }
    bool IsGrounded() const { return isGrounded_; }
    void SetIsGrounded(bool value) { isGrounded_ = value; }
    bool IsOnStairs() const { return isOnStairs_; }
    void SetIsOnStairs(bool value) { isOnStairs_ = value; }
    const Vec3& TopOfObstaclePos() const { return topOfObstaclePos; }
    const Vec3& BottomOfObstaclePos() const { return bottomOfObstaclePos; }
    const Vec3& Pos() const { return pos; }

    // ---- moving ----
    /// Adds `motion` to the transform's position.
    virtual void Move(Node* transform, const Vec3& motion);
    /// Sets the body's velocity after ground, slope, gravity and step handling; once per physics step.
    virtual void Move(Rigidbody* body, const Vec3& velocity);
    /// Steps the transform toward `destination` by at most maxDistanceDelta.
    virtual void Move(Node* transform, const Vec3& destination, float maxDistanceDelta);
    /// Gives the body the displacement toward `destination`, at most maxDistanceDelta, as its velocity.
    virtual void Move(Rigidbody* body, const Vec3& destination, float maxDistanceDelta);
    /// Lets the agent drive its own node toward `destination`.
    virtual void Move(NavMeshAgent* agent, const Vec3& destination);
    /// Steps the agent's node by hand along its path; maxAngleData in radians.
    virtual void Move(NavMeshAgent* agent, const Vec3& destination, float maxDistanceDelta,
                      float maxAngleData, bool updateRotation);
    /// Drives a physics body along the agent's path; maxAngleData in degrees.
    virtual void Move(NavMeshAgent* agent, Rigidbody* body, const Vec3& destination, float maxDistanceDelta,
                      float maxAngleData, bool updateRotation);
    /// Turns the forward vector toward `direction` by at most maxAngleDelta radians.
    virtual void RotateTo(Node* transform, const Vec3& direction, float maxAngleDelta);
    /// Turns the body toward `direction` (world up as up) by at most maxAngleDelta degrees, as a
    /// physics rotation move. A zero direction keeps the current facing.
    virtual void RotateTo(Rigidbody* body, const Vec3& direction, float maxAngleDelta);

    /// The manual agent step whose step is first turned from the current forward toward the path
    /// by at most maxAngleData radians, so the character cannot side-step.
    void WheelchairMove(NavMeshAgent* agent, const Vec3& destination, float maxDistanceDelta,
                        float maxAngleData, bool updateRotation);

    /// Within max(stoppingDistance, stoppingDst) of `des`.
    bool HasRaeched(const Vec3& currentPos, const Vec3& des, float stoppingDst) const;
    bool HasRaeched(const Vec3& des, float stoppingDst) const;
    /// Within stoppingDistance of `des`.
    bool HasRaeched(const Vec3& currentPos, const Vec3& des) const;
    bool HasRaeched(const Vec3& des) const;

    // ---- probes ----
    bool IsOnGround(const Quat& orientation);
    bool IsOnSlopeSurface(const Quat& orientation);
    bool IsOnStairsSurface(const Quat& orientation);
    bool IsSlopeValid(const Quat& orientation);
    /// `motion` bent along a valid slope under the character, keeping its length.
    Vec3 FixMotionBySlope(const Quat& orientation, const Vec3& motion);
    bool IsObstacleInFront(const Quat& orientation, const Vec3& dir);
    /// Lifts the body gradually when a climbable step is in front along the unit direction `dir`.
    void CheckForwardForObstacle(Rigidbody* body, const Vec3& dir);

    static void Describe(Schema<Mover>& s);

private:
    /// Own position y minus the feet reference's y (0 without a reference).
    float HeightToFeet() const;
    Vec3 ProbeHalfExtents() const;

    Vec3 currentMotion_{0.f};
    /// False (and said once) for a motion or position that is not finite.
    bool Usable(const Vec3& motion, const char* what);
    bool saidNonFinite_ = false;
    bool isOnSlope_ = false;
    bool isGrounded_ = false;
    bool isOnStairs_ = false;
};

}  // namespace holdout
