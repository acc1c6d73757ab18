// The kinds of sound the audio manager keeps a pool of sources for. Authored by name ("music",
// "sfx") or by number.
#pragma once

#include <string>

#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/Schema.h"

namespace holdout {

enum class ClipType { music = 0, sfx = 1 };

inline const char* ClipTypeName(ClipType type) {
    return type == ClipType::music ? "music" : "sfx";
}

template <>
struct FieldCodec<ClipType> {
    static void Read(ClipType& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            if (s == "music") {
                out = ClipType::music;
                return;
            }
            if (s == "sfx") {
                out = ClipType::sfx;
                return;
            }
            ctx.Error(path, "unknown value '" + s + "' (expected one of music, sfx)");
            return;
        }
        if (v.is_number_integer() && (v == 0 || v == 1)) {
            out = static_cast<ClipType>(v.get<int>());
            return;
        }
        ctx.Error(path, "expected \"music\" or \"sfx\", got " + JsonTypeName(v));
    }
};

}  // namespace holdout
