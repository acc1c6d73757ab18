// A scene: the root nodes of one loaded world (or of the scene that survives loads).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Node.h"

namespace holdout {

class Scene {
public:
    explicit Scene(std::string name, bool live = true) : name_(std::move(name)), live_(live) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    /// Nodes of a live scene are active in the hierarchy when active themselves. The holding
    /// area where templates are built before they enter a scene is not live.
    bool IsLive() const { return live_; }

    /// A new root node; its components' steps run as they are added.
    Node* CreateNode(std::string name);
    const NodeList& Roots() const { return roots_; }

    /// First component of type T in the scene (active nodes only unless asked), or null.
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (const auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    /// Runs the disable and destroy steps of every component and frees every node.
    void Clear();

private:
    friend class Node;
    friend class Engine;
    friend class SceneManager;
    void AdoptRoot(std::unique_ptr<Node> node);
    std::unique_ptr<Node> ReleaseRoot(Node* node);
    void SetLive(bool live) { live_ = live; }

    std::string name_;
    bool live_;
    NodeList roots_;
};

}  // namespace holdout
