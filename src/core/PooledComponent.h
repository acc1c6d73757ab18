// The base of every component whose nodes are reused instead of made and destroyed. Each
// template has one pool, made on first use; taking an object activates it, and deactivating its
// node (or an ancestor's) puts it back.
//
//   Pickup* p = PooledComponent::Get(pickupTemplate, true);
#pragma once

#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Delegate.h"
#include "platform/scene/Node.h"

namespace holdout {

class Pool;

class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void PreLoad() = 0;
};

class PooledComponent : public Component, public IPooledObject {
public:
    /// How many objects the pool adds when it is made or runs empty (read from the template).
    /// The most objects a pool may be authored to start with.
    static constexpr int kMaxInitialPoolSize = 4096;
    int initialPoolSize = 1;
    /// Not read by the pooling itself.
    bool OneTimeUse = false;
    /// When an ancestor is deactivated the object deactivates its own node, and so returns.
    bool disableOnParentDisable = true;
    /// Called once the object's own node is inactive; the pool sets it to put the object back.
    Delegate<void()> OnDestroyEvent;

    int InitialPoolSize() const { return initialPoolSize; }
    void SetInitialPoolSize(int size) { initialPoolSize = size; }
    bool DisableOnParentDisable() const { return disableOnParentDisable; }
    void SetDisableOnParentDisable(bool value) { disableOnParentDisable = value; }

    /// Once, right after the pool made the object (before it is first deactivated).
    virtual void ObjectInitiated() {}
    /// Makes sure this object's template has a pool.
    void PreLoad() override;
    /// Makes this object's template's pool with `count` objects unless it already exists.
    virtual void PreLoad(int count);
    /// The when-disabled step; subclasses that extend it call it.
    void OnDisable() override;

    /// The template this object was made from (null for objects not made by a pool).
    const Template* SourceTemplate() const { return sourceTemplate_; }
    /// Available in its pool (inactive and queued), as opposed to taken.
    bool IsInPool() const { return inPool_; }

    // ---- taking objects: calls are made with the template ----

    /// An object of `tmpl`'s pool, activated if `enable`. Null if the template is unset or broken.
    template <class T>
    static T* Get(const TemplateRef<T>& tmpl, bool enable) {
        return As<T>(Take(tmpl.Get(), enable));
    }
    /// Taken active, then put under `parent` keeping its local values; with `resetTransform` also
    /// at local position zero and identity rotation.
    template <class T>
    static T* Get(const TemplateRef<T>& tmpl, Node* parent, bool resetTransform) {
        return As<T>(Take(tmpl.Get(), parent, resetTransform));
    }
    /// Taken (activated if `enable`), put under `parent` at a local position and rotation.
    template <class T>
    static T* Get(const TemplateRef<T>& tmpl, Node* parent, const Vec3& relativePosition,
                  const Quat& relativeRotation, bool enable) {
        return As<T>(Take(tmpl.Get(), parent, relativePosition, relativeRotation, enable));
    }
    /// Makes `tmpl`'s pool with its InitialPoolSize objects unless it exists.
    template <class T>
    static void PreLoad(const TemplateRef<T>& tmpl) {
        PreLoadTemplate(tmpl.Get(), 0);
    }
    /// Makes `tmpl`'s pool with `count` objects unless it exists (an existing pool stays as it is).
    template <class T>
    static void PreLoad(const TemplateRef<T>& tmpl, int count) {
        PreLoadTemplate(tmpl.Get(), count);
    }

    static PooledComponent* Take(const Template* tmpl, bool enable);
    static PooledComponent* Take(const Template* tmpl, Node* parent, bool resetTransform);
    static PooledComponent* Take(const Template* tmpl, Node* parent, const Vec3& relativePosition,
                                 const Quat& relativeRotation, bool enable);
    /// `count` 0 uses the template's InitialPoolSize.
    static void PreLoadTemplate(const Template* tmpl, int count);

    static void Describe(Schema<PooledComponent>& s);

private:
    friend class Pool;

    template <class T>
    static T* As(PooledComponent* pooled) {
        if (!pooled) return nullptr;
        if (T* t = dynamic_cast<T*>(pooled)) return t;
        return pooled->GetComponent<T>();
    }

    const Template* sourceTemplate_ = nullptr;
    bool inPool_ = false;
};

}  // namespace holdout
