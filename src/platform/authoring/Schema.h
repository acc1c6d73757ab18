// Authored fields: every component, data asset and authored plain record registers its fields
// once, and the loaders fill them from JSON by name.
//
//   void Damagable_Resource::Describe(Schema<Damagable_Resource>& s) {
//       s.Base<Damagable>()
//        .Field("reviveTime", &Damagable_Resource::reviveTime)
//        .Field("graphic", &Damagable_Resource::graphic);
//   }
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/ComponentType.h"

namespace holdout {

using Json = nlohmann::json;

class Node;
class Component;
class Asset;
class Template;
struct ComponentType;
template <class T>
class Ref;

/// What field readers need from the loader: error reporting, deferred references, lookups.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Records a loading error at a JSON path ("/components/2/maxHP"). Loading then fails.
    virtual void Error(const std::string& jsonPath, const std::string& message) = 0;
    /// Resolves a node path once the whole tree of the file exists; `assign` gets null if the
    /// path leads nowhere (after the error has been reported).
    virtual void DeferNode(const std::string& jsonPath, const std::string& nodePath,
                           std::function<void(Node*)> assign) = 0;
    /// As DeferNode, for "path#Type" (Type empty: `accept` is offered every component of the node
    /// in order and returns true for the one it takes).
    virtual void DeferComponent(const std::string& jsonPath, const std::string& nodePath,
                                const std::string& typeName, std::function<bool(Component*)> accept,
                                const std::string& expected) = 0;
    /// The data asset with this key ("items/Wood"), loading it on first use; null after an error.
    virtual Asset* FindAsset(const std::string& jsonPath, const std::string& key) = 0;
    /// The template with this key ("world/Tree"); null after an error.
    virtual Template* FindTemplate(const std::string& jsonPath, const std::string& key) = 0;
    /// Layer index of an authored layer name, or -1 after an error.
    virtual int LayerIndex(const std::string& jsonPath, const std::string& name) = 0;
    /// True while the data is read for the first time and checked; false when a tree that was
    /// checked before is built again (an instance), so checks that only data can fail are skipped.
    virtual bool Checking() const { return true; }
};

/// How a value of type M is read from JSON. Specialised in FieldCodecs.h.
template <class M, class Enable = void>
struct FieldCodec;

struct FieldInfo {
    std::string name;
    std::function<void(void* object, const Json& value, LoadContext& ctx, const std::string& path)> read;
    /// For a member field: a copy of the member as `read` left it in `object`, and its assignment to
    /// the member of another object. A tree built again from the same data copies a value read once
    /// rather than reading its text again (see TreeBuilder). Null for fields read by hand.
    std::shared_ptr<const void> (*capture)(const void* object, const void* member) = nullptr;
    void (*apply)(void* object, const void* member, const void* value) = nullptr;
    /// The member pointer `capture` and `apply` read (held as bytes; they know its type).
    std::shared_ptr<const void> member = nullptr;
};

struct TypeSchema {
    /// The class's authored name (its kTypeName, else the class name); used in error messages.
    std::string name;
    std::vector<FieldInfo> fields;
    const TypeSchema* base = nullptr;
    void* (*toBase)(void*) = nullptr;

    /// Finds a field here or in a base; `object` is adjusted to the class that declares it.
    const FieldInfo* Find(const std::string& field, void*& object) const {
        for (const auto& f : fields)
            if (f.name == field) return &f;
        if (!base) return nullptr;
        object = toBase(object);
        return base->Find(field, object);
    }
};

template <class T>
class Schema;

namespace detail {
template <class M>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class E>
struct IsRef<std::vector<E>> : IsRef<E> {};
}  // namespace detail

template <class M>
bool ReadWholeNumber(const Json& v, M& out, std::string& problem);
bool ReadAssetFilePath(const Json& v, std::string& out, std::string& problem);

namespace detail {
template <class T>
concept Describable = requires(Schema<T>& s) {
    T::Describe(s);
};
}  // namespace detail

/// The schema of T, built once from T::Describe (empty for classes without one).
template <class T>
const TypeSchema& SchemaOf();

template <class T>
class Schema {
public:
    explicit Schema(TypeSchema& schema) : schema_(schema) {}

    /// Authored fields of base class B apply to T too.
    template <class B>
    Schema& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base of T");
        schema_.base = &SchemaOf<B>();
        schema_.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }

    template <class M, class C>
    Schema& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the member must belong to T");
        schema_.fields.push_back(FieldInfo{
            name, [member](void* object, const Json& value, LoadContext& ctx, const std::string& path) {
                FieldCodec<M>::Read(static_cast<T*>(object)->*member, value, ctx, path);
            }});
        Copyable<M, C>(member);
        return *this;
    }

    /// A whole-number field whose authored value must lie in [low, high]: counts and sizes that drive
    /// allocation (pool sizes, particle counts) are bounded so a slip of the keyboard cannot ask for
    /// gigabytes.
    template <class M, class C>
    Schema& Field(const char* name, M C::*member, M low, M high) {
        static_assert(std::is_integral_v<M>, "bounds are for whole-number fields");
        schema_.fields.push_back(FieldInfo{
            name,
            [member, low, high](void* object, const Json& value, LoadContext& ctx, const std::string& path) {
                M read{};
                std::string problem;
                if (!ReadWholeNumber(value, read, problem))
                    ctx.Error(path, problem);
                else if (read < low || read > high)
                    ctx.Error(path, "must be between " + std::to_string(low) + " and " +
                                        std::to_string(high) + ", got " + std::to_string(read));
                else
                    static_cast<T*>(object)->*member = read;
            }});
        Copyable<M, C>(member);
        return *this;
    }

    /// A file path field: it must stay inside the assets folder (see ReadAssetFilePath).
    template <class C>
    Schema& AssetFile(const char* name, std::string C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the member must belong to T");
        schema_.fields.push_back(FieldInfo{
            name, [member](void* object, const Json& value, LoadContext& ctx, const std::string& path) {
                std::string read, problem;
                if (ReadAssetFilePath(value, read, problem))
                    static_cast<T*>(object)->*member = std::move(read);
                else
                    ctx.Error(path, problem);
            }});
        return *this;
    }

    /// A field read by hand (for authored values that map onto something other than a member).
    Schema& Custom(const char* name,
                   std::function<void(T&, const Json&, LoadContext&, const std::string&)> read) {
        schema_.fields.push_back(
            FieldInfo{name, [read = std::move(read)](void* object, const Json& value, LoadContext& ctx,
                                                     const std::string& path) {
                          read(*static_cast<T*>(object), value, ctx, path);
                      }});
        return *this;
    }

private:
    /// Lets the field just added be copied from one object to another. References (resolved
    /// against each copy's own tree) are always read.
    template <class M, class C>
    void Copyable(M C::*member) {
        if constexpr (std::is_copy_assignable_v<M> && !detail::IsRef<M>::value) {
            using Member = M C::*;
            FieldInfo& f = schema_.fields.back();
            f.member = std::make_shared<const Member>(member);
            f.capture = [](const void* object, const void* m) -> std::shared_ptr<const void> {
                return std::make_shared<const M>(static_cast<const T*>(object)->*(*static_cast<const Member*>(m)));
            };
            f.apply = [](void* object, const void* m, const void* value) {
                static_cast<T*>(object)->*(*static_cast<const Member*>(m)) = *static_cast<const M*>(value);
            };
        }
    }

    TypeSchema& schema_;
};

template <class T>
const TypeSchema& SchemaOf() {
    static const TypeSchema schema = [] {
        TypeSchema s;
        if constexpr (requires { T::kTypeName; })
            s.name = T::kTypeName;
        else
            s.name = detail::DemangledName(typeid(T));
        if constexpr (detail::Describable<T>) {
            Schema<T> builder(s);
            T::Describe(builder);
        }
        return s;
    }();
    return schema;
}

/// Reads every member of `value` (an object) into `object` by name, base classes' fields included;
/// unknown names are errors. Keys in `skip` are the caller's ("type", "enabled") and are left alone.
void ReadFields(const TypeSchema& schema, void* object, const Json& value, LoadContext& ctx,
                const std::string& path, const std::vector<std::string>& skip = {});

}  // namespace holdout

#include "platform/authoring/FieldCodecs.h"
