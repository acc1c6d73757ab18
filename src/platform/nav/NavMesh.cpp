/*
 * Answers nearest-point, path and ray queries with Detour against the one shared nav::World, and
 * forwards changes to data and agent capacity to it. A query first resets its output, returns
 * false while the world has no polygons, then turns the area mask into a filter for the calls that
 * follow. Paths and rays snap their starting points onto the mesh within a fixed box, while
 * sampling measures candidate polygons itself. Handles carry just an id, so the world decides
 * whether one is still valid.
 */
#include "platform/nav/NavMesh.h"

#include <DetourCommon.h>

#include <cfloat>

#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshWorld.h"

namespace holdout {
namespace {

// Half-sizes of the snapping box: a path end or ray start more than 2 m from the mesh along any
// axis finds no polygon, and the query fails.
constexpr float kPathExtents[3] = {2.f, 2.f, 2.f};
// Sizes the stack buffers for polygons and corners. A route cut off at this length does not end in
// the target's polygon, so it is reported as partial.
constexpr int kMaxPathPolys = 512;

// Failure gives infinity and leaves closest unset; infinity never beats the best distance so far,
// so the caller never reads that point.
float PolyDistance(dtNavMeshQuery& q, dtPolyRef ref, const Vec3& p, Vec3& closest) {
    float c[3];
    if (dtStatusFailed(q.closestPointOnPoly(ref, &p.x, c, nullptr))) return math::Infinity;
    closest = Vec3(c[0], c[1], c[2]);
    return math::Distance(p, closest);
}

// Returns the polygon's flags rather than its Detour area id, because flags use the same bits as
// an area mask: ShelterFloor (8) has area id 4 and flag 1 << 3 = 8.
int PolyArea(const dtNavMesh& mesh, dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    return poly->flags;
}

}  // namespace

bool NavMeshDataInstance::Valid() const {
    return id_ != 0 && nav::World::Get().Contains(id_);
}

void NavMeshDataInstance::Remove() {
    if (id_ != 0) nav::World::Get().RemoveData(id_);
    // Zero makes a second Remove do nothing. Copies of the handle keep the old id, which is why
    // Valid also asks the world.
    id_ = 0;
}

void NavMesh::SetBuildsLandNextFrame(bool wait) {
    nav::World::buildsLandNextFrame = wait;
}
bool NavMesh::BuildsLandNextFrame() {
    return nav::World::buildsLandNextFrame;
}

NavMeshDataInstance NavMesh::AddNavMeshData(std::shared_ptr<const NavMeshData> data) {
    NavMeshDataInstance inst;
    inst.id_ = nav::World::Get().AddData(std::move(data));
    // Listeners run before the caller receives its handle, and a refused add (id 0) raises
    // nothing.
    if (inst.id_ != 0) DataAdded().Invoke();
    return inst;
}

Action<>& NavMesh::DataAdded() {
    static Action<> added;
    return added;
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance& instance) {
    instance.Remove();
}

void NavMesh::RemoveAllData() {
    nav::World::Get().RemoveAllData();
}

void NavMesh::ReserveAgents(int count) {
    nav::World::Get().Reserve(count);
}

int NavMesh::AgentCapacity() {
    return nav::World::Get().Capacity();
}

int NavMesh::AgentCount() {
    return nav::World::Get().AgentCount();
}

bool NavMesh::HasData() {
    return nav::World::Get().HasPolygons();
}

bool NavMesh::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    hit.distance = math::Infinity;
    nav::World& world = nav::World::Get();
    // The negated comparison rejects NaN as well as negative distances.
    if (!world.HasPolygons() || !(maxDistance >= 0.f)) return false;
    dtNavMeshQuery& q = world.Query();
    const dtQueryFilter filter = nav::World::MakeFilter(areaMask);
    // Every polygon in the box is measured: Detour's own nearest-polygon search favours polygons
    // straight below a point, which is not the nearest point within a sphere.
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef polys[256];
    int count = 0;
    q.queryPolygons(&source.x, extents, &filter, polys, &count, 256);
    float best = math::Infinity;
    dtPolyRef bestRef = 0;
    for (int i = 0; i < count; ++i) {
        Vec3 c;
        const float d = PolyDistance(q, polys[i], source, c);
        if (d < best) {
            best = d;
            bestRef = polys[i];
            hit.position = c;
        }
    }
    // The search box reaches past the sphere: with maxDistance 2, its corner is about 3.46 m away.
    // The position is cleared because the loop may already have stored such a point.
    if (!bestRef || best > maxDistance) {
        hit.position = Vec3(0.f);
        return false;
    }
    hit.distance = best;
    hit.mask = PolyArea(*q.getAttachedNavMesh(), bestRef);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vec3& source, const Vec3& target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    nav::World& world = nav::World::Get();
    if (!world.HasPolygons()) return false;
    dtNavMeshQuery& q = world.Query();
    const dtQueryFilter filter = nav::World::MakeFilter(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    q.findNearestPoly(&source.x, kPathExtents, &filter, &startRef, start);
    q.findNearestPoly(&target.x, kPathExtents, &filter, &endRef, end);
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    // Detour also succeeds when the target cannot be reached, returning a route to the polygon it
    // found closest to it.
    if (dtStatusFailed(q.findPath(startRef, endRef, start, end, &filter, polys, &npolys, kMaxPathPolys)) ||
        npolys == 0)
        return false;
    float reached[3];
    dtVcopy(reached, end);
    // On a partial route the end point lies outside the last polygon, so it is moved onto that
    // polygon before corners are computed.
    if (polys[npolys - 1] != endRef) q.closestPointOnPoly(polys[npolys - 1], end, reached, nullptr);
    float straight[kMaxPathPolys * 3];
    int ncorners = 0;
    q.findStraightPath(start, reached, polys, npolys, straight, nullptr, nullptr, &ncorners, kMaxPathPolys);
    for (int i = 0; i < ncorners; ++i)
        path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    path.status =
        polys[npolys - 1] == endRef ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return ncorners > 0;
}

bool NavMesh::Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    nav::World& world = nav::World::Get();
    if (!world.HasPolygons()) return false;
    dtNavMeshQuery& q = world.Query();
    const dtQueryFilter filter = nav::World::MakeFilter(areaMask);
    dtPolyRef startRef = 0;
    float start[3];
    q.findNearestPoly(&source.x, kPathExtents, &filter, &startRef, start);
    if (!startRef) return false;
    float t = 0.f, normal[3] = {0.f, 0.f, 0.f};
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    if (dtStatusFailed(
            q.raycast(startRef, start, &target.x, &filter, &t, normal, polys, &npolys, kMaxPathPolys)))
        return false;
    const Vec3 from(start[0], start[1], start[2]);
    // Detour reports FLT_MAX when the ray meets no edge; otherwise t is the fraction travelled.
    // The target is returned as given, without projecting its height onto the mesh.
    if (t == FLT_MAX) {
        hit.position = target;
        hit.distance = math::Distance(from, target);
        hit.mask = npolys ? PolyArea(*q.getAttachedNavMesh(), polys[npolys - 1]) : 0;
        return false;
    }
    // From x = 0 toward x = 4 with t = 0.25, the hit is at x = 1. Detour's ray ignores height, so
    // y is then taken from the last polygon's surface, keeping the interpolated value if that
    // lookup fails.
    hit.position = from + (target - from) * t;
    float h = hit.position.y;
    if (npolys && dtStatusSucceed(q.getPolyHeight(polys[npolys - 1], &hit.position.x, &h)))
        hit.position.y = h;
    hit.normal = Vec3(normal[0], normal[1], normal[2]);
    hit.distance = math::Distance(from, hit.position);
    hit.mask = npolys ? PolyArea(*q.getAttachedNavMesh(), polys[npolys - 1]) : 0;
    hit.hit = true;
    return true;
}

}  // namespace holdout
