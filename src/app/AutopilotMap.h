// The autopilot's picture of where the player can walk: a coarse grid over the ground laid from
// physics queries (ground under a cell, no obstacle in it), and the shortest routes across it.
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/MathTypes.h"

namespace holdout {

class Collider;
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
    /// and there is ground under the cell. When no collider the grid is laid from has changed
    /// since the last build (none added, removed, moved, resized, switched on or off), the cells
    /// of that build are taken again instead of asking physics cell by cell.
    void Build(const Scene& scene, float clearance);
    /// How many builds laid the grid (of them, how many asked physics only about the cells a
    /// changed collider can reach), and how many took the last build's cells whole.
    int FullBuilds() const { return fullBuilds_; }
    int PartBuilds() const { return partBuilds_; }
    int ReusedBuilds() const { return reusedBuilds_; }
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
    Vec3 Centre(int x, int z) const { return CentreOf(origin_, x, z); }
    static Vec3 CentreOf(Vec2 origin, int x, int z);
    bool OpenCell(int x, int z) const {
        return x >= 0 && z >= 0 && x < width_ && z < height_ && open_[Index(x, z)];
    }
    /// The open cell nearest (x, z) within a few metres; false when there is none.
    bool NearestOpen(int& x, int& z) const;

    /// What a build read of one collider: enough to tell that the same queries would answer the
    /// same (its state, and for those the grid asks about, its pose and extent).
    struct ColliderMark {
        const Collider* collider = nullptr;
        int layer = 0;
        /// On a layer the grid's queries look for.
        bool queried = false;
        bool inScene = false;
        /// In the physics world and not a trigger: the queries meet it.
        bool solid = false;
        /// A tree or rock on an active node: its cells are closed.
        bool blocks = false;
        glm::mat4 pose{1.f};
        Vec3 center{0.f};
        Vec3 lo{0.f};
        Vec3 hi{0.f};
        bool operator==(const ColliderMark&) const = default;
    };
    void MarkColliders(const Scene& scene, int groundMask, int obstacleMask, int damagableLayer);
    void ResetSearch();
    /// Whether the last grid's cells line up with a grid at `origin` (the offset is kept), and
    /// if so notes the regions of the colliders the queries meet that changed since.
    bool NoteChangedRegions(Vec2 origin, int width, int height);
    bool InChangedRegion(const Vec3& centre) const;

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
    // The last full build: its inputs and its cells before any spot was closed.
    std::vector<Collider*> collidersScratch_;
    std::vector<ColliderMark> marks_;
    std::vector<ColliderMark> builtMarks_;
    std::vector<uint8_t> builtOpen_;
    /// Its cells as the queries answered, before trees, rocks and spots were closed.
    std::vector<uint8_t> builtQueried_;
    Vec2 builtOrigin_{0.f};
    int builtWidth_ = 0;
    int builtHeight_ = 0;
    int shiftX_ = 0;
    int shiftZ_ = 0;
    std::vector<std::pair<Vec3, Vec3>> changed_;
    std::unordered_map<const Collider*, size_t> builtIndex_;
    float builtClearance_ = -1.f;
    bool built_ = false;
    int fullBuilds_ = 0;
    int partBuilds_ = 0;
    int reusedBuilds_ = 0;
};

}  // namespace holdout
