/*
 * Fills an object from JSON by looking up each key in its schema and handing the value to the
 * field reader found there; a problem goes to the context and the loop moves on, so one bad member
 * does not stop the rest from being read.
 */
#include "platform/authoring/Schema.h"

#include <algorithm>

#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/JsonFile.h"

namespace holdout {

void ReadFields(const TypeSchema& schema, void* object, const Json& value, LoadContext& ctx,
                const std::string& path, const std::vector<std::string>& skip) {
    if (!value.is_object()) {
        ctx.Error(path, "expected an object, got " + JsonTypeName(value));
        return;
    }
    for (const auto& [key, member] : value.items()) {
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        // Find shifts this pointer to the base class that declares the field, so each key has to
        // start again from the object itself.
        void* target = object;
        const FieldInfo* field = schema.Find(key, target);
        std::string memberPath = JsonPathKey(path, key);
        if (!field) {
            ctx.Error(memberPath, "unknown field '" + key + "' (" + schema.name + " has no such field)");
            continue;
        }
        // Hand-written readers may use the throwing accessors; a slip there is still a data error.
        try {
            field->read(target, member, ctx, memberPath);
        } catch (const std::exception& e) {
            ctx.Error(memberPath, std::string("cannot be read: ") + e.what());
        }
    }
}

}  // namespace holdout
