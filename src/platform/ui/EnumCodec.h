// Authored UI enums read by name ("Radial360") or by number.
#pragma once

#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "platform/authoring/Schema.h"

namespace holdout {

// Reads an enum field from JSON by searching the name and value pairs that HOLDOUT_NAMED_ENUM
// passes in from the FieldCodec it defines. Names must match exactly, including case, and a number
// must equal a listed value, so an unlisted number is never cast to the enum. On a failure the
// error is reported at the path and out keeps the value it had.
template <class E>
void ReadNamedEnum(E& out, const Json& v, LoadContext& ctx, const std::string& path,
                   std::initializer_list<std::pair<const char*, E>> names) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        for (const auto& [name, value] : names)
            if (s == name) {
                out = value;
                return;
            }
        std::string known;
        for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + std::string(name);
        ctx.Error(path, "unknown value '" + s + "' (expected one of " + known + ")");
        return;
    }
    // The range is tested on the JSON value before the conversion to int, which could otherwise
    // wrap: 4294967297 would turn into 1 and select a listed value by accident.
    if (v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
        v <= std::numeric_limits<int>::max()) {
        int n = v.get<int>();
        for (const auto& [name, value] : names)
            if (static_cast<int>(value) == n) {
                out = value;
                return;
            }
        ctx.Error(path, "no value numbered " + std::to_string(n));
        return;
    }
    // Numbers written with a fraction end up here too, even 1.0, because JSON stores them as
    // floating point.
    ctx.Error(path, "expected a name or a whole number, got " + JsonTypeName(v));
}

}  // namespace holdout

/// Declares the authored names of an enum; use at namespace holdout scope after the enum.
#define HOLDOUT_NAMED_ENUM(E, ...)                                                           \
    template <>                                                                              \
    struct FieldCodec<E> {                                                                   \
        static void Read(E& out, const Json& v, LoadContext& ctx, const std::string& path) { \
            using Enum = E;                                                                  \
            ReadNamedEnum<Enum>(out, v, ctx, path, {__VA_ARGS__});                           \
        }                                                                                    \
    }
