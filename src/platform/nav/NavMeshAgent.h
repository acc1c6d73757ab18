// A character that walks the navigation mesh: one DetourCrowd agent that plans its path, steers
// around other agents and, unless the game takes over, moves and turns its node.
//
// The crowd steps once a frame, after Update and the routines (so a destination set in Update
// moves the agent that frame) and before animation and LateUpdate (so cameras see the new pose).
// With updatePosition off the agent still simulates; the game moves the node itself and writes
// the result back through SetNextPosition, as a manual step in PhysicsUpdate does.
#pragma once

#include <limits>

#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/nav/NavMeshAreas.h"
#include "platform/scene/Component.h"

namespace holdout {

namespace nav {
class World;
}

class NavMeshAgent : public Component {
public:
    static constexpr const char* kTypeName = "NavMeshAgent";
    static void Describe(Schema<NavMeshAgent>& s);

    // ---- authored; changes take effect at the next crowd step ----
    /// Top speed, metres per second.
    float speed = 3.5f;
    /// Degrees per second the node turns toward its velocity (with updateRotation).
    float angularSpeed = 120.f;
    /// Metres per second squared, for speeding up and braking.
    float acceleration = 8.f;
    /// The agent stops steering once its path's end is this close (metres).
    float stoppingDistance = 0.f;
    float radius = 0.5f;
    float height = 2.f;
    /// Whether the agent steers around other agents (and keeps apart from them).
    bool obstacleAvoidance = true;
    /// The node follows the agent. Off: the game moves the node and writes SetNextPosition.
    bool updatePosition = true;
    /// The node turns toward the agent's velocity.
    bool updateRotation = true;
    /// Areas the agent's paths may cross.
    NavMeshAreas areaMask = NavMeshAreas::All;

    // ---- run time ----
    /// Sends the agent toward the mesh point nearest `target`. False when the agent is off the
    /// mesh or nothing of the mesh is near the target; the target is still remembered and used
    /// once the agent is back on a mesh.
    bool SetDestination(const Vec3& target);
    /// The last destination asked for (the agent's position when none was).
    Vec3 Destination() const;
    /// Forgets the destination; the agent brakes to a stop.
    void ResetPath();
    /// Moves the agent (and its node, with updatePosition) to `position`, dropping its path's
    /// progress but keeping its destination. True when it landed on the mesh; otherwise it waits
    /// there, off the mesh, until data appears under it.
    bool Warp(const Vec3& position);

    /// Where the simulation has the agent (on the mesh surface), whether or not the node follows.
    Vec3 NextPosition() const;
    /// Moves the simulated position along the mesh surface toward `position` (a manual step's
    /// result). Off the mesh it is simply stored.
    void SetNextPosition(const Vec3& position);
    /// The next corner of the path; the destination on its last leg; the agent's own position
    /// while it has no path or one is still being planned.
    Vec3 SteeringTarget() const;
    bool IsOnNavMesh() const;
    /// Metres along the path to its end; the straight distance while the path is planned or when
    /// its end lies beyond the corners the crowd keeps; 0 without a destination.
    float RemainingDistance() const;
    /// Metres per second, as simulated.
    Vec3 Velocity() const;
    /// A destination is set, its path is planned and the agent has not come within
    /// stoppingDistance of it.
    bool HasPath() const;
    bool PathPending() const;
    bool IsStopped() const { return isStopped_; }
    /// A stopped agent brakes and holds; it resumes toward its destination when released.
    void SetIsStopped(bool stopped);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class nav::World;

    int crowdIndex_ = -1;
    Vec3 position_{0.f};  // the simulated position while the agent is not in the crowd
    Vec3 destination_{0.f};
    Vec3 requested_{0.f};        // the destination the crowd was last sent toward
    unsigned requestedRef_ = 0;  // its polygon, 0 when none was found
    Vec3 target_{0.f};           // the mesh point the agent walks to
    bool hasDestination_ = false;
    bool arrived_ = false;
    bool isStopped_ = false;
    bool wasUpdatingPosition_ = true;
    Vec3 lastWritten_{std::numeric_limits<float>::quiet_NaN()};
    // What the crowd was last told, so authored changes are pushed only when they happen.
    float pushed_[6] = {-1.f, -1.f, -1.f, -1.f, -1.f, -1.f};
    int pushedFilter_ = -1;
};

}  // namespace holdout
