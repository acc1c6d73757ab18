/*
 * Turns collected triangles into Detour tiles, each tile built on its own. Sources append to
 * shared vertex and index lists; the build derives one read-only plan from the settings, gives
 * each triangle its area by slope, and lets threads claim tiles from a counter. A tile is
 * voxelised, filtered, compacted, eroded, split into regions, traced into polygons and packed as a
 * blob. Lengths become voxel counts once, in the plan, so the tiles agree on their sizes. A failed
 * tile leaves an error and no blob, while the others still reach the result.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>

namespace holdout {

// Indices are rebased by the number of vertices already stored: with 100 present, triangle 0, 1, 2
// becomes 100, 101, 102. Indices left over after the last full triple are ignored, and a call
// without a valid triangle changes nothing.
void NavMeshBuildSources::Add(NavMeshAreas area, bool solid, const std::vector<Vec3>& vertices,
                              const std::vector<int>& indices) {
    const int triangles = static_cast<int>(indices.size() / 3);
    if (triangles == 0 || vertices.empty()) return;
    Source s;
    s.firstTriangle = static_cast<int>(indices_.size() / 3);
    s.areaId = nav::AreaId(area);
    s.solid = solid;
    const int base = static_cast<int>(vertices_.size());
    s.boundsMin = vertices[0];
    s.boundsMax = vertices[0];
    for (int t = 0; t < triangles; ++t) {
        const int a = indices[t * 3], b = indices[t * 3 + 1], c = indices[t * 3 + 2];
        const int n = static_cast<int>(vertices.size());
        // A triangle with an index out of range is dropped alone and not counted, so the source's
        // triangles stay one contiguous run from firstTriangle.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        indices_.push_back(base + a);
        indices_.push_back(base + b);
        indices_.push_back(base + c);
        ++s.triangleCount;
    }
    if (s.triangleCount == 0) return;
    // The bounds take in every vertex passed, even those no kept triangle uses, so they may be
    // wider than the geometry.
    for (const Vec3& v : vertices) {
        s.boundsMin = glm::min(s.boundsMin, v);
        s.boundsMax = glm::max(s.boundsMax, v);
    }
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    sources_.push_back(s);
}

void NavMeshBuildSources::Clear() {
    vertices_.clear();
    indices_.clear();
    sources_.clear();
}

namespace {

// Everything the tiles of one build share, worked out once.
struct BuildPlan {
    // Borrowed: the sources must stay alive and unchanged until the build's threads have joined.
    const NavMeshBuildSources* sources = nullptr;
    NavMeshGrid grid;
    float cs = 0.f, ch = 0.f;
    int tileCells = 0;
    int borderCells = 0;
    // Voxel counts: height and climb in steps of ch, radius in cells of cs. The agent sizes in
    // metres below are for the packed tile.
    int walkableHeight = 0, walkableClimb = 0, walkableRadius = 0;
    float slope = 45.f;
    int minRegionArea = 0, mergeRegionArea = 0;
    float agentHeight = 0.f, agentRadius = 0.f, agentClimb = 0.f;
    float yMin = 0.f, yMax = 0.f;
    // Per triangle: its area after the slope test (0 where too steep to stand on).
    std::vector<unsigned char> triangleArea;
};

// A column of a solid source collapses to one span from its lowest to its highest voxel, so a
// closed box leaves no walkable floor inside itself; the top keeps the area it rasterised with.
void FillSolid(rcContext& ctx, rcHeightfield& scratch, rcHeightfield& solid, int x0, int z0, int x1, int z1,
               int mergeThreshold) {
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            rcSpan*& head = scratch.spans[x + z * scratch.width];
            if (!head) continue;
            unsigned lo = head->smin, hi = head->smax, area = head->area;
            rcSpan* s = head;
            // Each span goes back to the scratch field's free list as it is read, which leaves the
            // column empty for the next solid source. On equal tops the later span's area wins.
            // Spans 2 to 3 with area 0 and 10 to 11 with area 1 become one span 2 to 11 with area
            // 1.
            while (s) {
                lo = std::min<unsigned>(lo, s->smin);
                if (s->smax >= hi) {
                    hi = s->smax;
                    area = s->area;
                }
                // The link is read before the free list overwrites it.
                rcSpan* next = s->next;
                s->next = scratch.freelist;
                scratch.freelist = s;
                s = next;
            }
            head = nullptr;
            rcAddSpan(&ctx, solid, x, z, static_cast<unsigned short>(lo), static_cast<unsigned short>(hi),
                      static_cast<unsigned char>(area), mergeThreshold);
        }
    }
}

// The overloads pick the matching Recast free function by pointer type, so one deleter serves all
// the stages' objects.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, HeightfieldDeleter>;

// The Recast configuration of tile (tx, ty): the plan's voxel sizes and agent limits over the
// tile's box grown by its border.
rcConfig TileConfig(const BuildPlan& plan, int tx, int ty) {
    rcConfig cfg{};
    cfg.cs = plan.cs;
    cfg.ch = plan.ch;
    cfg.walkableSlopeAngle = plan.slope;
    cfg.walkableHeight = plan.walkableHeight;
    cfg.walkableClimb = plan.walkableClimb;
    cfg.walkableRadius = plan.walkableRadius;
    // 12 metres expressed in cells: 48 at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.f / plan.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = plan.minRegionArea;
    cfg.mergeRegionArea = plan.mergeRegionArea;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = plan.tileCells;
    cfg.borderSize = plan.borderCells;
    // The border lies on both sides: 64 cells with a border of 5 make a field 74 cells wide.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = plan.cs * 6.f;
    cfg.detailSampleMaxError = plan.ch;

    const float T = plan.grid.tileWidth;
    // Corners come from the grid origin and the tile index, so neighbours compute the same shared
    // edge. With 16 m tiles from origin 0, tile -1 runs from -16 to 0.
    float tileMin[3] = {plan.grid.origin.x + tx * T, plan.yMin, plan.grid.origin.z + ty * T};
    float tileMax[3] = {plan.grid.origin.x + (tx + 1) * T, plan.yMax, plan.grid.origin.z + (ty + 1) * T};
    rcVcopy(cfg.bmin, tileMin);
    rcVcopy(cfg.bmax, tileMax);
    // Only x and z grow. The border lets erosion and regions see the geometry next door; without
    // it a tile's edge would act like a wall. Five cells of 0.25 m turn 0 to 16 into -1.25 to
    // 17.25.
    const float border = cfg.borderSize * cfg.cs;
    cfg.bmin[0] -= border;
    cfg.bmin[2] -= border;
    cfg.bmax[0] += border;
    cfg.bmax[2] += border;
    return cfg;
}

RcPtr<rcHeightfield> NewHeightfield(rcContext& ctx, const rcConfig& cfg) {
    RcPtr<rcHeightfield> hf(rcAllocHeightfield());
    if (hf && !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        hf.reset();
    return hf;
}

// Voxelises every source that reaches the tile into `solid`; solid sources go through a scratch
// heightfield first and land filled. `any` tells whether a source reached the tile at all.
bool Rasterize(const BuildPlan& plan, const rcConfig& cfg, rcContext& ctx, rcHeightfield& solid, bool& any,
               std::string& error) {
    const NavMeshBuildSources& src = *plan.sources;
    const auto& verts = src.Vertices();
    const auto& idx = src.Indices();
    RcPtr<rcHeightfield> scratch;
    any = false;
    for (const auto& s : src.Sources()) {
        // Only x and z are tested, because the plan's height range already spans all sources.
        // Merely touching the box counts as reaching it.
        if (s.boundsMax.x < cfg.bmin[0] || s.boundsMin.x > cfg.bmax[0] || s.boundsMax.z < cfg.bmin[2] ||
            s.boundsMin.z > cfg.bmax[2])
            continue;
        any = true;
        rcHeightfield* target = &solid;
        if (s.solid) {
            // Allocated at the first solid source and then reused, which works because FillSolid
            // empties the columns it visits.
            if (!scratch) {
                scratch = NewHeightfield(ctx, cfg);
                if (!scratch) {
                    error = "out of memory for a heightfield";
                    return false;
                }
            }
            target = scratch.get();
        }
        // Triangles too steep to stand on are rasterised as well, with area 0: they give no floor
        // but still act as obstacles.
        for (int t = s.firstTriangle; t < s.firstTriangle + s.triangleCount; ++t) {
            const float* a = &verts[idx[t * 3]].x;
            const float* b = &verts[idx[t * 3 + 1]].x;
            const float* c = &verts[idx[t * 3 + 2]].x;
            rcRasterizeTriangle(&ctx, a, b, c, plan.triangleArea[t], *target, cfg.walkableClimb);
        }
        if (s.solid) {
            // With bmin at -1.25 and cells of 0.25, x = 1.0 falls in cell 9. The range has to
            // cover the columns this source wrote, or leftover spans would be filled together with
            // the next source.
            auto cell = [&](float v, float origin) {
                return static_cast<int>(std::floor((v - origin) / cfg.cs));
            };
            const int x0 = std::clamp(cell(s.boundsMin.x, cfg.bmin[0]), 0, cfg.width - 1);
            const int x1 = std::clamp(cell(s.boundsMax.x, cfg.bmin[0]), 0, cfg.width - 1);
            const int z0 = std::clamp(cell(s.boundsMin.z, cfg.bmin[2]), 0, cfg.height - 1);
            const int z1 = std::clamp(cell(s.boundsMax.z, cfg.bmin[2]), 0, cfg.height - 1);
            FillSolid(ctx, *scratch, solid, x0, z0, x1, z1, cfg.walkableClimb);
        }
    }
    return true;
}

// Drops what an agent cannot stand on: low obstacles it steps over stay floor, ledges and spans
// without headroom go.
void FilterWalkable(const rcConfig& cfg, rcContext& ctx, rcHeightfield& solid) {
    // This filter can make spans walkable again, so it runs before the ledge filter; afterwards it
    // could bring back ledges already removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, solid);
    // Not-walkable ground stays walkable through the filters above, so it still counts as floor
    // for its neighbours' ledge tests; only now does it become a hole.
    for (int i = 0; i < solid.width * solid.height; ++i)
        for (rcSpan* s = solid.spans[i]; s; s = s->next)
            if (s->area == nav::kNotWalkableId) s->area = RC_NULL_AREA;
}

// Compacts the walkable spans, keeps them an agent's radius from walls, and splits them into regions.
bool Partition(const rcConfig& cfg, rcContext& ctx, rcHeightfield& solid, rcCompactHeightfield& chf,
               std::string& error) {
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, chf)) {
        error = "cannot build the compact heightfield";
        return false;
    }
    // Compacting keeps only spans with a non-zero area, so holes and steep faces are gone by now.
    // BuildTile checks the same count to end an empty tile.
    if (chf.spanCount == 0) return true;
    // Erosion comes before the distance field and the regions, so the outlines traced later
    // already keep the agent's radius. Holes push the border back just as walls do.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf)) {
        error = "cannot erode the walkable area";
        return false;
    }
    // The regions are grown from the distance field, so the order of these two calls matters.
    if (!rcBuildDistanceField(&ctx, chf) ||
        !rcBuildRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "cannot partition the walkable area";
        return false;
    }
    return true;
}

// Traces the regions' outlines and turns them into polygons (flagged by area) and their detail mesh.
// An empty `pmesh` with no error: nothing walkable was left.
bool BuildPolygons(const rcConfig& cfg, rcContext& ctx, rcCompactHeightfield& chf, rcPolyMesh& pmesh,
                   rcPolyMeshDetail& dmesh, std::string& error) {
    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "cannot trace contours";
        return false;
    }
    if (cset->nconts == 0) return true;
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, pmesh)) {
        error = "cannot build polygons";
        return false;
    }
    if (pmesh.npolys == 0) return true;
    // Checked before the costlier detail mesh. The tile fails as a whole instead of losing some of
    // its polygons.
    if (pmesh.npolys > NavMeshBuilder::kMaxPolygonsPerTile) {
        error = "a tile has " + std::to_string(pmesh.npolys) + " polygons (at most " +
                std::to_string(NavMeshBuilder::kMaxPolygonsPerTile) + "): use tiles or a smaller tile size";
        return false;
    }
    if (!rcBuildPolyMeshDetail(&ctx, pmesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, dmesh)) {
        error = "cannot build the detail mesh";
        return false;
    }
    // Query filters match flags, not area ids: ShelterFloor is bit 3, so id 4, and gets flag 8
    // back.
    for (int i = 0; i < pmesh.npolys; ++i) pmesh.flags[i] = nav::AreaFlag(pmesh.areas[i]);
    return true;
}

// Packs the polygons as Detour tile (tx, ty) into `out`.
bool PackTile(const BuildPlan& plan, const rcConfig& cfg, int tx, int ty, const rcPolyMesh& pmesh,
              const rcPolyMeshDetail& dmesh, NavMeshTile& out, std::string& error) {
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = pmesh.flags;
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    // Agent sizes go in as metres here, unlike the voxel counts in cfg.
    params.walkableHeight = plan.agentHeight;
    params.walkableRadius = plan.agentRadius;
    params.walkableClimb = plan.agentClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // The polygon mesh's box leaves out the border, and its vertices count cells from that corner.
    // The box in cfg includes the border and would shift the tile.
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "cannot pack a Detour tile";
        return false;
    }
    // The blob takes a copy, since Detour's buffer has to be released with dtFree.
    out.blob.assign(data, data + size);
    out.polygonCount = pmesh.npolys;
    dtFree(data);
    return true;
}

// Builds tile (tx, ty) stage by stage. Returns false with `error` set when Recast or Detour fails;
// an empty tile (nothing walkable) succeeds with an empty blob.
bool BuildTile(const BuildPlan& plan, int tx, int ty, rcContext& ctx, NavMeshTile& out, std::string& error) {
    // Reset before any stage can fail, so every early return leaves an empty blob, which Build
    // skips.
    out.x = tx;
    out.y = ty;
    out.blob.clear();
    out.polygonCount = 0;
    const rcConfig cfg = TileConfig(plan, tx, ty);

    RcPtr<rcHeightfield> solid = NewHeightfield(ctx, cfg);
    if (!solid) {
        error = "out of memory for a heightfield";
        return false;
    }
    bool any = false;
    if (!Rasterize(plan, cfg, ctx, *solid, any, error)) return false;
    if (!any) return true;
    FilterWalkable(cfg, ctx, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf) {
        error = "cannot build the compact heightfield";
        return false;
    }
    if (!Partition(cfg, ctx, *solid, *chf, error)) return false;
    // Compacting was the last stage to read the voxels; freeing them now lowers the tile's peak
    // memory.
    solid.reset();
    if (chf->spanCount == 0) return true;

    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!pmesh || !dmesh) {
        error = "cannot build polygons";
        return false;
    }
    if (!BuildPolygons(cfg, ctx, *chf, *pmesh, *dmesh, error)) return false;
    if (pmesh->npolys == 0) return true;
    chf.reset();
    return PackTile(plan, cfg, tx, ty, *pmesh, *dmesh, out, error);
}

}  // namespace

// With tiles the origin stays at zero whatever the bounds are, so builds with the same cell and
// tile size land on the same grid. Without tiles the grid starts at the bounds' corner and its
// single tile covers the longer side.
NavMeshGrid NavMeshBuilder::GridFor(const NavMeshBuildSettings& settings, const Vec3& boundsMin,
                                    const Vec3& boundsMax) {
    NavMeshGrid g;
    const float cs = std::max(settings.cellSize, 0.01f);
    if (settings.useTiles) {
        g.origin = Vec3(0.f);
        g.tileWidth = std::max(settings.tileSize, 8) * cs;
    } else {
        const float extent = std::max(boundsMax.x - boundsMin.x, boundsMax.z - boundsMin.z);
        // The extra cell keeps the far edge inside tile 0: a 10 m extent at 0.25 gives 41 cells,
        // or 10.25 m, while exactly 10 m would put the edge at the start of tile 1.
        const int cells = std::max(1, static_cast<int>(std::ceil(extent / cs)) + 1);
        g.origin = Vec3(boundsMin.x, 0.f, boundsMin.z);
        g.tileWidth = cells * cs;
    }
    return g;
}

std::shared_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshBuildSettings& settings,
                                                   const NavMeshBuildSources& sources) {
    auto data = std::make_shared<NavMeshData>();
    if (sources.Empty()) return data;

    BuildPlan plan;
    plan.sources = &sources;
    // The same lower limit as in GridFor; if they differed, a tile would no longer be a whole
    // number of cells.
    plan.cs = std::max(settings.cellSize, 0.01f);
    plan.ch = settings.cellHeight > 0.f ? settings.cellHeight : plan.cs * 0.5f;
    plan.slope = std::clamp(settings.agentSlope, 0.f, 89.f);
    plan.agentHeight = std::max(settings.agentHeight, plan.ch * 3.f);
    plan.agentRadius = std::max(settings.agentRadius, 0.f);
    plan.agentClimb = std::max(settings.agentClimb, 0.f);
    // Height and radius round up and climb rounds down, so rounding does not favour the agent. The
    // defaults give ch = 0.125, hence 16 voxels of height, 3 of climb (0.375 m) and 2 cells of
    // radius.
    plan.walkableHeight = static_cast<int>(std::ceil(plan.agentHeight / plan.ch));
    plan.walkableClimb = static_cast<int>(std::floor(plan.agentClimb / plan.ch));
    plan.walkableRadius = static_cast<int>(std::ceil(plan.agentRadius / plan.cs));
    plan.borderCells = plan.walkableRadius + 3;
    // Square metres become cell counts: at a cell size of 0.25, an area of 2 gives 32 cells and
    // the fixed 10 gives 160.
    plan.minRegionArea = static_cast<int>(std::max(settings.minRegionArea, 0.f) / (plan.cs * plan.cs));
    plan.mergeRegionArea = static_cast<int>(10.f / (plan.cs * plan.cs));

    Vec3 bmin = sources.Sources()[0].boundsMin, bmax = sources.Sources()[0].boundsMax;
    for (const auto& s : sources.Sources()) {
        bmin = glm::min(bmin, s.boundsMin);
        bmax = glm::max(bmax, s.boundsMax);
    }
    data->boundsMin = bmin;
    data->boundsMax = bmax;
    plan.grid = GridFor(settings, bmin, bmax);
    data->grid = plan.grid;
    // Rounded, because the float division may land just below the whole number and a plain cast
    // would lose a cell.
    plan.tileCells = static_cast<int>(std::lround(plan.grid.tileWidth / plan.cs));
    // Headroom above the highest top, so agents standing there still fit under the field's lid.
    plan.yMin = bmin.y - plan.ch;
    plan.yMax = bmax.y + plan.agentHeight + plan.ch;

    // Winding is not trusted (colliders come from many places), so a face counts as flat by the
    // size of its normal's vertical part either way up.
    const auto& verts = sources.Vertices();
    const auto& idx = sources.Indices();
    // At 45 degrees the vertical part must be at least about 0.707 of the normal's length. The
    // clamp to 89 degrees keeps this limit above zero, so vertical walls fail it.
    const float walkableCos = std::cos(plan.slope * 3.14159265f / 180.f);
    plan.triangleArea.assign(idx.size() / 3, RC_NULL_AREA);
    for (const auto& s : sources.Sources()) {
        for (int t = s.firstTriangle; t < s.firstTriangle + s.triangleCount; ++t) {
            const Vec3& a = verts[idx[t * 3]];
            const Vec3 n = glm::cross(verts[idx[t * 3 + 1]] - a, verts[idx[t * 3 + 2]] - a);
            const float len = glm::length(n);
            // Triangles without area have no normal; the length test avoids dividing by zero and
            // leaves them unwalkable.
            if (len > 0.f && std::abs(n.y) / len >= walkableCos) plan.triangleArea[t] = s.areaId;
        }
    }

    const float T = plan.grid.tileWidth;
    // Floor, not a plain cast: with 16 m tiles from origin 0, x = -3 belongs to tile -1, but a
    // cast would give 0.
    const int tx0 = static_cast<int>(std::floor((bmin.x - plan.grid.origin.x) / T));
    const int tx1 = static_cast<int>(std::floor((bmax.x - plan.grid.origin.x) / T));
    const int ty0 = static_cast<int>(std::floor((bmin.z - plan.grid.origin.z) / T));
    const int ty1 = static_cast<int>(std::floor((bmax.z - plan.grid.origin.z) / T));
    // One slot per tile, sized before the threads start and not resized while they run, so they
    // write to separate elements without a lock.
    std::vector<NavMeshTile> tiles(static_cast<size_t>((tx1 - tx0 + 1) * (ty1 - ty0 + 1)));
    std::vector<std::string> errors(tiles.size());

    std::atomic<size_t> next{0};
    auto work = [&] {
        rcContext ctx(false);
        // The atomic counter gives each index to one thread. With three columns, index 4 is the
        // second column of the second row. BuildTile's result can be ignored because a failure
        // leaves its text in errors[i].
        for (size_t i = next++; i < tiles.size(); i = next++) {
            const int tx = tx0 + static_cast<int>(i) % (tx1 - tx0 + 1);
            const int ty = ty0 + static_cast<int>(i) / (tx1 - tx0 + 1);
            BuildTile(plan, tx, ty, ctx, tiles[i], errors[i]);
        }
    };
    // Replayable: threads take tiles in any order, but every result goes to its tile's slot and the
    // data lists them in tile order.
    int threads = settings.threads;
    // hardware_concurrency may return 0 when the count is unknown, hence the lower limit of 1.
    if (threads <= 0)
        threads = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    threads = std::min<int>(threads, static_cast<int>(tiles.size()));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too; with one thread nothing is spawned.
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    // Only the first error in tile order is kept, and the tiles that succeeded are delivered
    // beside it.
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!errors[i].empty() && data->error.empty()) data->error = errors[i];
        if (!tiles[i].blob.empty()) data->tiles.push_back(std::move(tiles[i]));
    }
    return data;
}

}  // namespace holdout
