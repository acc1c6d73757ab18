// The autopilot's picture of where the player can walk: a coarse grid over the ground laid from
// physics queries (ground under a cell, no obstacle in it), and the shortest routes across it.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/MathTypes.h"

namespace holdout {

class Scene;

/// The distance between two points across the ground, heights left out (metres).
inline float Across(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

class AutopilotMap {
public:
    /// Metres per cell.
    static constexpr float kCell = 0.5f;

    /// Lays the grid over every active ground collider (with a margin). `clearance` is the
    /// walker's radius: a cell is open when a sphere of it at waist height touches no obstacle
    /// and there is ground under the cell.
    void Build(const Scene& scene, float clearance);
    bool Empty() const { return width_ == 0 || height_ == 0; }

    /// Waypoints on the ground from `from` to the open cell nearest `to` (the goal itself last),
    /// shortened to the corners a straight walk needs. Empty when no route exists.
    bool Route(const Vec3& from, const Vec3& to, std::vector<Vec3>& waypoints);
    /// The ground distance of the last route found (metres); a large number when none.
    float LastRouteLength() const { return lastLength_; }
    /// True when the straight walk between the two points crosses only open cells.
    bool Clear(const Vec3& a, const Vec3& b) const;
    /// The cell under a point is open.
    bool Open(const Vec3& p) const;
    /// Closes the cells within `radius` of `p` until the next Build (a spot the walker stuck at).
    void Close(const Vec3& p, float radius);
    /// Cells laid and cells open, for the log.
    int Cells() const { return width_ * height_; }
    int OpenCells() const;

private:
    int Index(int x, int z) const { return z * width_ + x; }
    bool CellOf(const Vec3& p, int& x, int& z) const;
    Vec3 Centre(int x, int z) const;
    bool OpenCell(int x, int z) const {
        return x >= 0 && z >= 0 && x < width_ && z < height_ && open_[Index(x, z)];
    }
    /// The open cell nearest (x, z) within a few metres; false when there is none.
    bool NearestOpen(int& x, int& z) const;

    Vec2 origin_{0.f};
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> open_;
    // Search buffers, kept between routes.
    std::vector<float> cost_;
    std::vector<int> from_;
    std::vector<uint32_t> visit_;
    uint32_t visitStamp_ = 0;
    std::vector<std::pair<float, int>> heap_;
    float lastLength_ = 1e9f;
};

}  // namespace holdout
