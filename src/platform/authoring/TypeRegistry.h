// The names authored data may use for component and data-asset types. Each subsystem registers
// its types once at start-up (the app, or a test, calls the subsystem's Register function).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace holdout {

struct AssetTypeInfo {
    std::string name;
    std::function<std::unique_ptr<Asset>()> factory;
    const TypeSchema* schema = nullptr;
    /// The asset as the class its schema describes (the address may differ from the Asset base).
    void* (*cast)(Asset*) = nullptr;
};

struct ComponentTypeInfo {
    const ComponentType* type = nullptr;
    const TypeSchema* schema = nullptr;
    /// The component as the class its schema describes.
    void* (*cast)(Component*) = nullptr;
    /// True for components of this class or one derived from it ("path#Base" finds a derived one).
    bool (*isInstance)(const Component*) = nullptr;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    /// Registers component class T under its type name (T::kTypeName or the class name).
    /// Registering again is harmless.
    template <class T>
    void RegisterComponent() {
        const ComponentType& t = TypeOf<T>();
        components_[t.name] =
            ComponentTypeInfo{&t, &SchemaOf<T>(), [](Component* c) -> void* { return static_cast<T*>(c); },
                              [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }};
        byPointerType_[typeid(T*)] = t.name;
    }
    /// Registers data-asset class T under `name` (default: the class name).
    template <class T>
    void RegisterAsset(std::string name = {}) {
        if (name.empty()) name = detail::DemangledName(typeid(T));
        assets_[name] = AssetTypeInfo{name, [] { return std::unique_ptr<Asset>(new T()); }, &SchemaOf<T>(),
                                      [](Asset* a) -> void* { return static_cast<T*>(a); }};
    }

    /// Null if no such type was registered.
    const ComponentTypeInfo* FindComponent(const std::string& name) const;
    const AssetTypeInfo* FindAsset(const std::string& name) const;
    /// The component class whose pointer type is `pointerType` (typeid(T*), which code that only
    /// declares T can name), or null.
    const ComponentTypeInfo* FindComponentByPointerType(const std::type_info& pointerType) const;

private:
    std::map<std::type_index, std::string> byPointerType_;
    std::map<std::string, ComponentTypeInfo> components_;
    std::map<std::string, AssetTypeInfo> assets_;
};

}  // namespace holdout
