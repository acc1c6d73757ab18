// How authored JSON values become field values: numbers, flags, text, vectors, colours,
// rotations (Euler degrees), curves, lists, enums, nested records, layer masks, and references
// to nodes, components, data assets and templates.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Ref.h"

namespace holdout {

std::string JsonTypeName(const Json& v);

/// A 32-bit layer mask. Authored as a number (-1: every layer), a layer name or a list of names.
struct LayerMask {
    int value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }
};

template <>
struct FieldCodec<bool> {
    static void Read(bool& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (v.is_boolean())
            out = v.get<bool>();
        else
            ctx.Error(path, "expected true or false, got " + JsonTypeName(v));
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static void Read(M& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (v.is_number_integer() || v.is_number_unsigned())
            out = v.get<M>();
        else if (v.is_number_float() &&
                 v.get<double>() == static_cast<double>(static_cast<long long>(v.get<double>())))
            out = static_cast<M>(v.get<double>());
        else
            ctx.Error(path, "expected a whole number, got " + (v.is_number() ? v.dump() : JsonTypeName(v)));
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static void Read(M& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (v.is_number())
            out = v.get<M>();
        else
            ctx.Error(path, "expected a number, got " + JsonTypeName(v));
    }
};

/// Enums are authored as their number.
template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
    static void Read(M& out, const Json& v, LoadContext& ctx, const std::string& path) {
        std::underlying_type_t<M> raw{};
        if (v.is_number_integer()) {
            raw = v.get<std::underlying_type_t<M>>();
            out = static_cast<M>(raw);
        } else {
            ctx.Error(path, "expected a whole number, got " + JsonTypeName(v));
        }
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (v.is_string())
            out = v.get<std::string>();
        else
            ctx.Error(path, "expected text, got " + JsonTypeName(v));
    }
};

template <int N>
void ReadFloats(float* out, const Json& v, LoadContext& ctx, const std::string& path) {
    if (!v.is_array() || v.size() != N) {
        ctx.Error(path, "expected a list of " + std::to_string(N) + " numbers, got " + JsonTypeName(v));
        return;
    }
    for (int i = 0; i < N; ++i) {
        if (!v[i].is_number()) {
            ctx.Error(path + "/" + std::to_string(i), "expected a number, got " + JsonTypeName(v[i]));
            return;
        }
        out[i] = v[i].get<float>();
    }
}

template <>
struct FieldCodec<glm::vec2> {
    static void Read(glm::vec2& out, const Json& v, LoadContext& ctx, const std::string& path) {
        ReadFloats<2>(&out.x, v, ctx, path);
    }
};
template <>
struct FieldCodec<glm::vec3> {
    static void Read(glm::vec3& out, const Json& v, LoadContext& ctx, const std::string& path) {
        ReadFloats<3>(&out.x, v, ctx, path);
    }
};
/// Colours and 4-vectors: [r, g, b, a]; a colour may also be "#rrggbb" or "#rrggbbaa".
template <>
struct FieldCodec<glm::vec4> {
    static void Read(glm::vec4& out, const Json& v, LoadContext& ctx, const std::string& path);
};
/// Rotations are authored as Euler angles in degrees [x, y, z].
template <>
struct FieldCodec<glm::quat> {
    static void Read(glm::quat& out, const Json& v, LoadContext& ctx, const std::string& path) {
        glm::vec3 e(0.f);
        ReadFloats<3>(&e.x, v, ctx, path);
        out = math::Euler(e);
    }
};

/// Curves: [[time, value, inTangent, outTangent], ...] (tangents may be left out: 0; "inf" or
/// "-inf" makes a step), or a shape: {"linear": [t0, v0, t1, v1]}, {"easeInOut": [t0, v0, t1, v1]},
/// {"constant": [t0, t1, value]}.
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(AnimationCurve& out, const Json& v, LoadContext& ctx, const std::string& path);
};

template <>
struct FieldCodec<LayerMask> {
    static void Read(LayerMask& out, const Json& v, LoadContext& ctx, const std::string& path);
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(std::vector<E>& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (!v.is_array()) {
            ctx.Error(path, "expected a list, got " + JsonTypeName(v));
            return;
        }
        // Sized first so deferred references into the elements stay valid.
        out.clear();
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            FieldCodec<E>::Read(out[i], v[i], ctx, path + "/" + std::to_string(i));
    }
};

/// Plain records with their own Describe (settings blocks inside components).
template <class M>
struct FieldCodec<M, std::enable_if_t<detail::Describable<M> && !std::is_base_of_v<Component, M> &&
                                      !std::is_base_of_v<Asset, M>>> {
    static void Read(M& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (!v.is_object()) {
            ctx.Error(path, "expected an object, got " + JsonTypeName(v));
            return;
        }
        ReadFields(SchemaOf<M>(), &out, v, ctx, path);
    }
};

}  // namespace holdout

#include "platform/authoring/ReferenceCodecs.h"
