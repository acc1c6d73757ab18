#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace holdout {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("KeptAcrossLoads")),
      holding_(std::make_unique<Scene>("Holding", false)) {}

SceneManager::~SceneManager() {
    ClearAll();
}

// Empties the scenes but keeps the Scene objects. Queued operations are dropped without a call to
// Finish.
void SceneManager::ClearAll() {
    if (active_) active_->Clear();
    if (persistent_) persistent_->Clear();
    if (holding_) holding_->Clear();
    pendingSync_.clear();
    asyncOps_.clear();
}

bool SceneManager::LoadScene(const std::string& name) {
    lastError_.clear();
    if (!source_) {
        lastError_ = "no scene source is set";
        Log::Error("cannot load scene '", name, "': ", lastError_);
        return false;
    }
    std::string error;
    auto prepared = source_->Prepare(name, error);
    if (!prepared) {
        lastError_ = error;
        Log::Error("cannot load scene '", name, "': ", error);
        return false;
    }
    Engine* engine = Engine::CurrentOrNull();
    if ((engine && engine->InStep()) || switching_ > 0) {
        // The switch waits for the end of the frame; keep what was prepared.
        auto op = std::make_shared<SceneLoadOperation>();
        op->sceneName = name;
        op->prepared = std::move(prepared);
        op->prepareDone = true;
        op->progress = 0.9f;
        asyncOps_.push_back(op);
        return true;
    }
    // The loads waiting now were asked for before this one: once it has switched they are stale.
    // (Loads the new scene's steps ask for come after it and wait on.)
    const auto overtaken = asyncOps_;
    if (!Switch(name, prepared.get(), error)) {
        lastError_ = error;
        Log::Error("cannot load scene '", name, "': ", error);
        return false;
    }
    std::erase_if(asyncOps_, [&](const auto& op) {
        return std::find(overtaken.begin(), overtaken.end(), op) != overtaken.end();
    });
    for (auto& op : overtaken) Supersede(*op, name);
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    asyncOps_.push_back(op);
    return op;
}

void SceneManager::RunPendingLoads() {
    if (asyncOps_.empty()) return;
    // Preparation first. An operation prepared in this call switches at a later end of frame at
    // the earliest, so its 0.9 can be seen for a frame.
    std::vector<SceneLoadOperation*> fresh;
    for (size_t i = 0; i < asyncOps_.size();) {
        auto op = asyncOps_[i];
        if (op->prepareDone) {
            ++i;
            continue;
        }
        if (!source_) {
            op->error = "no scene source is set";
        } else {
            op->prepared = source_->Prepare(op->sceneName, op->error);
        }
        op->prepareDone = true;
        if (!op->prepared) {
            lastError_ = op->error;
            Log::Error("cannot load scene '", op->sceneName, "': ", op->error);
            asyncOps_.erase(asyncOps_.begin() + static_cast<std::ptrdiff_t>(i));
            op->isDone = true;
            op->completed.Invoke(*op);
            continue;
        }
        op->progress = 0.9f;
        fresh.push_back(op.get());
        ++i;
    }
    // The last ready one (prepared before this call, activation allowed) wins; earlier ready
    // ones end without a switch. Held ones asked after it wait on; held ones asked before it are
    // stale once it switches (released later, they would go back to an older scene), so they end
    // without a switch too.
    auto ready = [&](const SceneLoadOperation& op) {
        return op.prepareDone && op.allowSceneActivation &&
               std::find(fresh.begin(), fresh.end(), &op) == fresh.end();
    };
    auto last =
        std::find_if(asyncOps_.rbegin(), asyncOps_.rend(), [&](const auto& op) { return ready(*op); });
    if (last == asyncOps_.rend()) return;
    std::shared_ptr<SceneLoadOperation> winner = *last;
    const size_t winnerIndex = static_cast<size_t>(std::distance(asyncOps_.begin(), last.base()) - 1);
    std::vector<std::shared_ptr<SceneLoadOperation>> superseded;
    for (size_t i = 0; i < asyncOps_.size(); ++i)
        if (i != winnerIndex && (i < winnerIndex || ready(*asyncOps_[i]))) superseded.push_back(asyncOps_[i]);
    std::erase_if(asyncOps_, [&](const auto& op) {
        return op == winner || std::find(superseded.begin(), superseded.end(), op) != superseded.end();
    });
    for (auto& op : superseded) Supersede(*op, winner->sceneName);
    std::string error;
    if (!Switch(winner->sceneName, winner->prepared.get(), error)) {
        winner->error = error;
        lastError_ = error;
        Log::Error("cannot load scene '", winner->sceneName, "': ", error);
    }
    winner->prepared.reset();
    winner->Finish();
}

void SceneManager::Supersede(SceneLoadOperation& op, const std::string& winner) {
    op.error = "superseded by the later load of '" + winner + "'";
    op.prepared.reset();
    op.Finish();
}

bool SceneManager::Switch(const std::string& sceneName, const void* prepared, std::string& error) {
    // The name may belong to something the switch destroys (the active scene itself).
    const std::string name = sceneName;
    Engine& engine = Engine::Current();
    // Loads asked for by the steps below wait for the end of a frame.
    struct Depth {
        int& n;
        explicit Depth(int& v) : n(v) { ++n; }
        ~Depth() { --n; }
    } depth(switching_);
    engine.FlushDestroys();
    std::string oldName = active_->Name();
    active_->Clear();
    SceneEnded.Invoke(oldName);

    active_ = std::make_unique<Scene>(name, false);
    if (!source_->Build(name, prepared, *active_, error)) {
        active_->Clear();
        active_->SetLive(true);
        return false;
    }
    // The whole scene comes alive in one batch, so creation steps run in rank order across it.
    active_->SetLive(true);
    std::vector<Component*> batch;
    for (auto& root : active_->Roots())
        if (root->ActiveSelf() && !root->ActiveInHierarchy()) root->CollectBecomingActive(batch);
    engine.RunActivation(batch);
    SceneLoaded.Invoke(*active_);
    return true;
}

void SceneManager::KeepAcrossLoads(Node* node) {
    if (!IsAlive(node)) return;
    if (node->GetScene() == persistent_.get()) return;
    // ReleaseRoot searches only the scene's roots, so a child must become one first.
    if (node->Parent()) node->SetParent(nullptr, true);
    Scene* from = node->GetScene();
    std::unique_ptr<Node> owned = from->ReleaseRoot(node);
    if (!owned) return;
    // AdoptRoot sets the scene on the root alone; its descendants need this call.
    node->SetSceneRecursive(persistent_.get());
    persistent_->AdoptRoot(std::move(owned));
}

void SceneManager::TakeFromHolding(Node* root, Node* parent) {
    if (!IsAlive(root) || root->GetScene() != holding_.get() || root->Parent()) return;
    if (parent) {
        root->SetParent(parent, false);
        return;
    }
    std::unique_ptr<Node> owned = holding_->ReleaseRoot(root);
    if (!owned) return;
    root->SetSceneRecursive(active_.get());
    active_->AdoptRoot(std::move(owned));
    root->RefreshActivation();
}

}  // namespace holdout
