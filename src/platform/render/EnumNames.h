// Enums authored by name ("sliced", "center") rather than by number.
#pragma once

#include <string>

#include "platform/authoring/Schema.h"

namespace holdout {

template <class E>
struct EnumName {
    E value;
    const char* name;
};

/// Reads a name from `table` into `out`; an unknown name is an error listing the choices.
template <class E, size_t N>
void ReadEnumName(E& out, const EnumName<E> (&table)[N], const Json& v, LoadContext& ctx,
                  const std::string& path) {
    std::string choices;
    for (const auto& e : table) {
        if (v.is_string() && v.get<std::string>() == e.name) {
            out = e.value;
            return;
        }
        choices += choices.empty() ? "" : ", ";
        choices += e.name;
    }
    ctx.Error(path, "expected one of " + choices + ", got " +
                        (v.is_string() ? "'" + v.get<std::string>() + "'" : JsonTypeName(v)));
}

}  // namespace holdout
