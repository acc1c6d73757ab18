/*
 * Builds materials, a shader kind plus named properties, from authored JSON or from code. Describe
 * registers the readers for schema loading; Find asks the asset database when there is one and
 * otherwise parses the file itself through the same ReadProperties. Problems are reported to a
 * LoadContext and reading goes on with the next entry. What Find reads itself is owned by a
 * process-wide map until ForgetLoaded empties it.
 */
#include "platform/render/Material.h"

#include <fstream>
#include <map>

#include "platform/authoring/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/render/Images.h"

namespace holdout {
namespace {

struct KindName {
    ShaderKind kind;
    const char* name;
};
// Both lookups search this table, so a new kind needs a row here, or it is written as "lit" and
// cannot be parsed. The error texts below list the names separately.
constexpr KindName kKinds[] = {
    {ShaderKind::Lit, "lit"},
    {ShaderKind::Unlit, "unlit"},
    {ShaderKind::Transparent, "transparent"},
    {ShaderKind::UnlitTransparent, "unlitTransparent"},
    {ShaderKind::Additive, "additive"},
    {ShaderKind::Glow, "glow"},
};

// Materials Find read itself because no database had them.
std::map<std::string, std::unique_ptr<Material>>& ReadByFind() {
    static std::map<std::string, std::unique_ptr<Material>> map;
    return map;
}

std::string BareName(const std::string& key) {
    auto slash = key.rfind('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

// The loading context of a material file read outside the asset database: materials hold no
// references, so every reference is an error.
class MaterialFileContext : public LoadContext {
public:
    explicit MaterialFileContext(std::string file) : file_(std::move(file)) {}
    void Error(const std::string& jsonPath, const std::string& message) override {
        // Keeps the first error, since one is enough to reject the file; an empty path is shown as
        // "/".
        if (error.empty()) error = file_ + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message;
    }
    // The callback is dropped uncalled, here and in DeferComponent: the recorded error already
    // makes Find discard the material.
    void DeferNode(const std::string& p, const std::string&, std::function<void(Node*)>) override {
        Error(p, "a material cannot refer to a node");
    }
    void DeferComponent(const std::string& p, const std::string&, const std::string&,
                        std::function<bool(Component*)>, const std::string&) override {
        Error(p, "a material cannot refer to a component");
    }
    Asset* FindAsset(const std::string& p, const std::string&) override {
        Error(p, "a material cannot refer to an asset");
        return nullptr;
    }
    Template* FindTemplate(const std::string& p, const std::string&) override {
        Error(p, "a material cannot refer to a template");
        return nullptr;
    }
    int LayerIndex(const std::string& p, const std::string&) override {
        Error(p, "a material has no layers");
        return -1;
    }
    std::string error;

private:
    std::string file_;
};

// Expects an object, which ReadProperties has checked. Fields left out keep the slot's defaults.
void ReadTextureSlot(TextureSlot& slot, const Json& v, LoadContext& ctx, const std::string& path) {
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& k = it.key();
        std::string p = path + "/" + k;
        if (k == "texture") {
            std::string problem;
            // Stores just the key; LookupTexture fetches the image when a draw needs it.
            if (!ReadAssetFilePath(*it, slot.key, problem)) ctx.Error(p, problem);
        } else if (k == "offset") {
            FieldCodec<glm::vec2>::Read(slot.offset, *it, ctx, p);
        } else if (k == "scale") {
            FieldCodec<glm::vec2>::Read(slot.scale, *it, ctx, p);
        } else if (k == "wrap") {
            std::string w = it->is_string() ? it->get<std::string>() : "";
            if (w == "clamp")
                slot.clamp = true;
            else if (w == "repeat")
                slot.clamp = false;
            else
                ctx.Error(p, "expected \"repeat\" or \"clamp\"");
        } else {
            ctx.Error(p, "unknown texture field '" + k + "' (texture, offset, scale, wrap)");
        }
    }
}

}  // namespace

const char* ShaderKindName(ShaderKind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.name;
    return "lit";
}

// Leaves out untouched on failure, so a material with a bad shader keeps the kind it had.
bool ParseShaderKind(const std::string& name, ShaderKind& out) {
    for (const auto& k : kKinds)
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    return false;
}

void Material::Describe(Schema<Material>& s) {
    s.Custom("shader", [](Material& m, const Json& v, LoadContext& ctx, const std::string& path) {
         if (!v.is_string() || !ParseShaderKind(v.get<std::string>(), m.kind_))
             ctx.Error(path,
                       "expected a shader kind: lit, unlit, transparent, unlitTransparent, additive "
                       "or glow");
     }).Custom("properties", [](Material& m, const Json& v, LoadContext& ctx, const std::string& path) {
        ReadProperties(m.props_, v, ctx, path);
    });
}

// The JSON shape, not the property's name, decides how a value is stored. One bad property does
// not stop the rest, and properties that v does not mention are left as they were.
void Material::ReadProperties(PropertySet& into, const Json& v, LoadContext& ctx, const std::string& path) {
    if (!v.is_object()) {
        ctx.Error(path, "expected an object of properties by name, got " + JsonTypeName(v));
        return;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& name = it.key();
        std::string p = path + "/" + name;
        const Json& value = *it;
        if (value.is_number()) {
            into.SetFloat(name, value.get<float>());
        } else if (value.is_object()) {
            TextureSlot slot;
            ReadTextureSlot(slot, value, ctx, p);
            into.SetTextureSlot(name, slot);
        } else if (value.is_array() && value.size() == 3) {
            // Three numbers read as an opaque colour.
            glm::vec3 c(1.f);
            FieldCodec<glm::vec3>::Read(c, value, ctx, p);
            into.SetVector(name, glm::vec4(c, 1.f));
        } else if (value.is_array() && value.size() == 2) {
            // The missing parts are zero, unlike a colour's alpha of 1: [3, 5] becomes (3, 5, 0,
            // 0).
            glm::vec2 c(0.f);
            FieldCodec<glm::vec2>::Read(c, value, ctx, p);
            into.SetVector(name, glm::vec4(c, 0.f, 0.f));
        } else if (value.is_array() || value.is_string()) {
            glm::vec4 c(0.f);
            FieldCodec<glm::vec4>::Read(c, value, ctx, p);
            into.SetVector(name, c);
        } else {
            ctx.Error(
                p, "expected a number, a colour, a vector or a texture object, got " + JsonTypeName(value));
        }
    }
}

std::unique_ptr<Material> Material::Create(ShaderKind kind, const glm::vec4& color) {
    auto m = std::make_unique<Material>();
    m->kind_ = kind;
    m->SetColor(color);
    return m;
}

std::unique_ptr<Material> Material::Clone() const {
    auto m = std::make_unique<Material>();
    // The suffix stacks: cloning a clone of "Steel" gives "Steel (Instance) (Instance)". The asset
    // key is not carried over.
    m->name_ = name_ + " (Instance)";
    m->kind_ = kind_;
    m->props_ = props_;
    return m;
}

uint64_t Material::BatchKey() const {
    // Colour is left out because it travels per instance, so materials that differ just in colour
    // can share a run. Adding 1 keeps a zero hash with a zero kind from giving 0.
    return props_.HashWithoutColor() * 31u + static_cast<uint64_t>(kind_) + 1;
}

void Material::OnLoaded() {
    // A name set earlier wins; otherwise "materials/Steel" becomes "Steel".
    if (name_.empty()) name_ = BareName(AssetKey());
}

Material* Material::Find(const std::string& name) {
    // Searching back from position 0 is a prefix test, so "Steel" and "materials/Steel" lead to
    // the same key.
    std::string key = name.rfind("materials/", 0) == 0 ? name : "materials/" + name;
    // The database's answer is final: whatever it returns, the file is not tried.
    if (AssetDatabase* db = AssetDatabase::InstanceOrNull()) return db->Get<Material>(key);
    auto& read = ReadByFind();
    if (auto it = read.find(name); it != read.end()) return it->second.get();
    std::string file = Images::Resolve("data/" + key + ".json");
    std::ifstream in(file);
    std::unique_ptr<Material> m;
    if (!in) {
        Log::Error("material '", name, "' not found (looked for ", file, ")");
    } else {
        // With exceptions off, malformed text yields a discarded value, which the check below
        // turns into an error.
        Json doc = Json::parse(in, nullptr, false);
        MaterialFileContext ctx(file);
        if (doc.is_discarded() || !doc.is_object()) {
            ctx.Error("", "not a JSON object");
        } else {
            m = std::make_unique<Material>();
            m->name_ = BareName(key);
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                std::string p = "/" + it.key();
                if (it.key() == "type") {
                    if (!it->is_string() || it->get<std::string>() != "Material")
                        ctx.Error(p, "expected \"Material\"");
                } else if (it.key() == "shader") {
                    if (!it->is_string() || !ParseShaderKind(it->get<std::string>(), m->kind_))
                        ctx.Error(
                            p,
                            "expected a shader kind: lit, unlit, transparent, unlitTransparent, additive "
                            "or glow");
                } else if (it.key() == "properties") {
                    ReadProperties(m->props_, *it, ctx, p);
                } else {
                    ctx.Error(p, "unknown field '" + it.key() + "'");
                }
            }
        }
        // Even an unknown field rejects the whole material, so callers do not get a half-read one.
        if (!ctx.error.empty()) {
            Log::Error(ctx.error);
            m.reset();
        }
    }
    // Remembered even when it failed, so the error is logged once.
    Material* out = m.get();
    // The raw pointer is taken before the move, which empties m. It stays valid as the map grows,
    // because the material itself does not move.
    read[name] = std::move(m);
    return out;
}

// Destroys the materials, so pointers Find returned from the map dangle afterwards; failed names
// are tried again at the next Find.
void Material::ForgetLoaded() {
    ReadByFind().clear();
}

}  // namespace holdout
