/*
 * Runs two jobs for one character that share only the view settings, the obstacle layers and the
 * node's pose. A repeating routine gathers nearby colliders, filters them by angle and line of
 * sight, and compares the result with the previous scan to raise the events. Separately, each late
 * update casts a fan of rays, refines the places where neighbouring rays disagree, and turns the
 * points into a triangle fan. The mesh side needs OnStart to have created the mesh; the scan side
 * does not depend on it.
 */
#include "combat/CharacterFOV.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"

namespace holdout {

namespace {
// Edge points left at the origin mean the bisection never moved that side: they are not drawn.
constexpr float kZeroPointSqr = 1e-10f;

// Membership in a sorted list of colliders: a crowd in view costs a scan N log N, not N squared.
bool Holds(const std::vector<Collider*>& sorted, Collider* c) {
    // The list must be in ascending pointer order, or the search can miss an entry that is there.
    return std::binary_search(sorted.begin(), sorted.end(), c);
}
void Insert(std::vector<Collider*>& sorted, Collider* c) {
    // Inserting at the lower bound keeps the order Holds relies on, without sorting again.
    sorted.insert(std::lower_bound(sorted.begin(), sorted.end(), c), c);
}
}  // namespace

// ---- scanning ----

void CharacterFOV::OnEnable() {
    // The interval is read here once, so a changed scanInterval takes effect at the next enable.
    // The first scan comes after one full wait.
    scanRoutine_ = StartRoutine(FindTargetsWithDelay(scanInterval));
}

void CharacterFOV::OnDisable() {
    // Only the timer ends: visibleTargets_ is kept, so the first scan after enabling again
    // compares against the list from before.
    StopRoutine(scanRoutine_);
}

Routine CharacterFOV::FindTargetsWithDelay(float delay) {
    WaitForSeconds wait(delay);
    for (;;) {
        co_await wait;
        FindVisibleTargets();
    }
}

// Events come in a fixed order: in-view for each collider as it passes, then exits, then entries.
// In-view handlers therefore run while visibleTargets_ still holds the previous scan's result.
void CharacterFOV::FindVisibleTargets() {
    const Vec3 origin = node().Position();
    const Vec3 forward = node().Forward();
    const float halfAngle = viewAngle / 2.f;

    overlap_.clear();
    Physics::OverlapSphere(origin, viewRadius, targetMask.value, overlap_);
    seen_.clear();
    for (Collider* collider : overlap_) {
        const Vec3 offset = collider->GetNode()->Position() - origin;
        const Vec3 direction = math::Normalize(offset);
        // The test is strict: a target exactly on the cone's edge is not seen. A full circle has
        // no edge: what stands right behind is seen too.
        if (viewAngle < 360.f && !(math::Angle(forward, direction) < halfAngle)) continue;
        // The ray is only as long as the distance to the target, so an obstacle behind the target
        // does not hide it.
        if (Physics::Raycast(origin, direction, math::Magnitude(offset), obstacleMask.value)) continue;
        seen_.push_back(collider);
        targetsInFOVEvent_.Invoke(collider);
    }

    sorted_.assign(seen_.begin(), seen_.end());
    std::sort(sorted_.begin(), sorted_.end());
    // The loop walks a copy because exits erase from visibleTargets_, which would invalidate
    // iterators into it.
    previous_ = visibleTargets_;
    for (const Ref<Collider>& was : previous_) {
        Collider* collider = was.Get();
        if (collider && Holds(sorted_, collider)) continue;
        targetExitFOVEvent_.Invoke(collider);
        auto it = std::find_if(visibleTargets_.begin(), visibleTargets_.end(),
                               [&was](const Ref<Collider>& r) { return r == was; });
        if (it != visibleTargets_.end()) visibleTargets_.erase(it);
    }

    // sorted_ now changes meaning, from what this scan saw to what is already listed. Destroyed
    // colliders are left out.
    sorted_.clear();
    for (const Ref<Collider>& r : visibleTargets_)
        if (Collider* c = r.Get()) sorted_.push_back(c);
    std::sort(sorted_.begin(), sorted_.end());
    for (Collider* collider : seen_) {
        if (Holds(sorted_, collider)) continue;
        visibleTargets_.emplace_back(collider);
        // Recording the newcomer at once means a collider occurring twice in seen_ is listed and
        // announced once.
        Insert(sorted_, collider);
        targetEnteredFOVEvent_.Invoke(collider);
    }
}

// ---- the cone mesh ----

void CharacterFOV::OnStart() {
    // Decided once: switching drawFieldGraphic on later draws nothing, because LateUpdate also
    // needs the mesh made here.
    if (!drawFieldGraphic) return;
    viewMesh = std::make_shared<Mesh>();
    if (MeshRenderer* filter = viewMeshFilter.Get()) filter->SetMesh(viewMesh);
}

void CharacterFOV::LateUpdate() {
    if (drawFieldGraphic && viewMesh) DrawFieldOfView(*viewMesh);
}

Vec3 CharacterFOV::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) angleInDegrees += node().EulerAngles().y;
    const float a = angleInDegrees * math::Deg2Rad;
    // Yaw 0 points along +Z and yaw 90 along +X, hence sine for x and cosine for z.
    return Vec3(std::sin(a), 0.f, std::cos(a));
}

CharacterFOV::ViewCastInfo CharacterFOV::ViewCast(float globalAngle) const {
    const Vec3 origin = node().Position();
    const Vec3 direction = DirFromAngle(globalAngle, true);
    RaycastHit hit;
    if (Physics::Raycast(origin, direction, viewRadius, obstacleMask.value, hit))
        return ViewCastInfo{true, hit.point, hit.distance, globalAngle};
    // A miss still yields a point, at full radius, so open directions form the cone's outer rim.
    return ViewCastInfo{false, origin + direction * viewRadius, viewRadius, globalAngle};
}

// Halves the angle between two disagreeing rays, keeping the edge bracketed. With rays at 10 and
// 12 degrees the first probe is at 11; if it matches the first ray the next is at 11.5, otherwise
// at 10.5. pointA ends as the last probe on the first ray's side, pointB as the last on the other.
// With zero iterations both stay at the origin.
CharacterFOV::EdgeInfo CharacterFOV::FindEdge(const ViewCastInfo& minViewCast,
                                              const ViewCastInfo& maxViewCast) const {
    float minAngle = minViewCast.angle;
    float maxAngle = maxViewCast.angle;
    EdgeInfo edge;
    for (int i = 0; i < edgeResolveIterations; ++i) {
        const float angle = (minAngle + maxAngle) / 2.f;
        const ViewCastInfo cast = ViewCast(angle);
        // Always compared with the first cast's distance, not with the last one that matched.
        const bool sameSide =
            cast.hit == minViewCast.hit && std::fabs(minViewCast.dst - cast.dst) <= edgeDstThreshold;
        if (sameSide) {
            minAngle = angle;
            edge.pointA = cast.point;
        } else {
            maxAngle = angle;
            edge.pointB = cast.point;
        }
    }
    return edge;
}

void CharacterFOV::DrawFieldOfView(Mesh& mesh) {
    // An angle of 90 at 0.5 rays per degree gives 45 steps of 2 degrees, so 46 rays, since both
    // borders are cast. Zero steps leave a single ray and no triangle.
    const int steps = math::RoundToInt(viewAngle * meshResolution);
    const float stepAngle = steps > 0 ? viewAngle / static_cast<float>(steps) : 0.f;
    const float yaw = node().EulerAngles().y;

    viewPoints_.clear();
    ViewCastInfo old;
    for (int i = 0; i <= steps; ++i) {
        const float angle = yaw - viewAngle / 2.f + stepAngle * static_cast<float>(i);
        const ViewCastInfo cast = ViewCast(angle);
        if (i > 0) {
            const bool dstEdge = std::fabs(old.dst - cast.dst) > edgeDstThreshold;
            // The distance matters only when both rays hit, as where a near wall ends in front of
            // a far one; two misses share the same distance.
            if (old.hit != cast.hit || (old.hit && cast.hit && dstEdge)) {
                const EdgeInfo edge = FindEdge(old, cast);
                // pointA goes first because it lies nearer the previous ray: the fan needs its
                // points in order of rising yaw.
                if (math::SqrMagnitude(edge.pointA) >= kZeroPointSqr) viewPoints_.push_back(edge.pointA);
                if (math::SqrMagnitude(edge.pointB) >= kZeroPointSqr) viewPoints_.push_back(edge.pointB);
            }
        }
        viewPoints_.push_back(cast.point);
        old = cast;
    }

    // Vertex 0 is the node's origin; the rest fan out in the order they were cast.
    const size_t pointCount = viewPoints_.size();
    std::vector<MeshVertex>& vertices = mesh.MutableVertices();
    std::vector<uint32_t>& indices = mesh.MutableIndices();
    vertices.resize(pointCount + 1);
    vertices[0] = MeshVertex{};
    const Vec3 cutaway(0.f, 0.f, maskCutawayDst);
    for (size_t k = 0; k < pointCount; ++k) {
        vertices[k + 1] = MeshVertex{};
        // Casts give world points while the mesh is in the node's space. Only rim points get the
        // cutaway; vertex 0 stays put.
        vertices[k + 1].position = node().InverseTransformPoint(viewPoints_[k]) + cutaway;
    }
    // Neighbouring points share a triangle with vertex 0: 4 points give 3 triangles, (0,1,2),
    // (0,2,3) and (0,3,4).
    const size_t triangles = pointCount >= 2 ? pointCount - 1 : 0;
    indices.resize(triangles * 3);
    // The loop below adds to the normals, so they must start from zero.
    for (auto& v : vertices) v.normal = Vec3(0.f);
    for (size_t k = 0; k < triangles; ++k) {
        const uint32_t a = 0, b = static_cast<uint32_t>(k + 1), c = static_cast<uint32_t>(k + 2);
        indices[k * 3] = a;
        indices[k * 3 + 1] = b;
        indices[k * 3 + 2] = c;
        const Vec3 n = math::Cross(vertices[b].position - vertices[a].position,
                                   vertices[c].position - vertices[a].position);
        // The cross product is left unnormalised, so larger triangles weigh more in a shared
        // vertex's normal. On a level fan, rising yaw makes it point up.
        vertices[a].normal += n;
        vertices[b].normal += n;
        vertices[c].normal += n;
    }
    for (auto& v : vertices) {
        const Vec3 n = math::Normalize(v.normal);
        // A zero result, as for a vertex that belongs to no triangle, is replaced by straight up.
        v.normal = n == Vec3(0.f) ? Vec3(0.f, 1.f, 0.f) : n;
    }
    // Comes last, once positions, indices and normals all belong to the same fan.
    mesh.MarkChanged();
}

void CharacterFOV::Describe(Schema<CharacterFOV>& s) {
    // Registers the authored settings by name; run-time state such as viewMesh is left out.
    s.Field("scanInterval", &CharacterFOV::scanInterval)
        .Field("viewRadius", &CharacterFOV::viewRadius)
        .Field("viewAngle", &CharacterFOV::viewAngle)
        .Field("targetMask", &CharacterFOV::targetMask)
        .Field("obstacleMask", &CharacterFOV::obstacleMask)
        .Field("drawFieldGraphic", &CharacterFOV::drawFieldGraphic)
        .Field("meshResolution", &CharacterFOV::meshResolution)
        .Field("edgeResolveIterations", &CharacterFOV::edgeResolveIterations)
        .Field("edgeDstThreshold", &CharacterFOV::edgeDstThreshold)
        .Field("maskCutawayDst", &CharacterFOV::maskCutawayDst)
        .Field("viewMeshFilter", &CharacterFOV::viewMeshFilter)
        .Field("visualColor", &CharacterFOV::visualColor);
}

}  // namespace holdout
