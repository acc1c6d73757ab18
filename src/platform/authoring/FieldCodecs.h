// How authored JSON values become field values: numbers, flags, text, vectors, colours,
// rotations (Euler degrees), curves, lists, enums, nested records, layer masks, and references
// to nodes, components, data assets and templates.
#pragma once

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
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

/// A whole number of type M from v, or false with what is wrong in `problem`: not a number, not whole, or
/// outside M's range (never wrapped, never cast out of range).
template <class M>
bool ReadWholeNumber(const Json& v, M& out, std::string& problem) {
    using Limits = std::numeric_limits<M>;
    auto range = [] {
        return " (" + std::to_string(Limits::min()) + ".." + std::to_string(Limits::max()) + ")";
    };
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(Limits::max())) {
            problem = "the number " + v.dump() + " is out of range" + range();
            return false;
        }
        out = static_cast<M>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if ((Limits::is_signed && i < static_cast<std::int64_t>(Limits::min())) ||
            (!Limits::is_signed && i < 0) ||
            (i > 0 && static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(Limits::max()))) {
            problem = "the number " + v.dump() + " is out of range" + range();
            return false;
        }
        out = static_cast<M>(i);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) {
            problem = "expected a whole number, got " + v.dump();
            return false;
        }
        // Bounds as powers of two, which doubles hold exactly: [-2^digits, 2^digits) or [0, 2^digits).
        const double high = std::ldexp(1.0, Limits::digits);
        const double low = Limits::is_signed ? -high : 0.0;
        if (d < low || d >= high) {
            problem = "the number " + v.dump() + " is out of range" + range();
            return false;
        }
        out = static_cast<M>(d);
        return true;
    }
    problem = "expected a whole number, got " + JsonTypeName(v);
    return false;
}

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static void Read(M& out, const Json& v, LoadContext& ctx, const std::string& path) {
        std::string problem;
        if (!ReadWholeNumber(v, out, problem)) ctx.Error(path, problem);
    }
};

/// A finite number that fits a float, or false with the problem (non-finite and too large are refused).
bool ReadFiniteFloat(const Json& v, float& out, std::string& problem);

/// A file named by authored data (a sound, an image): a path relative to the assets folder that
/// stays inside it (no absolute path, no ".." step), "builtin:..." for a made-up image, or empty
/// for none. False with the problem otherwise.
bool ReadAssetFilePath(const Json& v, std::string& out, std::string& problem);

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static void Read(M& out, const Json& v, LoadContext& ctx, const std::string& path) {
        float value = 0.f;
        std::string problem;
        if (ReadFiniteFloat(v, value, problem))
            out = static_cast<M>(value);
        else
            ctx.Error(path, problem);
    }
};

/// Enums are authored as their number.
template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
    static void Read(M& out, const Json& v, LoadContext& ctx, const std::string& path) {
        std::underlying_type_t<M> raw{};
        std::string problem;
        if (ReadWholeNumber(v, raw, problem))
            out = static_cast<M>(raw);
        else
            ctx.Error(path, problem);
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
        std::string problem;
        if (!ReadFiniteFloat(v[i], out[i], problem)) {
            ctx.Error(path + "/" + std::to_string(i), problem);
            return;
        }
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
