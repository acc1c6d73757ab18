// A character's field of view: a sector of a radius and an opening angle in front of it, blocked
// by obstacles. It scans on a timer for colliders on its target layers, keeps the set it sees and
// reports entries, exits and every visible collider at every scan. It can also build a mesh of the
// cone, cut off by obstacles, for display under the character.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace holdout {

class Collider;
class MeshRenderer;

class CharacterFOV : public Component {
public:
    struct ViewCastInfo {
        bool hit = false;
        Vec3 point{0.f};
        float dst = 0.f;
        /// Degrees, global (yaw).
        float angle = 0.f;
    };
    struct EdgeInfo {
        Vec3 pointA{0.f};
        Vec3 pointB{0.f};
    };

    // ---- authored ----
    /// Seconds between scans.
    float scanInterval = 0.2f;
    float viewRadius = 0.f;
    /// Full opening angle in degrees, centred on the forward direction.
    float viewAngle = 0.f;
    LayerMask targetMask;
    /// Layers that block sight.
    LayerMask obstacleMask;
    /// Build the cone mesh and rebuild it after every frame's updates.
    bool drawFieldGraphic = false;
    /// Rays per degree of the cone mesh.
    float meshResolution = 0.f;
    /// Bisection steps when refining an obstacle edge.
    int edgeResolveIterations = 0;
    /// A distance jump between neighbouring rays that counts as an edge.
    float edgeDstThreshold = 0.f;
    /// The mesh's vertices are pushed this far along the local forward axis.
    float maskCutawayDst = 0.1f;
    /// Receives the cone mesh.
    Ref<MeshRenderer> viewMeshFilter;
    /// Editor display only.
    Vec4 visualColor{1.f, 0.f, 0.f, 1.f};

    /// The cone mesh, made before the first frame when drawing; null otherwise.
    MeshPtr viewMesh;

    /// The colliders visible at the last scan, in the order they became visible. A destroyed
    /// collider stays listed (as null) until the next scan reports its exit.
    const std::vector<Ref<Collider>>& visibleTargets() const { return visibleTargets_; }
    /// A collider became visible.
    Action<Collider*>& TargetEnteredFOVEvent() { return targetEnteredFOVEvent_; }
    /// A collider stopped being visible (null when it was destroyed meanwhile).
    Action<Collider*>& TargetExitFOVEvent() { return targetExitFOVEvent_; }
    /// Raised for every visible collider at every scan.
    Action<Collider*>& TargetsInFOVEvent() { return targetsInFOVEvent_; }

    /// One scan: what the timer runs every scanInterval seconds.
    void FindVisibleTargets();
    /// (sin a, 0, cos a) for a in degrees; the node's yaw is added unless the angle is global.
    Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;
    ViewCastInfo ViewCast(float globalAngle) const;
    EdgeInfo FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const;
    /// Rebuilds `mesh` as the cone seen from the node, in the node's local space.
    void DrawFieldOfView(Mesh& mesh);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void LateUpdate() override;

    static void Describe(Schema<CharacterFOV>& s);

private:
    Routine FindTargetsWithDelay(float delay);

    RoutineHandle scanRoutine_;
    std::vector<Ref<Collider>> visibleTargets_;
    Action<Collider*> targetEnteredFOVEvent_;
    Action<Collider*> targetExitFOVEvent_;
    Action<Collider*> targetsInFOVEvent_;

    // Scratch kept between scans and frames so a steady scan or mesh build does not allocate.
    std::vector<Collider*> overlap_;
    std::vector<Collider*> seen_;
    /// A sorted copy of seen_ or of visibleTargets_, for membership tests.
    std::vector<Collider*> sorted_;
    std::vector<Ref<Collider>> previous_;
    std::vector<Vec3> viewPoints_;
};

}  // namespace holdout
