#include "app/AutopilotMap.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace holdout {
namespace {

/// A route never searches more than this many metres around the straight line's length.
constexpr int kMaxExpanded = 60000;

void GatherColliders(const Scene& scene, std::vector<Collider*>& out) {
    for (const auto& root : scene.Roots()) root->GetComponentsInChildren<Collider>(out, true);
}

}  // namespace

void AutopilotMap::MarkColliders(const Scene& scene, int groundMask, int obstacleMask, int damagableLayer) {
    // Those of the scene, in the order the grid is laid from them, then any kept across loads
    // (the queries see them too). A collider of another layer cannot change a cell: it is left
    // out until it takes a layer that can.
    std::vector<Collider*>& colliders = collidersScratch_;
    colliders.clear();
    GatherColliders(scene, colliders);
    const size_t inScene = colliders.size();
    const Scene& kept = Engine::Current().Scenes().PersistentScene();
    if (&kept != &scene) GatherColliders(kept, colliders);
    marks_.clear();
    for (size_t i = 0; i < colliders.size(); ++i) {
        const Collider* c = colliders[i];
        const Node* node = c->GetNode();
        const int layer = c->Layer();
        const bool queried = ((1 << layer) & (groundMask | obstacleMask)) != 0;
        if (!queried && layer != damagableLayer) continue;
        ColliderMark& m = marks_.emplace_back();
        m.collider = c;
        m.layer = layer;
        m.queried = queried;
        m.inScene = i < inScene;
        m.solid = c->InWorld() && !c->IsTrigger();
        m.blocks = layer == damagableLayer && !c->IsTrigger() && node->ActiveInHierarchy();
        if (queried && m.solid) {
            m.pose = node->LocalToWorld();
            m.center = c->center;
        }
        if ((queried && m.solid) || m.blocks) c->WorldBounds(m.lo, m.hi);
    }
}

void AutopilotMap::ResetSearch() {
    const size_t n = open_.size();
    cost_.assign(n, 0.f);
    from_.assign(n, -1);
    visit_.assign(n, 0);
    visitStamp_ = 0;
}

void AutopilotMap::Build(const Scene& scene, float clearance) {
    const int groundMask = Physics::GetMask({"Ground", "Stairs", "Slope", "ShelterFloor"});
    const int obstacleMask = Physics::GetMask({"Obstacle", "Default"});
    const int damagableLayer = Physics::NameToLayer("Damagable");

    MarkColliders(scene, groundMask, obstacleMask, damagableLayer);
    Vec3 lo(1e9f), hi(-1e9f);
    for (const ColliderMark& m : marks_) {
        if (!m.inScene || !m.solid || ((1 << m.layer) & groundMask) == 0) continue;
        lo = glm::min(lo, m.lo);
        hi = glm::max(hi, m.hi);
    }
    if (lo.x > hi.x) {
        width_ = height_ = 0;
        open_.clear();
        built_ = false;
        return;
    }
    Physics::SyncTransforms();
    if (built_ && clearance == builtClearance_ && marks_ == builtMarks_) {
        // Nothing the grid was laid from has changed: the same queries would give the same cells.
        open_ = builtOpen_;
        ResetSearch();
        ++reusedBuilds_;
        return;
    }
    const Vec2 origin(lo.x - 1.f, lo.z - 1.f);
    const int width = static_cast<int>(std::ceil((hi.x - lo.x + 2.f) / kCell));
    const int height = static_cast<int>(std::ceil((hi.z - lo.z + 2.f) / kCell));
    const bool reuse = built_ && clearance == builtClearance_ && NoteChangedRegions(origin, width, height);
    origin_ = origin;
    width_ = width;
    height_ = height;
    open_.assign(static_cast<size_t>(width_) * height_, 0);
    for (int z = 0; z < height_; ++z) {
        for (int x = 0; x < width_; ++x) {
            const Vec3 c = Centre(x, z);
            // A cell no changed collider can reach answers as it did: its queries meet the same
            // shapes.
            const int bx = x + shiftX_, bz = z + shiftZ_;
            if (reuse && bx >= 0 && bz >= 0 && bx < builtWidth_ && bz < builtHeight_ && !InChangedRegion(c)) {
                open_[Index(x, z)] = builtQueried_[static_cast<size_t>(bz) * builtWidth_ + bx];
                continue;
            }
            if (!Physics::Raycast(Vec3(c.x, 3.f, c.z), Vec3(0.f, -1.f, 0.f), 5.f, groundMask)) continue;
            // Walls stand from the ground up; a sphere at the knees and one at the chest catch
            // low rocks and fences as well as tall walls.
            if (Physics::CheckSphere(Vec3(c.x, 0.55f, c.z), clearance, obstacleMask) ||
                Physics::CheckSphere(Vec3(c.x, 1.3f, c.z), clearance, obstacleMask))
                continue;
            open_[Index(x, z)] = 1;
        }
    }
    builtQueried_ = open_;
    builtWidth_ = width_;
    builtHeight_ = height_;
    builtOrigin_ = origin_;
    // Trees and rocks block whether standing or felled: a felled one grows back where it stood,
    // and a route through a stump would be walked into a trunk a few seconds later.
    for (const ColliderMark& m : marks_) {
        if (!m.inScene || !m.blocks) continue;
        const Vec3 mid = (m.lo + m.hi) * 0.5f;
        const float r = 0.5f * std::max(m.hi.x - m.lo.x, m.hi.z - m.lo.z) + clearance;
        Close(mid, r);
    }
    builtOpen_ = open_;
    builtMarks_ = marks_;
    builtClearance_ = clearance;
    built_ = true;
    ++fullBuilds_;
    if (reuse) ++partBuilds_;
    ResetSearch();
}

bool AutopilotMap::NoteChangedRegions(Vec2 origin, int width, int height) {
    // The last grid's cells line up with the new one's only if every centre falls on the same
    // point exactly.
    // A cell x of the new grid is the cell x + shift of the last one.
    shiftX_ = static_cast<int>(std::lround((origin.x - builtOrigin_.x) / kCell));
    shiftZ_ = static_cast<int>(std::lround((origin.y - builtOrigin_.y) / kCell));
    for (int x = 0; x < width; ++x)
        if (const int bx = x + shiftX_; bx >= 0 && bx < builtWidth_ &&
                                        CentreOf(builtOrigin_, bx, 0).x != CentreOf(origin, x, 0).x)
            return false;
    for (int z = 0; z < height; ++z)
        if (const int bz = z + shiftZ_; bz >= 0 && bz < builtHeight_ &&
                                        CentreOf(builtOrigin_, 0, bz).z != CentreOf(origin, 0, z).z)
            return false;
    // Every collider the queries meet that is new, gone or changed, where it was and where it is.
    changed_.clear();
    auto queried = [](const ColliderMark& m) { return m.solid && m.queried; };
    auto sameToQueries = [&](const ColliderMark& a, const ColliderMark& b) {
        if (queried(a) != queried(b)) return false;
        if (!queried(a)) return true;
        return a.layer == b.layer && a.pose == b.pose && a.center == b.center && a.lo == b.lo && a.hi == b.hi;
    };
    builtIndex_.clear();
    for (size_t i = 0; i < builtMarks_.size(); ++i) builtIndex_.emplace(builtMarks_[i].collider, i);
    std::vector<bool> seen(builtMarks_.size(), false);
    for (const ColliderMark& m : marks_) {
        const auto it = builtIndex_.find(m.collider);
        const ColliderMark* was = it == builtIndex_.end() ? nullptr : &builtMarks_[it->second];
        if (was) seen[it->second] = true;
        if (was && sameToQueries(*was, m)) continue;
        if (queried(m)) changed_.push_back({m.lo, m.hi});
        if (was && queried(*was)) changed_.push_back({was->lo, was->hi});
    }
    for (size_t i = 0; i < builtMarks_.size(); ++i)
        if (!seen[i] && queried(builtMarks_[i])) changed_.push_back({builtMarks_[i].lo, builtMarks_[i].hi});
    return true;
}

bool AutopilotMap::InChangedRegion(const Vec3& c) const {
    // A ray straight down meets what lies over the centre; a sphere what lies within the
    // walker's radius of it. Shapes carry a margin of a few centimetres: half a metre is room.
    const float reach = builtClearance_ + 0.5f;
    for (const auto& [lo, hi] : changed_)
        if (c.x >= lo.x - reach && c.x <= hi.x + reach && c.z >= lo.z - reach && c.z <= hi.z + reach) return true;
    return false;
}

int AutopilotMap::OpenCells() const {
    return static_cast<int>(std::count(open_.begin(), open_.end(), uint8_t{1}));
}

// Fills x and z even when it returns false; Close relies on that to clamp a circle that reaches
// over the edge. Rounding down with floor puts -0.2 in cell -1, where a plain cast would give 0.
bool AutopilotMap::CellOf(const Vec3& p, int& x, int& z) const {
    x = static_cast<int>(std::floor((p.x - origin_.x) / kCell));
    z = static_cast<int>(std::floor((p.z - origin_.y) / kCell));
    return x >= 0 && z >= 0 && x < width_ && z < height_;
}

Vec3 AutopilotMap::CentreOf(Vec2 origin, int x, int z) {
    return Vec3(origin.x + (static_cast<float>(x) + 0.5f) * kCell, 0.f,
                origin.y + (static_cast<float>(z) + 0.5f) * kCell);
}

bool AutopilotMap::Open(const Vec3& p) const {
    int x, z;
    return CellOf(p, x, z) && open_[Index(x, z)];
}

// Closes the cells whose centres lie within the radius. A circle wholly outside the grid leaves
// the first index above the last after clamping, so the loops do nothing.
void AutopilotMap::Close(const Vec3& p, float radius) {
    int x0, z0, x1, z1;
    CellOf(p - Vec3(radius, 0.f, radius), x0, z0);
    CellOf(p + Vec3(radius, 0.f, radius), x1, z1);
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, width_ - 1);
    z1 = std::min(z1, height_ - 1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const Vec3 c = Centre(x, z);
            const float dx = c.x - p.x, dz = c.z - p.z;
            if (dx * dx + dz * dz <= radius * radius) open_[Index(x, z)] = 0;
        }
}

// Moves x and z to a nearby open cell, or leaves them alone and returns false. The first ring with
// an open cell wins: a corner of ring 3, about 4.24 cells away, is taken before a straight cell of
// ring 4.
bool AutopilotMap::NearestOpen(int& x, int& z) const {
    if (OpenCell(x, z)) return true;
    // Rings outward, up to four metres.
    const int maxRing = static_cast<int>(4.f / kCell);
    for (int ring = 1; ring <= maxRing; ++ring) {
        int best = -1;
        float bestD = 1e9f;
        for (int dz = -ring; dz <= ring; ++dz)
            for (int dx = -ring; dx <= ring; ++dx) {
                // Skips the inside of the square, which earlier rings have already covered.
                if (std::max(std::abs(dx), std::abs(dz)) != ring) continue;
                if (!OpenCell(x + dx, z + dz)) continue;
                const float d = static_cast<float>(dx * dx + dz * dz);
                if (d < bestD) {
                    bestD = d;
                    best = Index(x + dx, z + dz);
                }
            }
        if (best >= 0) {
            x = best % width_;
            z = best / width_;
            return true;
        }
    }
    return false;
}

bool AutopilotMap::Clear(const Vec3& a, const Vec3& b) const {
    const Vec3 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    // Samples lie less than one cell apart. The minimum of one step avoids a division by zero when
    // both points coincide.
    const int steps = std::max(1, static_cast<int>(length / (kCell * 0.5f)));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (!Open(a + d * t)) return false;
    }
    return true;
}

// On failure the waypoints are empty and lastLength_ stays at 1e9, so a failed route never looks
// short.
bool AutopilotMap::Route(const Vec3& from, const Vec3& to, std::vector<Vec3>& waypoints) {
    waypoints.clear();
    lastLength_ = 1e9f;
    int sx, sz, gx, gz;
    if (Empty()) return false;
    if (!CellOf(from, sx, sz)) return false;
    if (!CellOf(to, gx, gz)) return false;
    if (!NearestOpen(sx, sz) || !NearestOpen(gx, gz)) return false;
    const int start = Index(sx, sz), goal = Index(gx, gz);

    // A* over eight neighbours; a diagonal step may not cut a closed corner.
    ++visitStamp_;
    // Stamps save clearing the arrays for each search. When the counter wraps to 0, old stamps
    // could match new ones, so they are wiped once and counting restarts at 1.
    if (visitStamp_ == 0) {
        std::fill(visit_.begin(), visit_.end(), 0u);
        visitStamp_ = 1;
    }
    // The straight distance in cells, never more than the real cost of steps of 1 and 1.414, so A*
    // does not overlook a shorter path.
    auto heuristic = [&](int i) {
        const float dx = static_cast<float>(i % width_ - gx), dz = static_cast<float>(i / width_ - gz);
        return std::sqrt(dx * dx + dz * dz);
    };
    heap_.clear();
    auto push = [&](int i, float g) {
        cost_[i] = g;
        visit_[i] = visitStamp_;
        // The standard heap keeps the largest value on top, so the estimate is negated: -5 comes
        // out before -7, the cheaper cell first.
        heap_.emplace_back(-(g + heuristic(i)), i);
        std::push_heap(heap_.begin(), heap_.end());
    };
    from_[start] = -1;
    push(start, 0.f);
    int expanded = 0;
    bool found = false;
    while (!heap_.empty() && expanded < kMaxExpanded) {
        std::pop_heap(heap_.begin(), heap_.end());
        const auto [negF, i] = heap_.back();
        heap_.pop_back();
        // A cell is pushed again when a cheaper way to it turns up, and the old entry stays in the
        // heap with its higher estimate. The small margin allows for float rounding.
        if (-negF > cost_[i] + heuristic(i) + 1e-3f) continue;  // a stale entry
        if (i == goal) {
            found = true;
            break;
        }
        ++expanded;
        const int x = i % width_, z = i / width_;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                if (!OpenCell(x + dx, z + dz)) continue;
                if (dx != 0 && dz != 0 && (!OpenCell(x + dx, z) || !OpenCell(x, z + dz))) continue;
                const int j = Index(x + dx, z + dz);
                const float g = cost_[i] + (dx != 0 && dz != 0 ? 1.41421356f : 1.f);
                // A cost counts only if it carries this search's stamp; otherwise it is left over
                // from an earlier route.
                if (visit_[j] == visitStamp_ && cost_[j] <= g) continue;
                from_[j] = i;
                push(j, g);
            }
    }
    if (!found) return false;
    // Measured along the cell path, before the corners are cut, and turned from cells into metres.
    lastLength_ = cost_[goal] * kCell;

    // Back from the goal, then keep only the corners a straight walk needs.
    std::vector<Vec3> cells;
    // The start has -1 as its predecessor, which ends the walk back.
    for (int i = goal; i >= 0; i = from_[i]) cells.push_back(Centre(i % width_, i / width_));
    std::reverse(cells.begin(), cells.end());
    // Ends on the exact point asked for when it is open; otherwise on the centre of the open cell
    // found near it.
    if (Open(to)) cells.back() = Vec3(to.x, 0.f, to.z);
    Vec3 at(from.x, 0.f, from.z);
    size_t k = 0;
    while (k < cells.size()) {
        // Tries the farthest cell first and falls back to the very next one, so each round moves
        // on even if nothing is in clear line, as when the walker starts in a closed cell.
        size_t far = k;
        for (size_t j = cells.size() - 1; j > k; --j)
            if (Clear(at, cells[j])) {
                far = j;
                break;
            }
        waypoints.push_back(cells[far]);
        at = cells[far];
        k = far + 1;
    }
    return true;
}

}  // namespace holdout
