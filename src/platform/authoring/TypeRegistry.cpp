/*
 * Looks up registered types by name, or a component by its pointer type, which is first mapped to
 * a name; a miss gives null.
 */
#include "platform/authoring/TypeRegistry.h"

namespace holdout {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const ComponentTypeInfo* TypeRegistry::FindComponentByPointerType(const std::type_info& pointerType) const {
    auto it = byPointerType_.find(std::type_index(pointerType));
    return it == byPointerType_.end() ? nullptr : FindComponent(it->second);
}

const ComponentTypeInfo* TypeRegistry::FindComponent(const std::string& name) const {
    auto it = components_.find(name);
    // The address stays valid as more types are registered, because map entries do not move.
    return it == components_.end() ? nullptr : &it->second;
}

const AssetTypeInfo* TypeRegistry::FindAsset(const std::string& name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : &it->second;
}

}  // namespace holdout
