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
    roots_.PushBack(std::move(node));
    return raw;
}

void Scene::AdoptRoot(std::unique_ptr<Node> node) {
    node->scene_ = this;
    node->parent_ = nullptr;
    roots_.PushBack(std::move(node));
}

std::unique_ptr<Node> Scene::ReleaseRoot(Node* node) {
    return roots_.Take(node);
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
            roots_.Take(root);
        }
        if (!roots_.empty() && roots_.back().get() == root) roots_.Take(root);
    }
}

}  // namespace holdout
