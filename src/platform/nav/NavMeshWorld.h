// The navigation world behind the NavMesh facade and the components: one Detour mesh that every
// surface adds its tiles to, one query object, one crowd that every agent lives in, and the
// builds still running on worker threads. Engine-side only; game code uses NavMesh and the
// components.
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshData.h"
#include "platform/scene/AsyncOperation.h"

namespace holdout {

class NavMeshAgent;

namespace nav {

/// The crowd's first capacity. A full crowd doubles (every agent is seated again), and a scene
/// can reserve room for the population it authors up front (NavMesh::ReserveAgents).
inline constexpr int kInitialAgents = 64;
/// The most agents the crowd ever holds; agents past it stay off the mesh (said once in the log).
inline constexpr int kMaxAgents = 8192;

class World {
public:
    /// The world of the running engine; made (and hooked into the engine's frame) on first use.
    static World& Get();

    ~World();

    // ---- data ----
    /// 0 when refused (another grid; logged).
    int AddData(std::shared_ptr<const NavMeshData> data);
    void RemoveData(int instance);
    void RemoveAllData();
    bool Contains(int instance) const;
    bool HasPolygons() const { return tileCount_ > 0; }

    dtNavMeshQuery& Query() { return *query_; }
    /// A filter admitting the areas of `areaMask` (Jump costs double, as it is a detour).
    static dtQueryFilter MakeFilter(int areaMask);

    // ---- agents ----
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    /// The agent's crowd record while it is in the crowd, else null.
    const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
    bool OnMesh(const NavMeshAgent& agent) const;
    /// (Re)places the agent in the crowd at `at` (null: its simulated position); its destination
    /// is asked for again. keepVelocity carries its motion over (a rebuild), else it starts at rest.
    void Seat(NavMeshAgent& agent, bool keepVelocity, const Vec3* at);
    /// Sends the agent's current request (destination, stop) to the crowd. False when the
    /// agent is off the mesh or the destination has no mesh near it.
    bool Request(NavMeshAgent& agent, bool force);
    void MoveSimulated(NavMeshAgent& agent, const Vec3& position);
    /// Makes room in the crowd for at least `count` agents (at most kMaxAgents).
    void Reserve(int count);
    int Capacity() const { return capacity_; }
    int AgentCount() const { return static_cast<int>(agents_.size()); }
    /// Steps the crowd by dt seconds and moves and turns the nodes that follow their agents.
    void StepCrowd(float dt);

    // ---- builds ----
    /// Builds on a worker thread; `apply` runs on the main thread at the start of the frame after
    /// the build ends, then the operation completes. Without a running engine the build runs at
    /// once.
    std::shared_ptr<AsyncOperation> StartBuild(const NavMeshBuildSettings& settings,
                                               NavMeshBuildSources sources,
                                               std::function<void(std::shared_ptr<NavMeshData>)> apply);
    /// Applies finished builds in the order they were started, never a later one before an
    /// earlier one, so tiles land in the same order on every run.
    void FinishBuilds();
    /// See NavMesh::SetBuildsLandNextFrame.
    static inline bool buildsLandNextFrame = false;
    size_t RunningBuilds() const { return jobs_.size(); }

private:
    struct Instance {
        int id = 0;
        int layer = 0;
        std::shared_ptr<const NavMeshData> data;
        std::vector<dtTileRef> tiles;
    };
    struct BuildJob {
        NavMeshBuildSettings settings;
        NavMeshBuildSources sources;
        std::shared_ptr<NavMeshData> result;
        std::atomic<bool> done{false};
        std::thread thread;
        std::function<void(std::shared_ptr<NavMeshData>)> apply;
        std::shared_ptr<AsyncOperation> op;
    };

    World();
    void Bind();
    void Unbind();
    void CreateMesh(const NavMeshGrid& grid);
    /// (Re)makes the crowd over the current mesh with room for capacity_ agents; it is empty then.
    void InitCrowd();
    void ReseatAll();
    int FilterIndex(int areaMask);
    dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent);
    dtCrowdAgent* EditableAgent(const NavMeshAgent& agent);
    /// Finds the corners a manual step left for later, if any (see MoveSimulated).
    void TakeCorners(int crowdIndex) const;
    void ForgetCorners(int crowdIndex) const;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    NavMeshGrid grid_;
    int tileCount_ = 0;
    std::vector<Instance> instances_;
    int nextInstance_ = 1;
    std::vector<NavMeshAgent*> agents_;
    int filterMasks_[DT_CROWD_MAX_QUERY_FILTER_TYPE];
    std::vector<std::shared_ptr<BuildJob>> jobs_;
    int capacity_ = kInitialAgents;
    // Per crowd slot: 1 + the filter of a manual step whose corners are still to be found, else 0.
    // The crowd's next step finds them anew, so they are only found when read before it or when
    // that step will not reach them.
    mutable std::vector<unsigned char> pendingCorners_;
    mutable int pendingCount_ = 0;
    bool bound_ = false;
    bool warnedFull_ = false;
    bool warnedFilters_ = false;
};

}  // namespace nav
}  // namespace holdout
