/*
 * Turns single authored JSON values into floats, colours, curves, layer masks, reference keys and
 * asset paths. The codecs report a bad value to the LoadContext themselves, while ReadFiniteFloat
 * and ReadAssetFilePath hand back a problem text so that the caller decides where it belongs. On
 * the way into a list or object the path string grows by one step, so an error names the exact
 * element. Reading a value ends at its first problem. Curves and masks are gathered in locals and
 * assigned last, so a refused one leaves the field with the value it had before.
 */
#include "platform/authoring/FieldCodecs.h"

#include <cmath>
#include <filesystem>

#include "platform/authoring/JsonFile.h"

namespace holdout {

// Worded to follow "got" in an error message. Booleans are named by their value, so the author
// sees "got true" rather than a type name.
std::string JsonTypeName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return v.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            return "text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "an unreadable value";
    }
}

namespace {

// Accepts both cases; -1 marks a character that is not a hex digit, which no real digit can
// return.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length decides whether alpha is given: 7 characters hold three pairs, 9 hold four. "#ff8000"
// becomes (1, 128/255 = 0.502, 0) and keeps the preset alpha of 1.
bool ParseHexColour(const std::string& text, glm::vec4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    // Pair i sits at characters 1 + 2i and 2 + 2i, after the '#'. With 7 characters the loop ends
    // at i = 3, since 3 * 2 + 1 is not below 7, so the alpha slot is not touched.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// Tangents may be "inf" or "-inf": an infinite tangent makes that span a step.
bool ReadTangent(const Json& v, float& out) {
    // Dropped on purpose of the signature: the curve codec words its own message, and can tell a
    // number that is too large from a value of the wrong kind by looking at the JSON again.
    std::string problem;
    if (v.is_number()) return ReadFiniteFloat(v, out, problem);
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "inf" || s == "+inf") {
            out = math::Infinity;
            return true;
        }
        if (s == "-inf") {
            out = -math::Infinity;
            return true;
        }
    }
    return false;
}

// `out` must have room for `count` floats. They are written as they are read, so after false the
// buffer may be partly filled and must not be used.
bool ReadNumbers(const Json& v, size_t count, float* out, LoadContext& ctx, const std::string& path) {
    if (!v.is_array() || v.size() != count) {
        ctx.Error(path, "expected a list of " + std::to_string(count) + " numbers, got " + JsonTypeName(v));
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        std::string problem;
        if (!ReadFiniteFloat(v[i], out[i], problem)) {
            ctx.Error(JsonPathIndex(path, i), problem);
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadFiniteFloat(const Json& v, float& out, std::string& problem) {
    if (!v.is_number()) {
        problem = "expected a number, got " + JsonTypeName(v);
        return false;
    }
    const double d = v.get<double>();
    // The range is tested on the double, before the cast, because converting a double beyond
    // float's range is undefined behaviour. 1e39 is refused here; 0.1 passes and is rounded to the
    // nearest float.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        problem = "the number " + v.dump() + " is not a finite number a float can hold";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

void FieldCodec<glm::vec4>::Read(glm::vec4& out, const Json& v, LoadContext& ctx, const std::string& path) {
    // Text is taken as a colour and nothing else; the list form below relies on x, y, z and w
    // lying next to each other in memory.
    if (v.is_string()) {
        if (!ParseHexColour(v.get_ref<const std::string&>(), out))
            ctx.Error(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" +
                                v.get_ref<const std::string&>() + "\"");
        return;
    }
    ReadFloats<4>(&out.x, v, ctx, path);
}

void FieldCodec<AnimationCurve>::Read(AnimationCurve& out, const Json& v, LoadContext& ctx,
                                      const std::string& path) {
    if (v.is_object()) {
        // The single key names the shape, so an empty object or one with two shapes is ambiguous
        // and refused.
        if (v.size() != 1) {
            ctx.Error(path,
                      "expected a list of keys or one of {\"linear\"|\"constant\"|\"easeInOut\": [...]}");
            return;
        }
        auto first = v.begin();
        const std::string& kind = first.key();
        const Json& args = first.value();
        std::string argPath = JsonPathKey(path, kind);
        float a[4];
        if (kind == "linear") {
            if (ReadNumbers(args, 4, a, ctx, argPath)) out = AnimationCurve::Linear(a[0], a[1], a[2], a[3]);
        } else if (kind == "easeInOut") {
            if (ReadNumbers(args, 4, a, ctx, argPath))
                out = AnimationCurve::EaseInOut(a[0], a[1], a[2], a[3]);
        } else if (kind == "constant") {
            // Three numbers here, not four: start time, end time and the one value held between
            // them.
            if (ReadNumbers(args, 3, a, ctx, argPath)) out = AnimationCurve::Constant(a[0], a[1], a[2]);
        } else {
            ctx.Error(argPath, "unknown curve shape '" + kind + "' (use linear, constant or easeInOut)");
        }
        return;
    }
    if (!v.is_array()) {
        ctx.Error(path,
                  "expected a list of keys [time, value, inTangent, outTangent], got " + JsonTypeName(v));
        return;
    }
    std::vector<Keyframe> keys;
    keys.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& k = v[i];
        std::string keyPath = JsonPathIndex(path, i);
        if (!k.is_array() || k.size() < 2 || k.size() > 4) {
            ctx.Error(keyPath, "expected a key [time, value] or [time, value, inTangent, outTangent], got " +
                                   JsonTypeName(k));
            return;
        }
        Keyframe key;
        // Maps the position in the JSON list to the key's member. A key with two or three entries
        // leaves the remaining tangents as Keyframe initialises them.
        float* slots[4] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        for (size_t j = 0; j < k.size(); ++j) {
            std::string problem;
            // Time and value must be finite; infinity is allowed for the tangents alone, at
            // positions 2 and 3.
            bool ok = j < 2 ? ReadFiniteFloat(k[j], *slots[j], problem) : ReadTangent(k[j], *slots[j]);
            // A number can fail either reader solely by being out of float range, so this case
            // comes before the one that blames the type.
            if (!ok && k[j].is_number()) {
                ctx.Error(JsonPathIndex(keyPath, j), "the number " + k[j].dump() + " is too large");
                return;
            }
            if (!ok) {
                ctx.Error(JsonPathIndex(keyPath, j), std::string("expected a number") +
                                                         (j < 2 ? "" : " (or \"inf\", \"-inf\")") + ", got " +
                                                         JsonTypeName(k[j]));
                return;
            }
        }
        keys.push_back(key);
    }
    out = AnimationCurve(std::move(keys));
}

void FieldCodec<LayerMask>::Read(LayerMask& out, const Json& v, LoadContext& ctx, const std::string& path) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        long long raw = v.get<long long>();
        if (raw < -1 || raw > 0xFFFFFFFFll) {
            ctx.Error(path, "a layer mask number must fit 32 bits (or be -1 for every layer)");
            return;
        }
        // Going through uint32_t keeps the bit pattern: -1 and 4294967295 both end as all 32 bits
        // set.
        out.value = static_cast<int>(static_cast<uint32_t>(raw));
        return;
    }
    // Adds one layer's bit to `bits`, not to the field. Layers 3 and 5 give 8 + 32 = 40, and
    // naming a layer twice changes nothing.
    auto addLayer = [&](const Json& name, const std::string& at, uint32_t& bits) {
        if (!name.is_string()) {
            ctx.Error(at, "expected a layer name, got " + JsonTypeName(name));
            return false;
        }
        int layer = ctx.LayerIndex(at, name.get<std::string>());
        if (layer < 0) return false;
        bits |= 1u << layer;
        return true;
    };
    // An empty list passes through with no bits set and yields a mask that contains no layer.
    uint32_t bits = 0;
    if (v.is_string()) {
        if (addLayer(v, path, bits)) out.value = static_cast<int>(bits);
        return;
    }
    if (!v.is_array()) {
        ctx.Error(path, "expected a list of layer names or a number, got " + JsonTypeName(v));
        return;
    }
    for (size_t i = 0; i < v.size(); ++i)
        if (!addLayer(v[i], JsonPathIndex(path, i), bits)) return;
    out.value = static_cast<int>(bits);
}

namespace detail {

// Accepts exactly {key: text}. Null is not handled here, though the message offers it, so a caller
// that allows null must deal with it first.
bool ReferenceKey(const Json& v, const char* key, std::string& out, LoadContext& ctx,
                  const std::string& path) {
    auto shape = [key] { return std::string("{\"") + key + "\": \"...\"}"; };
    if (!v.is_object()) {
        ctx.Error(path, "expected a reference " + shape() + " or null, got " + JsonTypeName(v));
        return false;
    }
    auto it = v.find(key);
    if (it == v.end()) {
        // The empty case is split off because begin() of an empty object has no key to read.
        std::string got = v.empty() ? "an empty object" : "an object with \"" + v.begin().key() + "\"";
        ctx.Error(path, "expected a reference " + shape() + ", got " + got);
        return false;
    }
    // The key is known to be present, so any other size means at least one extra key; the first
    // one found is named in the error.
    if (v.size() != 1) {
        for (const auto& [k, ignored] : v.items())
            if (k != key) {
                ctx.Error(JsonPathKey(path, k), "unexpected \"" + k + "\" in a reference " + shape());
                return false;
            }
    }
    if (!it->is_string()) {
        ctx.Error(JsonPathKey(path, key), "expected text, got " + JsonTypeName(*it));
        return false;
    }
    out = it->get_ref<const std::string&>();
    return true;
}

// Splits at the last '#': "Graphic/Part0#Mesh" returns "Graphic/Part0" with type "Mesh". Without a
// '#' the type name is cleared, so a caller's old text cannot linger.
std::string SplitComponentPath(const std::string& full, std::string& typeName) {
    auto hash = full.rfind('#');
    if (hash == std::string::npos) {
        typeName.clear();
        return full;
    }
    typeName = full.substr(hash + 1);
    return full.substr(0, hash);
}

}  // namespace detail

bool ReadAssetFilePath(const Json& v, std::string& out, std::string& problem) {
    if (!v.is_string()) {
        problem = "expected a file path inside the assets folder, got " + JsonTypeName(v);
        return false;
    }
    const std::string& text = v.get_ref<const std::string&>();
    // rfind with position 0 matches at the start alone, making it a prefix test. These two forms
    // skip the folder checks below.
    if (text.empty() || text.rfind("builtin:", 0) == 0) {
        out = text;
        return true;
    }
    // Authored data reads only what ships with it: a path that leaves the assets folder could read
    // any file of the device.
    const std::filesystem::path path(text);
    // is_absolute is not enough on Windows, where "C:a.png" and "/a.png" are both relative by its
    // rule yet do not start from the assets folder.
    bool leaves = path.is_absolute() || path.has_root_name() || path.has_root_directory();
    // Compares whole path parts, so "a..b.png" is fine, while "x/../a.png" is refused even though
    // it would resolve to a place inside.
    for (const auto& part : path) leaves = leaves || part == "..";
    if (leaves) {
        problem = "'" + text + "' is outside the assets folder: name a file by its path inside it";
        return false;
    }
    out = text;
    return true;
}

}  // namespace holdout
