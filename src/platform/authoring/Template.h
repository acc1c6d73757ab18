// Templates: authored node trees (assets/templates/) that Instantiate copies into a scene. A
// template's identity (its address) is stable for the whole run, so it can key pools.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/authoring/Asset.h"
#include "platform/scene/Node.h"

namespace holdout {

class Template : public Asset {
public:
    ~Template() override;
    /// The template's root as authored: an inactive copy that never runs any step. Read its
    /// components' authored fields from here (e.g. a pooled object's pool size).
    Node* Prototype() const;
    /// A new copy of the tree under `parent` (null: the root of the active scene), its creation
    /// and enable steps run inside the call. Null (and logged) if building failed.
    Node* Instantiate(Node* parent = nullptr) const;
    /// As Instantiate, placed at a world pose.
    Node* Instantiate(const glm::vec3& position, const glm::quat& rotation, Node* parent = nullptr) const;
    /// Builds the tree in the holding scene (not live), so nothing runs until it is placed.
    Node* InstantiateInactive() const;
    /// Builds copies ahead, in the holding scene where nothing runs, until `count` wait there.
    /// Instantiate takes them first, so the frame that needs a copy only places it and runs its
    /// creation and enable steps: nothing is read or resolved then. Call it where a pause costs
    /// nothing (a scene load).
    void Stock(int count) const;
    /// Copies built ahead and waiting (one destroyed meanwhile, with the holding scene of an
    /// engine that ended, counts until Instantiate or Stock passes over it).
    size_t Stocked() const;
    /// Whether a component of the root node, as authored, passes `is` (a test of its class). True while
    /// the template is still loading (a template that names itself), since there is nothing to look at yet.
    bool RootHas(bool (*is)(const Component*)) const;

    // Filled by the asset database.
    struct Data;
    std::shared_ptr<const Data> data;

private:
    Node* Build(Node* parent, const glm::vec3* position, const glm::quat* rotation) const;

    mutable Node* prototype_ = nullptr;
    mutable Ref<Node> prototypeRef_;
    /// Copies built ahead, each with its root's authored active flag.
    struct Stocked_ {
        Ref<Node> root;
        bool active = true;
    };
    mutable std::deque<Stocked_> stock_;
};

/// A reference to a template whose root carries a component of type T (`template.Get(true)` style
/// call sites keep one of these). Tests false when unset.
template <class T>
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(const Template* t) : template_(t) {}
    const Template* Get() const { return template_; }
    explicit operator bool() const { return template_ != nullptr; }
    bool operator==(const TemplateRef& o) const { return template_ == o.template_; }
    /// The root component of the authored prototype, for reading authored values; null if unset.
    T* Prototype() const {
        if (!template_) return nullptr;
        Node* n = template_->Prototype();
        return n ? n->GetComponent<T>() : nullptr;
    }
    /// A new copy; returns its root component T (null if it has none).
    T* Instantiate(Node* parent = nullptr) const {
        if (!template_) return nullptr;
        Node* n = template_->Instantiate(parent);
        return n ? n->GetComponent<T>() : nullptr;
    }

private:
    const Template* template_ = nullptr;
};

}  // namespace holdout
