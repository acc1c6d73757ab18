// References in authored data:
//   {"node": "relative/path"}       a node of the same file's tree
//   {"component": "path#Type"}      a component on such a node ("path" alone: the first that fits)
//   {"asset": "items/Wood"}         a data asset under assets/data/
//   {"template": "world/Tree"}      a template under assets/templates/
// null leaves the reference empty.
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"
#include "platform/authoring/Template.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

namespace holdout {

namespace detail {
/// Reads the string under `key` of a reference object; false (with an error) if the shape is wrong.
bool ReferenceKey(const Json& v, const char* key, std::string& out, LoadContext& ctx,
                  const std::string& path);
std::string SplitComponentPath(const std::string& full, std::string& typeName);
/// Empty when the root of `t` carries a component of the class whose pointer type is `pointerType`
/// (or when that cannot be told: the class is not registered, the template is still loading); else
/// what is wrong.
std::string TemplateRootProblem(const Template& t, const std::type_info& pointerType);
}  // namespace detail

template <>
struct FieldCodec<Ref<Node>> {
    static void Read(Ref<Node>& out, const Json& v, LoadContext& ctx, const std::string& path) {
        out.Reset();
        if (v.is_null()) return;
        std::string nodePath;
        if (!detail::ReferenceKey(v, "node", nodePath, ctx, path)) return;
        ctx.DeferNode(path, nodePath, [&out](Node* n) { out = Ref<Node>(n); });
    }
};

/// Component references (also accept {"node": path}: the first component of the type there).
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(Ref<T>& out, const Json& v, LoadContext& ctx, const std::string& path) {
        out.Reset();
        if (v.is_null()) return;
        std::string full, typeName;
        if (v.is_object() && v.contains("node")) {
            if (!detail::ReferenceKey(v, "node", full, ctx, path)) return;
        } else if (!detail::ReferenceKey(v, "component", full, ctx, path)) {
            return;
        }
        std::string nodePath = detail::SplitComponentPath(full, typeName);
        ctx.DeferComponent(
            path, nodePath, typeName,
            [&out](Component* c) {
                if (auto* t = dynamic_cast<T*>(c)) {
                    out = Ref<T>(t);
                    return true;
                }
                return false;
            },
            TypeOf<T>().name);
    }
};

/// Data assets are held by plain pointer: the asset database owns them for the whole run.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, T> && !std::is_same_v<T, Template>>> {
    static void Read(T*& out, const Json& v, LoadContext& ctx, const std::string& path) {
        out = nullptr;
        if (v.is_null()) return;
        std::string key;
        if (!detail::ReferenceKey(v, "asset", key, ctx, path)) return;
        Asset* a = ctx.FindAsset(path, key);
        if (!a) return;
        out = dynamic_cast<T*>(a);
        if (!out) ctx.Error(path, "asset '" + key + "' is not of the expected type");
    }
};

template <>
struct FieldCodec<const Template*> {
    static void Read(const Template*& out, const Json& v, LoadContext& ctx, const std::string& path) {
        out = nullptr;
        if (v.is_null()) return;
        std::string key;
        if (!detail::ReferenceKey(v, "template", key, ctx, path)) return;
        out = ctx.FindTemplate(path, key);
    }
};

template <class T>
struct FieldCodec<TemplateRef<T>> {
    static void Read(TemplateRef<T>& out, const Json& v, LoadContext& ctx, const std::string& path) {
        const Template* t = nullptr;
        FieldCodec<const Template*>::Read(t, v, ctx, path);
        out = TemplateRef<T>(t);
        // What an instance of it is asked for is its root's T: a template without one would only
        // show at play time, as a spawn that makes nothing. (T may be only declared here.)
        if (t && ctx.Checking()) {
            const std::string problem = detail::TemplateRootProblem(*t, typeid(T*));
            if (!problem.empty()) ctx.Error(path, problem);
        }
    }
};

}  // namespace holdout
