// Materials: a shader kind and named properties ("_Color", "_MainTex", "_GlowTex", "_ScreenBound",
// and any other float, vector or colour by name). Authored under assets/data/materials/:
//   { "type": "Material", "shader": "lit",
//     "properties": { "_Color": "#e04030", "_MainTex": { "texture": "builtin:arrow", "offset": [0, 0],
//                     "scale": [4, 1], "wrap": "repeat" }, "_Glossiness": 0.2 } }
// Shader kinds: "lit" (opaque, lit, shadowed), "unlit", "transparent" (lit, alpha-blended),
// "unlitTransparent", "additive", and "glow" (additive; "_GlowTex" mapped over the viewport
// rectangle "_ScreenBound" = (xMin, xMax, yMin, yMax); a zero rectangle shows nothing).
#pragma once

#include <memory>
#include <string>

#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"
#include "platform/render/PropertySet.h"

namespace holdout {

enum class ShaderKind : uint8_t { Lit, Unlit, Transparent, UnlitTransparent, Additive, Glow };

const char* ShaderKindName(ShaderKind kind);
bool ParseShaderKind(const std::string& name, ShaderKind& out);
/// Kinds drawn after the opaque scene, back to front.
inline bool IsBlended(ShaderKind k) {
    return k != ShaderKind::Lit && k != ShaderKind::Unlit;
}

class Material : public Asset {
public:
    static void Describe(Schema<Material>& s);

    /// A run-time material (not an asset of the database).
    static std::unique_ptr<Material> Create(ShaderKind kind = ShaderKind::Lit,
                                            const glm::vec4& color = glm::vec4(1.f));
    /// The material assets/data/materials/<name>.json ("GlowLine" or "materials/GlowLine"), from the
    /// asset database when one exists, else read once by itself. Null (logged) if there is none or
    /// the file is broken. Shared: copy it (Clone) before changing it for one object.
    static Material* Find(const std::string& name);
    /// Forgets the materials Find read by itself (tests).
    static void ForgetLoaded();

    /// A new material with the same shader and properties, owned by the caller.
    std::unique_ptr<Material> Clone() const;

    /// The name it was loaded or created under ("GlowLine"; a copy adds " (Instance)").
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    ShaderKind Shader() const { return kind_; }
    void SetShader(ShaderKind kind) {
        kind_ = kind;
        ++shaderVersion_;
    }

    // ---- properties ----
    /// "_Color"; white when absent.
    glm::vec4 Color() const { return props_.GetColor("_Color", glm::vec4(1.f)); }
    void SetColor(const glm::vec4& c) { props_.SetColor("_Color", c); }
    void SetColor(std::string_view name, const glm::vec4& c) { props_.SetColor(name, c); }
    glm::vec4 GetColor(std::string_view name) const {
        return props_.GetColor(name, name == "_Color" ? glm::vec4(1.f) : glm::vec4(0.f));
    }
    void SetVector(std::string_view name, const glm::vec4& v) { props_.SetVector(name, v); }
    glm::vec4 GetVector(std::string_view name) const { return props_.GetVector(name); }
    void SetFloat(std::string_view name, float f) { props_.SetFloat(name, f); }
    float GetFloat(std::string_view name) const { return props_.GetFloat(name); }
    void SetTexture(std::string_view name, const std::string& key) { props_.SetTexture(name, key); }
    void SetTexture(std::string_view name, std::shared_ptr<const ImageData> image) {
        props_.SetTexture(name, std::move(image));
    }
    void SetTextureOffset(std::string_view name, const glm::vec2& o) { props_.SetTextureOffset(name, o); }
    glm::vec2 GetTextureOffset(std::string_view name) const { return props_.GetTextureOffset(name); }
    void SetTextureScale(std::string_view name, const glm::vec2& s) { props_.SetTextureScale(name, s); }
    glm::vec2 GetTextureScale(std::string_view name) const { return props_.GetTextureScale(name); }
    bool HasProperty(std::string_view name) const { return props_.Has(name); }

    const PropertySet& Properties() const { return props_; }
    PropertySet& MutableProperties() { return props_; }

    /// Identifies the shader and every property but "_Color": equal keys draw in one batch.
    uint64_t BatchKey() const;

    /// Reads "shader" and "properties" of an authored material object.
    static void ReadProperties(PropertySet& into, const Json& v, LoadContext& ctx, const std::string& path);

    void OnLoaded() override;

private:
    std::string name_;
    ShaderKind kind_ = ShaderKind::Lit;
    PropertySet props_;
    uint64_t shaderVersion_ = 0;
};

}  // namespace holdout
