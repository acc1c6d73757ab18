#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace holdout {

Scene::~Scene() {
    Clear();
}

Node* Scene::CreateNode(std::string name) {
    auto node = std::unique_ptr<Node>(new Node(std::move(name)));
    Node* raw = node.get();
    raw->scene_ = this;
    raw->activeInHierarchy_ = live_;
    roots_.push_back(std::move(node));
    return raw;
}

void Scene::AdoptRoot(std::unique_ptr<Node> node) {
    node->scene_ = this;
    node->parent_ = nullptr;
    roots_.push_back(std::move(node));
}

std::unique_ptr<Node> Scene::ReleaseRoot(Node* node) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [node](auto& p) { return p.get() == node; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    roots_.erase(it);
    return out;
}

void Scene::Clear() {
    if (roots_.empty()) return;
    Engine* engine = Engine::CurrentOrNull();
    // Destroy the roots one by one through the engine so every component gets its disable and
    // destroy steps; nodes created by those steps are swept up by the loop.
    while (!roots_.empty()) {
        Node* root = roots_.back().get();
        if (engine) {
            engine->Destroy(root);
            engine->FlushDestroys();
        } else {
            roots_.pop_back();
        }
        if (!roots_.empty() && roots_.back().get() == root) roots_.pop_back();
    }
}

}  // namespace holdout
