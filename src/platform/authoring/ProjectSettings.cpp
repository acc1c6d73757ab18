/*
 * Loads the project's scene list, layer names, collision rules and input block from JSON and
 * answers lookups on them. Load reads the file and passes the document to Parse, which turns
 * exceptions into error text around ParseChecked. That method fills a fresh object and replaces
 * this one only at the end, so a rejected document leaves the current settings in force.
 * Collisions are kept as one 32-bit row per layer, where bit b of row a says whether the two
 * collide.
 */
#include "platform/authoring/ProjectSettings.h"

#include <algorithm>
#include <filesystem>

#include "platform/authoring/FieldCodecs.h"
#include "platform/authoring/JsonFile.h"

namespace holdout {

namespace {
// LayerName returns a reference, so its answer for an out-of-range layer must be an object that
// outlives the call.
const std::string kNoName;
constexpr const char* kFile = "project.json";
}  // namespace

// Every pair collides at first and layer 0 already has its name; parsing can only clear collision
// bits.
ProjectSettings::ProjectSettings() {
    layers_[0] = "Default";
    collides_.fill(0xFFFFFFFFu);
}

bool ProjectSettings::HasScene(std::string_view name) const {
    return std::find(scenes_.begin(), scenes_.end(), name) != scenes_.end();
}

const std::string& ProjectSettings::LayerName(int layer) const {
    return layer >= 0 && layer < kLayerCount ? layers_[layer] : kNoName;
}

int ProjectSettings::LayerIndex(std::string_view name) const {
    // Unnamed layers hold empty text, so without this test an empty name would match the first
    // unnamed one.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layers_[i] == name) return i;
    return -1;
}

bool ProjectSettings::LayersCollide(int a, int b) const {
    // The range check also keeps the shift below 32.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    // Reading row a alone is enough because parsing clears both rows of a pair.
    return (collides_[a] & (1u << b)) != 0;
}

// An out-of-range layer gets 0 and so collides with nothing.
uint32_t ProjectSettings::CollisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? collides_[layer] : 0u;
}

bool ProjectSettings::Load(const std::string& assetsRoot, std::string& error) {
    Json doc;
    bool missing = false;
    // `missing` is not looked at: an absent file fails the load just as a broken one does.
    if (!ReadJsonFile(std::filesystem::path(assetsRoot) / kFile, kFile, doc, error, missing)) return false;
    return Parse(doc, kFile, error);
}

bool ProjectSettings::Parse(const Json& doc, const std::string& file, std::string& error) {
    try {
        return ParseChecked(doc, file, error);
    } catch (const std::exception& e) {
        error = FormatLoadError(file, "", std::string("cannot be read: ") + e.what());
        return false;
    }
}

bool ProjectSettings::ParseChecked(const Json& doc, const std::string& file, std::string& error) {
    // Returns false so that a check can set the error and leave in one statement.
    auto fail = [&](const std::string& path, const std::string& message) {
        error = FormatLoadError(file, path, message);
        return false;
    };
    if (!doc.is_object()) return fail("", "expected an object, got " + JsonTypeName(doc));

    // Starts from the constructor's defaults, not the current values, so a setting absent from the
    // document goes back to its default on a reload.
    ProjectSettings next;
    for (const auto& [key, value] : doc.items()) {
        std::string path = JsonPathKey("", key);
        if (key == "scenes") {
            if (!value.is_array())
                return fail(path, "expected a list of scene names, got " + JsonTypeName(value));
            for (size_t i = 0; i < value.size(); ++i) {
                const Json& name = value[i];
                std::string at = JsonPathIndex(path, i);
                if (!name.is_string() || name.get_ref<const std::string&>().empty())
                    return fail(at, "expected a scene name, got " + JsonTypeName(name));
                // Looks in `next`, which holds the names read so far, so the second mention is the
                // one reported.
                if (next.HasScene(name.get<std::string>()))
                    return fail(at, "scene '" + name.get<std::string>() + "' is listed twice");
                next.scenes_.push_back(name.get<std::string>());
            }
        } else if (key == "layers") {
            // Shared by both layer forms; the caller must have checked that `index` is within
            // 0..31. A name may belong to one layer only, or LayerIndex would be ambiguous: in
            // ["Default", "Water", "Water"] the last entry finds "Water" at 1 while its own index
            // is 2, and is refused.
            auto setLayer = [&](int index, const Json& name, const std::string& at) {
                if (!name.is_string()) return fail(at, "expected a layer name, got " + JsonTypeName(name));
                const std::string& text = name.get_ref<const std::string&>();
                // Empty text skips a slot in the list form, leaving that layer's name as it was.
                if (text.empty()) return true;
                if (index == 0 && text != "Default") return fail(at, "layer 0 is always \"Default\"");
                int other = next.LayerIndex(text);
                if (other >= 0 && other != index)
                    return fail(
                        at, "layer name '" + text + "' is already used by layer " + std::to_string(other));
                next.layers_[index] = text;
                return true;
            };
            if (value.is_array()) {
                // Must precede the loop, whose position in the list is used directly as the layer
                // index.
                if (value.size() > kLayerCount) return fail(path, "there are only 32 layers");
                for (size_t i = 0; i < value.size(); ++i)
                    if (!setLayer(static_cast<int>(i), value[i], JsonPathIndex(path, i))) return false;
            } else if (value.is_object()) {
                // Here the name is the key and the number the value, as in {"Water": 4}.
                for (const auto& [name, index] : value.items()) {
                    std::string at = JsonPathKey(path, name);
                    // The range is settled before the number is used as a subscript below.
                    if (!index.is_number_integer() || index < 0 || index >= kLayerCount)
                        return fail(at, "expected a layer number 0..31, got " + JsonTypeName(index));
                    // Catches two names for one number: with {"Water": 4, "Ground": 4} the one
                    // visited second finds the slot taken. Layer 0 is left out because it is named
                    // from the start, and setLayer has a clearer message for it.
                    if (!next.layers_[index.get<int>()].empty() && next.layers_[index.get<int>()] != name &&
                        index.get<int>() != 0)
                        return fail(at, "layer " + std::to_string(index.get<int>()) + " is already named '" +
                                            next.layers_[index.get<int>()] + "'");
                    if (!setLayer(index.get<int>(), Json(name), at)) return false;
                }
            } else {
                return fail(path, "expected a list of layer names, got " + JsonTypeName(value));
            }
        } else if (key != "ignoredCollisions" && key != "input") {
            return fail(path,
                        "unknown setting '" + key + "' (expected scenes, layers, ignoredCollisions, input)");
        }
    }
    // Collisions name layers, so they are read once every layer has its name.
    if (auto it = doc.find("ignoredCollisions"); it != doc.end()) {
        std::string path = "/ignoredCollisions";
        if (!it->is_array())
            return fail(path, "expected a list of layer name pairs, got " + JsonTypeName(*it));
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& pair = (*it)[i];
            std::string at = JsonPathIndex(path, i);
            if (!pair.is_array() || pair.size() != 2)
                return fail(at, "expected a pair of layer names [\"A\", \"B\"], got " + JsonTypeName(pair));
            int layers[2];
            for (size_t j = 0; j < 2; ++j) {
                std::string side = JsonPathIndex(at, j);
                if (!pair[j].is_string())
                    return fail(side, "expected a layer name, got " + JsonTypeName(pair[j]));
                // Empty text gives -1 as well, so it is reported as an unknown layer.
                layers[j] = next.LayerIndex(pair[j].get<std::string>());
                if (layers[j] < 0) return fail(side, "unknown layer '" + pair[j].get<std::string>() + "'");
            }
            // Both rows are cleared so the answer doesn't depend on argument order. For layers 3
            // and 5, row 3 loses bit 5 and becomes 0xFFFFFFDF, and row 5 loses bit 3 and becomes
            // 0xFFFFFFF7. A pair naming one layer twice stops it colliding with itself.
            next.collides_[layers[0]] &= ~(1u << layers[1]);
            next.collides_[layers[1]] &= ~(1u << layers[0]);
        }
    }
    if (auto it = doc.find("input"); it != doc.end()) {
        if (!it->is_object()) return fail("/input", "expected an object, got " + JsonTypeName(*it));
        // Kept as raw JSON; only its being an object is checked here, not its contents.
        next.input_ = *it;
    }
    *this = std::move(next);
    return true;
}

}  // namespace holdout
