// The base of everything the renderer draws (mesh, sprite, line and text renderers): materials,
// a per-renderer property block, shadow casting and world bounds. A renderer is drawn while it is
// enabled on an active node; with no renderer running (headless) it is plain data.
//
// Authored: "material" (one asset) or "materials" (a list; each extra material draws the whole
// shape once more), "castShadows", and "color" (a property-block "_Color").
#pragma once

#include <memory>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace holdout {

enum class RenderableKind : uint8_t { Mesh, Sprite, Line, Text };

class Renderable : public Component {
public:
    static void Describe(Schema<Renderable>& s);
    explicit Renderable(RenderableKind kind) : kind_(kind) {}
    ~Renderable() override;

    RenderableKind Kind() const { return kind_; }

    // ---- materials ----
    /// The first material as assigned (shared with other renderers), or null.
    Material* SharedMaterial() const;
    void SetSharedMaterial(Material* material);
    /// This renderer's own copy of its first material, made on first call (from the shared one, or
    /// a plain lit white one); later calls return the same copy. Changing it touches no one else.
    Material* GetMaterial();
    /// Every material pass; entries whose material was destroyed are skipped when drawing.
    const std::vector<Ref<Material>>& Materials() const { return materials_; }
    /// What is drawn: the materials, or a plain white lit material when none is set, so a shape
    /// authored with only a colour still shows.
    const std::vector<Ref<Material>>& DrawnMaterials() const;
    void SetMaterials(const std::vector<Material*>& materials);
    /// Appends an extra pass (a glow over the shape, say). The caller keeps ownership.
    void AddMaterial(Material* material);
    /// Removes the last pass that uses `material`; false if none does.
    bool RemoveMaterial(Material* material);

    // ---- property block ----
    /// Copies this renderer's overrides into `out` (empty if it has none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    /// Replaces the overrides; an empty block removes them.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& PropertyBlock() const { return block_; }
    bool HasPropertyBlock() const { return !block_.Empty(); }

    bool castShadows = true;

    /// World-space box around what is drawn (a zero box at the node when nothing is).
    virtual Bounds WorldBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Renderers that are enabled on active nodes, in no particular order.
    static const std::vector<Renderable*>& Live();

private:
    void Unlist();

    RenderableKind kind_;
    std::vector<Ref<Material>> materials_;
    std::vector<std::unique_ptr<Material>> owned_;
    Material* instance_ = nullptr;
    MaterialPropertyBlock block_;
    int liveIndex_ = -1;
};

}  // namespace holdout
