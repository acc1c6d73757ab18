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
    if (v.is_string()) {
        for (const auto& e : table) {
            if (v.get_ref<const std::string&>() == e.name) {
                out = e.value;
                return;
            }
        }
    }
    std::string choices;
    for (const auto& e : table) {
        if (!choices.empty()) choices += ", ";
        choices += e.name;
    }
    // Appended piece by piece: GCC 12 at -O3 takes `"'" + string` for an overlapping copy.
    std::string message = "expected one of ";
    message.append(choices).append(", got ");
    if (v.is_string())
        message.append("'").append(v.get_ref<const std::string&>()).append("'");
    else
        message.append(JsonTypeName(v));
    ctx.Error(path, message);
}

}  // namespace holdout
