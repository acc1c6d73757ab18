// A hook told whenever a node's world pose or layer may have changed: its own move, an
// ancestor's, a re-parent or a layer change. One notice stands for every further move until the
// node is looked at again (its pose or TransformVersion read), so a watcher reads the node when
// it acts on the notice. The physics world watches the nodes its colliders and bodies sit on, so
// it syncs only what moved.
#pragma once

namespace holdout {

class Node;

/// Linked into the node it watches (no allocation); the watcher unlinks itself before it goes.
/// Called inside the node's setter, so it must only take note (no scene changes).
class NodeWatcher {
public:
    virtual void OnNodeChanged() = 0;

protected:
    NodeWatcher() = default;
    NodeWatcher(const NodeWatcher&) = delete;
    NodeWatcher& operator=(const NodeWatcher&) = delete;
    ~NodeWatcher() = default;

private:
    friend class Node;
    NodeWatcher* nextWatcher_ = nullptr;
};

}  // namespace holdout
