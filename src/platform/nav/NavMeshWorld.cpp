/*
 * Holds the tiles of added data in one Detour mesh, walks a crowd of agents over it and runs
 * builds on threads. In the Input phase finished builds are applied, which may change tiles.
 * Adding or removing data seats the agents anew, since polygons they stood on or headed for may be
 * gone. In the Animation phase StepCrowd takes in nodes the game moved, steps the crowd and writes
 * the results back. An agent's crowdIndex_ is its crowd slot, -1 without one; remaking the crowd
 * resets it, so positions must be read out first.
 */
#include "platform/nav/NavMeshWorld.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace holdout::nav {
namespace {

// At most 1024 tiles, shared by all data in the mesh. With 32-bit polygon references, tile index,
// polygon index and salt share the bits, and Detour's init refuses fewer than 10 salt bits: 32 -
// 10 - 10 leaves 12 bits, so 4096 polygons per tile at most.
constexpr int kTileBits = 10;
// Bounds the node pool of a path search; a search that runs out of nodes ends with a partial path.
constexpr int kQueryNodes = 4096;
// The crowd finds the polygon under an agent within these multiples of its largest radius.
constexpr float kMaxAgentRadius = 1.f;
// How far around a destination the mesh is searched for the point to walk to.
constexpr float kDestinationExtents[3] = {2.5f, 2.5f, 2.5f};
// Agents closer than this to their path's end count as there (Detour never says so itself).
constexpr float kArrivalEpsilon = 0.05f;

Vec3 ToVec(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}

// States in which the corridor leads towards a target, if only part of the way while the full path
// is queued. With a velocity request, a failed target or none there is no way whose corners are
// worth finding.
bool HasCorridor(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_VALID || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Binds on each call, not just the first: the world outlives an engine, so it may be asked for
// before one runs or after one has gone. While bound, Bind returns at once.
World& World::Get() {
    static World world;
    world.Bind();
    return world;
}

World::World() {
    std::fill(std::begin(filterMasks_), std::end(filterMasks_), 0);
    filterMasks_[0] = -1;
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    NavMeshGrid grid;
    grid.tileWidth = 64 * 0.3f;
    CreateMesh(grid);
}

// Threads are joined first because destroying a joinable std::thread ends the program. Crowd and
// query refer to the mesh, so it is freed last.
World::~World() {
    for (auto& job : jobs_)
        if (job->thread.joinable()) job->thread.join();
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Without an engine the world stays unbound and a later Get tries again. The token points at
// nothing, but a shared_ptr runs its deleter for a null pointer too, so Unbind runs once both
// systems have dropped their copies.
void World::Bind() {
    if (bound_) return;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    bound_ = true;
    // The engine drops its systems, and with them the token's last copy, when it is destroyed.
    std::shared_ptr<void> token(nullptr, [this](void*) { Unbind(); });
    // Finished builds are handed over before Update, so the frame's game code sees them.
    engine->AddSystem(Phase::Input, -1000, [this, token] { FinishBuilds(); });
    engine->AddSystem(Phase::Animation, -1000,
                      [this, token] { StepCrowd(Engine::Current().GetClock().deltaTime); });
}

void World::Unbind() {
    // The engine is going: its scenes are gone, so no agent or surface is left to tell.
    for (auto& job : jobs_)
        if (job->thread.joinable()) job->thread.join();
    // Builds that had not been handed over are dropped here: their apply is not called.
    jobs_.clear();
    // Cleared before RemoveAllData, whose ReseatAll would otherwise reach into agents and nodes
    // that no longer exist.
    agents_.clear();
    RemoveAllData();
    // The next engine starts from the first capacity, so a run never depends on an earlier one.
    if (capacity_ != kInitialAgents) {
        capacity_ = kInitialAgents;
        InitCrowd();
    }
    warnedFull_ = false;
    bound_ = false;
}

// ---- data ------------------------------------------------------------------------------------

void World::CreateMesh(const NavMeshGrid& grid) {
    // Positions are read while the old crowd still exists; InitCrowd below sets each crowdIndex_
    // to -1, and Seat then starts from position_.
    for (NavMeshAgent* a : agents_)
        if (const dtCrowdAgent* ag = CrowdAgent(*a)) a->position_ = ToVec(ag->npos);
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    params.orig[0] = grid.origin.x;
    params.orig[1] = grid.origin.y;
    params.orig[2] = grid.origin.z;
    params.tileWidth = grid.tileWidth;
    params.tileHeight = grid.tileWidth;
    params.maxTiles = 1 << kTileBits;
    params.maxPolys = NavMeshBuilder::kMaxPolygonsPerTile;
    // On failure the old mesh, grid and crowd stay as they were.
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Log::Error("navigation: cannot create the navigation mesh");
        dtFreeNavMesh(mesh);
        return;
    }
    // Both callers come here with no tiles in the mesh, so no instance loses a tile. The query
    // points at the freed mesh until init below gives it the new one.
    dtFreeNavMesh(mesh_);
    mesh_ = mesh;
    grid_ = grid;
    query_->init(mesh_, kQueryNodes);
    // A new mesh empties the crowd: every agent is added again.
    InitCrowd();
}

// Leaves the agents without a slot: the caller has to save positions before and seat them after,
// as Reserve does itself and AddData does through ReseatAll.
void World::InitCrowd() {
    // Detour turns the largest radius into the box it searches for a polygon under an agent: with
    // 1 m, 2 m sideways and 1.5 m up and down. An agent farther from the mesh is not placed on it.
    crowd_->init(capacity_, kMaxAgentRadius, mesh_);
    for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i)
        if (filterMasks_[i] != 0) *crowd_->getEditableFilter(i) = MakeFilter(filterMasks_[i]);
    // Obstacle avoidance: a few adaptive samples are plenty for characters that mostly walk
    // apart; the crowd benchmark keeps an eye on the cost.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    // One entry per crowd slot, so the size must follow capacity_. pendingCount_ has to equal the
    // number of entries that are not 0.
    pendingCorners_.assign(capacity_, 0);
    pendingCount_ = 0;
}

// Grows by doubling and does not shrink: from 64, a count of 200 gives 256, and 10000 is cut to
// 8192.
void World::Reserve(int count) {
    count = std::min(count, kMaxAgents);
    if (count <= capacity_) return;
    int capacity = capacity_;
    while (capacity < count) capacity *= 2;
    capacity_ = std::min(capacity, kMaxAgents);
    // The crowd is made anew: every agent keeps its place and motion and asks for its way again.
    std::vector<Vec3> velocities(agents_.size(), Vec3(0.f));
    // Velocities are kept aside because the agents are out of the crowd when seated again, so Seat
    // has no old record to take motion from.
    for (size_t i = 0; i < agents_.size(); ++i) {
        if (const dtCrowdAgent* ag = CrowdAgent(*agents_[i])) {
            agents_[i]->position_ = ToVec(ag->npos);
            velocities[i] = ToVec(ag->vel);
        }
    }
    InitCrowd();
    warnedFull_ = false;
    for (NavMeshAgent* a : agents_) Seat(*a, false, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i)
        if (dtCrowdAgent* ag = EditableAgent(*agents_[i]); ag && ag->state == DT_CROWDAGENT_STATE_WALKING)
            dtVcopy(ag->vel, &velocities[i].x);
}

// Ids start at 1 and are not reused, leaving 0 for "refused". Data without tiles skips the grid
// check and still gets an id.
int World::AddData(std::shared_ptr<const NavMeshData> data) {
    if (!data) return 0;
    if (!data->tiles.empty() && !(data->grid == grid_)) {
        if (tileCount_ > 0) {
            Log::Error("navigation: data built on a ", data->grid.tileWidth, " m tile grid cannot join the ",
                       grid_.tileWidth,
                       " m grid already in use; give every surface the same cell and tile size");
            return 0;
        }
        // With no tile in the mesh nothing is tied to the old grid, so the new data may set it.
        CreateMesh(data->grid);
    }
    Instance inst;
    inst.id = nextInstance_++;
    inst.data = std::move(data);
    // Each instance gets its own Detour layer, so overlapping surfaces never fight over a tile slot.
    while (std::any_of(instances_.begin(), instances_.end(),
                       [&](const Instance& o) { return o.layer == inst.layer; }))
        ++inst.layer;
    bool warned = false;
    for (const NavMeshTile& tile : inst.data->tiles) {
        const int size = static_cast<int>(tile.blob.size());
        // Allocated with dtAlloc because DT_TILE_FREE_DATA hands the copy to Detour, which frees
        // it when the tile is removed. Detour also writes links into the tile, so the shared blob
        // cannot be passed itself.
        auto* blob = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (!blob) continue;
        std::memcpy(blob, tile.blob.data(), size);
        // Changed in the copy only, as the same data may be added again on another layer. The loop
        // above picks the lowest free one: with 0 and 2 in use, 1.
        reinterpret_cast<dtMeshHeader*>(blob)->layer = inst.layer;
        dtTileRef ref = 0;
        if (dtStatusFailed(mesh_->addTile(blob, size, DT_TILE_FREE_DATA, 0, &ref))) {
            // A refused tile was not taken over by Detour, so the copy is still ours to free.
            dtFree(blob);
            if (!warned)
                Log::Error("navigation: a tile could not join the navigation mesh (too many tiles?)");
            warned = true;
            continue;
        }
        inst.tiles.push_back(ref);
        ++tileCount_;
    }
    const int id = inst.id;
    instances_.push_back(std::move(inst));
    ReseatAll();
    return id;
}

// An unknown id, 0 included, does nothing, so removing twice does no harm. Once tileCount_ is back
// at 0 the next data may bring another grid.
void World::RemoveData(int instance) {
    auto it = std::find_if(instances_.begin(), instances_.end(),
                           [&](const Instance& i) { return i.id == instance; });
    if (it == instances_.end()) return;
    for (dtTileRef ref : it->tiles) {
        if (dtStatusSucceed(mesh_->removeTile(ref, nullptr, nullptr))) --tileCount_;
    }
    instances_.erase(it);
    ReseatAll();
}

// Takes all tiles out before one ReseatAll; calling RemoveData for each instance would seat every
// agent once per instance.
void World::RemoveAllData() {
    if (instances_.empty()) return;
    for (const Instance& inst : instances_)
        for (dtTileRef ref : inst.tiles)
            if (dtStatusSucceed(mesh_->removeTile(ref, nullptr, nullptr))) --tileCount_;
    instances_.clear();
    ReseatAll();
}

bool World::Contains(int instance) const {
    return instance != 0 && std::any_of(instances_.begin(), instances_.end(),
                                        [&](const Instance& i) { return i.id == instance; });
}

// A polygon passes when its flags share a bit with the include flags. Areas cost 1 by default, so
// 3 m of Jump weigh as much as 6 m elsewhere.
dtQueryFilter World::MakeFilter(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(FilterFlags(areaMask));
    f.setExcludeFlags(0);
    f.setAreaCost(AreaId(NavMeshAreas::Jump), 2.f);
    return f;
}

// ---- agents ----------------------------------------------------------------------------------

int World::FilterIndex(int areaMask) {
    // Compared by flags rather than raw masks, so masks that admit the same polygons share a slot.
    for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i)
        if (filterMasks_[i] != 0 && FilterFlags(filterMasks_[i]) == FilterFlags(areaMask)) return i;
    for (int i = 1; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i) {
        if (filterMasks_[i] == 0 && areaMask != 0) {
            // Remembered as well as set, so InitCrowd can give a remade crowd its filters. A slot
            // once taken is not given back.
            filterMasks_[i] = areaMask;
            *crowd_->getEditableFilter(i) = MakeFilter(areaMask);
            return i;
        }
    }
    if (!warnedFilters_)
        Log::Warning("navigation: more than ", DT_CROWD_MAX_QUERY_FILTER_TYPE,
                     " different agent area masks; the extra ones walk every area");
    warnedFilters_ = true;
    return 0;
}

// Not const, since FilterIndex may claim a filter slot. Ranges scale with the radius: 0.5 m looks
// 4 m around for collisions and 15 m ahead to shorten the path.
dtCrowdAgentParams World::ParamsOf(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.01f);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::max(a.acceleration, 0.f);
    p.maxSpeed = std::max(a.speed, 0.f);
    p.collisionQueryRange = p.radius * 8.f;
    p.pathOptimizationRange = p.radius * 30.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.obstacleAvoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 0.f;
    p.queryFilterType = static_cast<unsigned char>(FilterIndex(AreaMaskBits(a.areaMask)));
    p.userData = const_cast<NavMeshAgent*>(&a);
    return p;
}

// Listed before it is seated: when the crowd is full, Seat grows it through Reserve, which seats
// only listed agents. Registering twice lists the agent once but seats it again.
void World::Register(NavMeshAgent& a) {
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
    Seat(a, false, nullptr);
}

void World::Unregister(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0) {
        // Keeps the last simulated place readable and gives a later Register its starting point.
        a.position_ = ToVec(crowd_->getAgent(a.crowdIndex_)->npos);
        ForgetCorners(a.crowdIndex_);
        crowd_->removeAgent(a.crowdIndex_);
    }
    a.crowdIndex_ = -1;
    std::erase(agents_, &a);
}

// Unlike CrowdAgent this leaves pending corners unfound, for callers that write to the record or
// don't need them. The pointer holds only until the crowd is remade.
dtCrowdAgent* World::EditableAgent(const NavMeshAgent& a) {
    if (a.crowdIndex_ < 0) return nullptr;
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    return ag && ag->active ? ag : nullptr;
}

// Reading is what triggers the postponed corner search, so a const call may still change the crowd
// record.
const dtCrowdAgent* World::CrowdAgent(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0) return nullptr;
    TakeCorners(a.crowdIndex_);
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    return ag && ag->active ? ag : nullptr;
}

void World::TakeCorners(int idx) const {
    if (pendingCount_ == 0 || idx >= static_cast<int>(pendingCorners_.size()) || pendingCorners_[idx] == 0)
        return;
    // Entries hold the filter index plus 1. It must be read before ForgetCorners sets the entry to
    // 0.
    const dtQueryFilter* filter = crowd_->getFilter(pendingCorners_[idx] - 1);
    ForgetCorners(idx);
    dtCrowdAgent* ag = crowd_->getEditableAgent(idx);
    ag->ncorners = ag->corridor.findCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys,
                                            DT_CROWDAGENT_MAX_CORNERS, query_, filter);
}

// Lowers the count only when the entry was set, so it may be called for a slot with nothing
// pending.
void World::ForgetCorners(int idx) const {
    if (idx < static_cast<int>(pendingCorners_.size()) && pendingCorners_[idx] != 0) {
        pendingCorners_[idx] = 0;
        --pendingCount_;
    }
}

// Being in the crowd is not enough: an agent seated where no polygon was near holds a slot but
// does not walk.
bool World::OnMesh(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = CrowdAgent(a);
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

// The starting place is `at` if given, else the crowd's position, else the last position_. The
// agent is removed and added anew because addAgent is what looks up the polygon beneath it.
void World::Seat(NavMeshAgent& a, bool keepVelocity, const Vec3* at) {
    float vel[3] = {0.f, 0.f, 0.f};
    if (at) a.position_ = *at;
    if (const dtCrowdAgent* ag = CrowdAgent(a)) {
        if (!at) a.position_ = ToVec(ag->npos);
        if (keepVelocity) dtVcopy(vel, ag->vel);
        ForgetCorners(a.crowdIndex_);
        crowd_->removeAgent(a.crowdIndex_);
        a.crowdIndex_ = -1;
    }
    const dtCrowdAgentParams params = ParamsOf(a);
    int idx = crowd_->addAgent(&a.position_.x, &params);
    if (idx < 0 && capacity_ < kMaxAgents) {
        // Full: twice the room, everyone seated again, then this one.
        Reserve(capacity_ * 2);
        // Reserve seats all listed agents, usually this one too; adding it again would give it two
        // slots.
        if (a.crowdIndex_ >= 0) return;  // seated by the growth itself
        idx = crowd_->addAgent(&a.position_.x, &params);
    }
    if (idx < 0) {
        if (!warnedFull_)
            Log::Warning("navigation: the crowd holds ", kMaxAgents, " agents; more stay off the mesh");
        warnedFull_ = true;
        return;
    }
    a.crowdIndex_ = idx;
    ForgetCorners(idx);
    // What the crowd was last told. StepCrowd compares against this and sends parameters only
    // after a change.
    a.pushed_[0] = a.speed;
    a.pushed_[1] = a.acceleration;
    a.pushed_[2] = a.radius;
    a.pushed_[3] = a.height;
    a.pushed_[4] = a.obstacleAvoidance ? 1.f : 0.f;
    a.pushedFilter_ = AreaMaskBits(a.areaMask);
    dtCrowdAgent* ag = crowd_->getEditableAgent(idx);
    // A reused crowd slot keeps the corners of its last agent.
    ag->ncorners = 0;
    // No polygon near: the agent keeps its slot and place, and ReseatAll tries again when data
    // changes.
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    dtVcopy(ag->vel, vel);
    // The crowd may have moved the start onto the nearest polygon.
    a.position_ = ToVec(ag->npos);
    Request(a, true);
}

void World::ReseatAll() {
    for (NavMeshAgent* a : agents_) Seat(*a, true, nullptr);
    // Nodes that follow their agents land on the new mesh at once rather than a frame later.
    for (NavMeshAgent* a : agents_) {
        if (!a->updatePosition || !OnMesh(*a)) continue;
        a->GetNode()->SetPosition(a->position_);
        // Read back from the node, so the next StepCrowd does not take this write, or any rounding
        // in the node's transform, for a move by the game.
        a->lastWritten_ = a->GetNode()->Position();
    }
}

bool World::Request(NavMeshAgent& a, bool force) {
    dtCrowdAgent* ag = EditableAgent(a);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    const int idx = a.crowdIndex_;
    // A stopped agent is asked for zero velocity, so it brakes and keeps its destination; without
    // a destination the target is cleared.
    if (!a.hasDestination_ || a.isStopped_) {
        const float zero[3] = {0.f, 0.f, 0.f};
        if (a.hasDestination_)
            crowd_->requestMoveVelocity(idx, zero);
        else
            crowd_->resetMoveTarget(idx);
        return a.hasDestination_;
    }
    // Skips a new path when the destination moved less than 1 mm on each axis and the target still
    // stands. The zero velocity of a stopped agent counts as standing, so resuming towards the
    // same point takes `force`.
    if (!force && a.requestedRef_ != 0 && std::abs(a.requested_.x - a.destination_.x) < 1e-3f &&
        std::abs(a.requested_.y - a.destination_.y) < 1e-3f &&
        std::abs(a.requested_.z - a.destination_.z) < 1e-3f && ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
        ag->targetState != DT_CROWDAGENT_TARGET_FAILED)
        return true;
    const dtQueryFilter* filter = crowd_->getFilter(ag->params.queryFilterType);
    dtPolyRef ref = 0;
    float nearest[3];
    query_->findNearestPoly(&a.destination_.x, kDestinationExtents, filter, &ref, nearest);
    // Recorded even when nothing is found: a requestedRef_ of 0 makes the next unforced call
    // search again.
    a.requested_ = a.destination_;
    a.requestedRef_ = ref;
    if (!ref) {
        crowd_->resetMoveTarget(idx);
        a.target_ = a.destination_;
        return false;
    }
    a.target_ = ToVec(nearest);
    a.arrived_ = false;
    crowd_->requestMoveTarget(idx, ref, nearest);
    return true;
}

void World::MoveSimulated(NavMeshAgent& a, const Vec3& position) {
    dtCrowdAgent* ag = EditableAgent(a);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) {
        a.position_ = position;
        if (ag) dtVcopy(ag->npos, &position.x);
        return;
    }
    const dtQueryFilter* filter = crowd_->getFilter(ag->params.queryFilterType);
    // Slides along the mesh surface from the current polygon, so the agent can end short of
    // `position` at an edge.
    ag->corridor.movePosition(&position.x, query_, filter);
    dtVcopy(ag->npos, ag->corridor.getPos());
    a.position_ = ToVec(ag->npos);
    // A manual step may pass a corner between two crowd steps: steer from where it is now. The
    // corners are found when first read; the crowd's step finds them itself anyway.
    ForgetCorners(a.crowdIndex_);
    if (HasCorridor(ag->targetState)) {
        pendingCorners_[a.crowdIndex_] = static_cast<unsigned char>(ag->params.queryFilterType + 1);
        // ForgetCorners above has emptied the entry, so a second manual step before the crowd's is
        // not counted twice.
        ++pendingCount_;
    }
}

// The first loop runs even when dt is 0, so moved nodes and changed settings reach the crowd while
// time stands still.
void World::StepCrowd(float dt) {
    if (agents_.empty()) return;
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        Node* node = a->GetNode();
        if (a->updatePosition) {
            const Vec3 p = node->Position();
            if (!a->wasUpdatingPosition_) {
                // updatePosition was just switched on: wherever the node stands is the baseline,
                // not a move by the game.
                a->lastWritten_ = p;
            } else if (!(std::abs(p.x - a->lastWritten_.x) < 1e-4f &&
                         std::abs(p.y - a->lastWritten_.y) < 1e-4f &&
                         std::abs(p.z - a->lastWritten_.z) < 1e-4f)) {
                // The game moved the node: the agent goes with it, keeping its destination.
                Seat(*a, false, &p);
                a->lastWritten_ = p;
            }
        }
        a->wasUpdatingPosition_ = a->updatePosition;
        // Seating above may have left the agent without a slot.
        if (a->crowdIndex_ < 0) continue;
        const int filter = AreaMaskBits(a->areaMask);
        if (a->pushed_[0] != a->speed || a->pushed_[1] != a->acceleration || a->pushed_[2] != a->radius ||
            a->pushed_[3] != a->height || a->pushed_[4] != (a->obstacleAvoidance ? 1.f : 0.f) ||
            a->pushedFilter_ != filter) {
            const dtCrowdAgentParams params = ParamsOf(*a);
            crowd_->updateAgentParameters(a->crowdIndex_, &params);
            a->pushed_[0] = a->speed;
            a->pushed_[1] = a->acceleration;
            a->pushed_[2] = a->radius;
            a->pushed_[3] = a->height;
            a->pushed_[4] = a->obstacleAvoidance ? 1.f : 0.f;
            if (a->pushedFilter_ != filter) {
                a->pushedFilter_ = filter;
                // The current path was found with the old areas, so it is asked for anew.
                Request(*a, true);
            }
        }
    }
    if (dt <= 0.f) return;

    // The crowd finds the corners of every walking agent with a path and a target it keeps; the
    // rest keep what a manual step left them.
    if (pendingCount_ > 0) {
        for (int i = 0; i < static_cast<int>(pendingCorners_.size()); ++i) {
            if (pendingCorners_[i] == 0) continue;
            const dtCrowdAgent* ag = crowd_->getAgent(i);
            const bool crowdFinds = ag->active && ag->state == DT_CROWDAGENT_STATE_WALKING &&
                                    ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
                                    ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY &&
                                    query_->isValidPolyRef(ag->targetRef, crowd_->getFilter(ag->params.queryFilterType));
            // Either branch clears the entry, so nothing is pending when the crowd steps.
            if (crowdFinds)
                ForgetCorners(i);
            else
                TakeCorners(i);
        }
    }

    crowd_->update(dt, nullptr);

    for (NavMeshAgent* a : agents_) {
        dtCrowdAgent* ag = EditableAgent(*a);
        if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
        a->position_ = ToVec(ag->npos);
        if (a->hasDestination_ && !a->arrived_ && !a->isStopped_ &&
            ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            const float left = a->RemainingDistance();
            // The corner list has a fixed length, so its last corner is the end of the path only
            // when flagged so.
            const bool endInView =
                ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
            // With a stopping distance the agent brakes early enough to come to rest at its edge
            // (a frame's travel included); without one the crowd's own slow-down settles it on
            // the point.
            float brake = 0.f;
            if (a->stoppingDistance > kArrivalEpsilon) {
                const float v = dtVlen(ag->vel);
                // Braking distance less one frame's travel. At 4 m/s, 8 m/s² and dt 0.02 that is
                // 16 / 16 - 0.08 = 0.92 m, so with a stopping distance of 2 m braking starts 2.92
                // m before the end.
                brake = a->acceleration > 0.f ? std::max(v * v / (2.f * a->acceleration) - v * dt, 0.f) : 0.f;
            }
            if (endInView && left <= std::max(a->stoppingDistance + brake, kArrivalEpsilon)) {
                a->arrived_ = true;
                if (a->stoppingDistance > kArrivalEpsilon) {
                    const float zero[3] = {0.f, 0.f, 0.f};
                    crowd_->requestMoveVelocity(a->crowdIndex_, zero);
                }
            }
        }
        Node* node = a->GetNode();
        if (a->updatePosition) {
            node->SetPosition(a->position_);
            a->lastWritten_ = node->Position();
        }
        if (a->updateRotation) {
            const Vec3 v(ag->vel[0], 0.f, ag->vel[2]);
            // Below 0.01 m/s the direction says little, so the node keeps its heading.
            if (v.x * v.x + v.z * v.z > 1e-4f)
                node->SetRotation(math::RotateTowards(node->Rotation(), math::LookRotation(v),
                                                      std::max(a->angularSpeed, 0.f) * dt));
        }
    }
}

// ---- builds ----------------------------------------------------------------------------------

std::shared_ptr<AsyncOperation> World::StartBuild(const NavMeshBuildSettings& settings,
                                                  NavMeshBuildSources sources,
                                                  std::function<void(std::shared_ptr<NavMeshData>)> apply) {
    auto op = std::make_shared<AsyncOperation>();
    // Unbound, no frame would call FinishBuilds. `apply` then runs before this returns, and the
    // caller gets an operation already finished.
    if (!bound_) {
        apply(NavMeshBuilder::Build(settings, sources));
        op->Finish();
        return op;
    }
    auto job = std::make_shared<BuildJob>();
    job->settings = settings;
    job->sources = std::move(sources);
    job->apply = std::move(apply);
    job->op = op;
    // The thread needs no share in the job: wherever jobs are dropped, the thread is joined first.
    BuildJob* raw = job.get();
    job->thread = std::thread([raw] {
        raw->result = NavMeshBuilder::Build(raw->settings, raw->sources);
        // Pairs with the acquire in FinishBuilds, so whoever sees done also sees result.
        raw->done.store(true, std::memory_order_release);
    });
    jobs_.push_back(std::move(job));
    return op;
}

void World::FinishBuilds() {
    if (jobs_.empty()) return;
    // Taken out first: applying a result may start another build.
    // Only the leading run of finished builds goes: one that ended early waits for those started
    // before it, so the order never depends on the threads' timing.
    std::vector<std::shared_ptr<BuildJob>> finished;
    auto it = jobs_.begin();
    // With builds A, B and C started in that order and only A unfinished, nothing lands; once A
    // ends, all three do. buildsLandNextFrame takes every job, finished or not, and the join below
    // waits for it.
    while (it != jobs_.end() && (buildsLandNextFrame || (*it)->done.load(std::memory_order_acquire))) {
        finished.push_back(std::move(*it));
        ++it;
    }
    jobs_.erase(jobs_.begin(), it);
    for (auto& job : finished) {
        job->thread.join();
        // Applied before Finish, so whoever waits on the operation finds the result in place. A
        // build started by apply goes into jobs_ and waits for a later call.
        job->apply(std::move(job->result));
        job->op->Finish();
    }
}

}  // namespace holdout::nav
