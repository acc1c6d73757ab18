// Built navigation data: the Detour tiles of one build, in world space, ready to be added to the
// world's navigation mesh (and taken out again) as often as needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"

namespace holdout {

/// The tile grid a build was made on. Data can join the world's mesh only on the world's grid.
struct NavMeshGrid {
    Vec3 origin{0.f};
    /// Metres along x and z.
    float tileWidth = 0.f;
    bool operator==(const NavMeshGrid& o) const {
        return origin.x == o.origin.x && origin.z == o.origin.z && tileWidth == o.tileWidth;
    }
};

struct NavMeshTile {
    int x = 0;
    int y = 0;
    int polygonCount = 0;
    /// A Detour tile blob (dtCreateNavMeshData). The world adds copies, so this one stays put.
    std::vector<unsigned char> blob;
};

class NavMeshData {
public:
    NavMeshGrid grid;
    std::vector<NavMeshTile> tiles;
    /// The bounds of the geometry the build saw; both zero for an empty build.
    Vec3 boundsMin{0.f};
    Vec3 boundsMax{0.f};
    /// Why tiles are missing (a tile with too many polygons, an allocation failure), or empty.
    std::string error;

    bool Empty() const { return tiles.empty(); }
    int PolygonCount() const {
        int n = 0;
        for (const auto& t : tiles) n += t.polygonCount;
        return n;
    }
};

}  // namespace holdout
