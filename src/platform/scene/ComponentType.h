// What the engine knows of a component class: its name, execution rank, which per-frame hooks it
// overrides and how to make one. Filled in once per class, the first time the class is used.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace holdout {

class Collider;
class Component;

enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookPhysicsUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    /// Not a per-frame hook: the class hears trigger contacts (overrides OnTriggerEnter/Stay/Exit).
    kHearsTriggers = 1u << 3,
};

struct ComponentType {
    std::string name;
    std::type_index id = typeid(void);
    int executionRank = 0;
    uint32_t hooks = 0;
    /// Small and unique per class, from 1: what component lookups key their cast tables by.
    uint32_t index = 0;
    /// Null for abstract classes.
    std::function<std::unique_ptr<Component>()> factory;
};

namespace detail {
std::string DemangledName(const std::type_info& info);
/// The next free ComponentType::index.
uint32_t NextComponentTypeIndex();
}  // namespace detail

/// The descriptor of component class T. A class may declare `static constexpr int kExecutionRank`
/// (lower runs first; the early managers use -3000) and `static constexpr const char* kTypeName`.
template <class T>
const ComponentType& TypeOf() {
    static const ComponentType type = [] {
        ComponentType t;
        if constexpr (requires { T::kTypeName; })
            t.name = T::kTypeName;
        else
            t.name = detail::DemangledName(typeid(T));
        t.id = typeid(T);
        t.index = detail::NextComponentTypeIndex();
        if constexpr (requires { T::kExecutionRank; }) t.executionRank = T::kExecutionRank;
        // A hook sits in the engine's per-frame list only if the class overrides it.
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) t.hooks |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::PhysicsUpdate), void (Component::*)()>)
            t.hooks |= kHookPhysicsUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            t.hooks |= kHookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider*)> ||
                      !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider*)> ||
                      !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider*)>)
            t.hooks |= kHearsTriggers;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.factory = [] { return std::unique_ptr<Component>(new T()); };
        return t;
    }();
    return type;
}

}  // namespace holdout
