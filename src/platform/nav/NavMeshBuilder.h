// Turns triangles into navigation data with Recast: voxelise, filter, carve, partition, build
// polygons, and pack Detour tiles. Pure and thread-safe, so a build may run on a worker thread.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/nav/NavMeshAreas.h"
#include "platform/nav/NavMeshData.h"

namespace holdout {

struct NavMeshBuildSettings {
    /// Metres; walkable ground keeps this far from walls and edges.
    float agentRadius = 0.5f;
    /// Metres of headroom an agent needs.
    float agentHeight = 2.f;
    /// Highest step, in metres, an agent walks up.
    float agentClimb = 0.4f;
    /// Steepest walkable slope, degrees.
    float agentSlope = 45.f;
    /// Voxel size along x and z, metres. Coarser builds faster; 0.25 keeps a 0.5 m agent's
    /// clearance within a few centimetres.
    float cellSize = 0.25f;
    /// Voxel size along y, metres; 0 uses half the cell size.
    float cellHeight = 0.f;
    /// Tiles rebuild independently (and in parallel); one tile covers the whole build otherwise.
    bool useTiles = true;
    /// Cells along a tile's side.
    int tileSize = 64;
    /// Islands smaller than this (square metres) are dropped, unless they touch a tile edge.
    float minRegionArea = 2.f;
    /// Threads that build tiles; 0 picks from the machine (at most 4), 1 builds on the caller's.
    int threads = 0;
};

/// The geometry of a build: triangle soups, each with the area its walkable tops get.
class NavMeshBuildSources {
public:
    struct Source {
        int firstTriangle = 0;
        int triangleCount = 0;
        unsigned char areaId = 1;
        /// Solid sources fill their volume: nothing walkable can appear inside them (a box's
        /// floor under its lid). Open meshes (terrain, ramps) are surfaces only.
        bool solid = true;
        Vec3 boundsMin{0.f};
        Vec3 boundsMax{0.f};
    };

    /// Appends one source; `indices` index `vertices`, three per triangle, any winding.
    void Add(NavMeshAreas area, bool solid, const std::vector<Vec3>& vertices,
             const std::vector<int>& indices);
    void Clear();

    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    const std::vector<Source>& Sources() const { return sources_; }
    bool Empty() const { return sources_.empty(); }

private:
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
    std::vector<Source> sources_;
};

class NavMeshBuilder {
public:
    /// Builds every tile the sources touch. Never null; empty sources give empty data.
    static std::shared_ptr<NavMeshData> Build(const NavMeshBuildSettings& settings,
                                              const NavMeshBuildSources& sources);
    /// The grid a build with these settings and bounds lands on.
    static NavMeshGrid GridFor(const NavMeshBuildSettings& settings, const Vec3& boundsMin,
                               const Vec3& boundsMax);
    /// Polygons one tile may hold; the world's polygon references reserve this many per tile.
    static constexpr int kMaxPolygonsPerTile = 4096;
};

}  // namespace holdout
