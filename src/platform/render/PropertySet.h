// Named shader properties: floats, 4-vectors (colours too) and textures with offset and scale.
// Materials and per-renderer property blocks both keep their values in one of these.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/ImageData.h"

namespace holdout {

struct TextureSlot {
    /// Image key (PNG path under the asset folder or "builtin:..."); unused when `image` is set.
    std::string key;
    /// A run-time image; wins over `key`.
    std::shared_ptr<const ImageData> image;
    glm::vec2 offset{0.f};
    glm::vec2 scale{1.f};
    /// Clamp lookups to the edge instead of repeating the image.
    bool clamp = false;
    bool HasImage() const { return image || !key.empty(); }
};

struct ShaderProperty {
    enum class Type : uint8_t { Float, Vector, Texture };
    std::string name;
    Type type = Type::Float;
    float number = 0.f;
    glm::vec4 vector{0.f};
    TextureSlot texture;
};

class PropertySet {
public:
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, const glm::vec4& value);
    void SetColor(std::string_view name, const glm::vec4& value) { SetVector(name, value); }
    void SetTexture(std::string_view name, const std::string& key);
    void SetTexture(std::string_view name, std::shared_ptr<const ImageData> image);
    /// Offset and scale apply to a texture property; setting them creates an empty one if needed.
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    void SetTextureScale(std::string_view name, const glm::vec2& scale);
    void SetTextureSlot(std::string_view name, const TextureSlot& slot);

    /// `fallback` when the property is absent or of another type.
    float GetFloat(std::string_view name, float fallback = 0.f) const;
    glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.f)) const;
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(0.f)) const {
        return GetVector(name, fallback);
    }
    glm::vec2 GetTextureOffset(std::string_view name) const;
    glm::vec2 GetTextureScale(std::string_view name) const;
    /// Null when there is no texture property of this name.
    const TextureSlot* GetTexture(std::string_view name) const;

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const ShaderProperty* Find(std::string_view name) const;
    void Remove(std::string_view name);
    void Clear();
    bool Empty() const { return props_.empty(); }
    const std::vector<ShaderProperty>& All() const { return props_; }

    /// Moves on every change.
    uint64_t Version() const { return version_; }
    /// Identifies the values of every property except "_Color", which the renderer passes per
    /// instance: sets with equal hashes draw in one batch.
    uint64_t HashWithoutColor() const;

private:
    ShaderProperty& Slot(std::string_view name, ShaderProperty::Type type);

    std::vector<ShaderProperty> props_;
    uint64_t version_ = 1;
    mutable uint64_t hashVersion_ = 0;
    mutable uint64_t hash_ = 0;
};

}  // namespace holdout
