/*
 * Keeps named values in a flat list searched linearly, one entry per name, and gives the set a
 * hash that tells which sets can draw together. The setters go through Slot, which finds or
 * creates the entry and moves the version; the typed getters go through Find and check the type.
 * HashWithoutColor compares the version with the one it last hashed, so whatever changes a
 * property must also move version_ or the old hash is returned.
 */
#include "platform/render/PropertySet.h"

#include <algorithm>
#include <cstring>

namespace holdout {
namespace {

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof(T));
    }
    // The length follows the characters so that neighbouring texts cannot run together: "ab" then
    // "c" and "a" then "bc" feed different bytes.
    void Text(const std::string& s) {
        Bytes(s.data(), s.size());
        Value(s.size());
    }
};

}  // namespace

// The version moves before the caller writes through the returned reference, even if the value
// turns out the same. Use the reference at once: adding or removing a property can move the
// entries.
ShaderProperty& PropertySet::Slot(std::string_view name, ShaderProperty::Type type) {
    ++version_;
    for (auto& p : props_)
        if (p.name == name) {
            if (p.type != type) {
                // A change of type resets the whole entry, so a texture turned into a float lets
                // go of its image and key.
                p = ShaderProperty{};
                p.name = std::string(name);
                p.type = type;
            }
            return p;
        }
    props_.push_back(ShaderProperty{});
    props_.back().name = std::string(name);
    props_.back().type = type;
    return props_.back();
}

void PropertySet::SetFloat(std::string_view name, float value) {
    Slot(name, ShaderProperty::Type::Float).number = value;
}
void PropertySet::SetVector(std::string_view name, const glm::vec4& value) {
    Slot(name, ShaderProperty::Type::Vector).vector = value;
}
void PropertySet::SetTexture(std::string_view name, const std::string& key) {
    auto& t = Slot(name, ShaderProperty::Type::Texture).texture;
    t.key = key;
    // An image would win over the new key, so it is dropped. Offset, scale and clamp stay.
    t.image.reset();
}
void PropertySet::SetTexture(std::string_view name, std::shared_ptr<const ImageData> image) {
    // The key stays, so setting a null image later makes the slot fall back to it.
    Slot(name, ShaderProperty::Type::Texture).texture.image = std::move(image);
}
void PropertySet::SetTextureOffset(std::string_view name, const glm::vec2& offset) {
    Slot(name, ShaderProperty::Type::Texture).texture.offset = offset;
}
void PropertySet::SetTextureScale(std::string_view name, const glm::vec2& scale) {
    Slot(name, ShaderProperty::Type::Texture).texture.scale = scale;
}
void PropertySet::SetTextureSlot(std::string_view name, const TextureSlot& slot) {
    Slot(name, ShaderProperty::Type::Texture).texture = slot;
}

const ShaderProperty* PropertySet::Find(std::string_view name) const {
    for (const auto& p : props_)
        if (p.name == name) return &p;
    return nullptr;
}

float PropertySet::GetFloat(std::string_view name, float fallback) const {
    const ShaderProperty* p = Find(name);
    return p && p->type == ShaderProperty::Type::Float ? p->number : fallback;
}
glm::vec4 PropertySet::GetVector(std::string_view name, const glm::vec4& fallback) const {
    const ShaderProperty* p = Find(name);
    return p && p->type == ShaderProperty::Type::Vector ? p->vector : fallback;
}
const TextureSlot* PropertySet::GetTexture(std::string_view name) const {
    const ShaderProperty* p = Find(name);
    return p && p->type == ShaderProperty::Type::Texture ? &p->texture : nullptr;
}
glm::vec2 PropertySet::GetTextureOffset(std::string_view name) const {
    const TextureSlot* t = GetTexture(name);
    return t ? t->offset : glm::vec2(0.f);
}
glm::vec2 PropertySet::GetTextureScale(std::string_view name) const {
    const TextureSlot* t = GetTexture(name);
    return t ? t->scale : glm::vec2(1.f);
}

void PropertySet::Remove(std::string_view name) {
    auto it =
        std::find_if(props_.begin(), props_.end(), [&](const ShaderProperty& p) { return p.name == name; });
    // An absent name leaves the version alone, which keeps the cached hash usable.
    if (it == props_.end()) return;
    props_.erase(it);
    ++version_;
}

void PropertySet::Clear() {
    if (props_.empty()) return;
    props_.clear();
    ++version_;
}

uint64_t PropertySet::HashWithoutColor() const {
    // version_ starts at 1 and hashVersion_ at 0, so the first call computes.
    if (hashVersion_ == version_) return hash_;
    // Order-independent (a sum of per-property hashes): a set built in another order batches with
    // this one, and no sorting is needed when a value moves every frame.
    uint64_t sum = 0;
    for (const ShaderProperty& p : props_) {
        if (p.name == "_Color") continue;
        Fnv f;
        f.Text(p.name);
        f.Value(p.type);
        switch (p.type) {
            case ShaderProperty::Type::Float:
                f.Value(p.number);
                break;
            case ShaderProperty::Type::Vector:
                f.Value(p.vector);
                break;
            case ShaderProperty::Type::Texture:
                f.Text(p.texture.key);
                // The image counts by address, not by its pixels: two equal images at different
                // addresses give different hashes.
                f.Value(p.texture.image.get());
                f.Value(p.texture.offset);
                f.Value(p.texture.scale);
                f.Value(p.texture.clamp);
                break;
        }
        // Each hash is mixed once more before the wrapping sum. An empty set and one holding just
        // "_Color" both give 0.
        sum += f.h * 0x9E3779B97F4A7C15ull + (f.h >> 29);
    }
    hash_ = sum;
    hashVersion_ = version_;
    return hash_;
}

}  // namespace holdout
