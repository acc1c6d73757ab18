// A glow that sweeps once across an object: an extra material drawn over its meshes, whose glow
// texture slides across the object's rectangle on screen. Space runs one (a tuning aid).
#pragma once

#include <memory>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/math/MathTypes.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace holdout {

class GlowLine : public Component {
public:
    /// Take the meshes of the children too, not only the node's own.
    bool IncludeChildren = false;
    /// Seconds one sweep lasts.
    float Duration = 0.5f;
    /// Found on creation.
    std::vector<Ref<MeshRenderer>> renderers;
    WaitForEndOfFrame FrameWait;
    /// This object's own copy of the "GlowLine" material (null when there is none).
    std::unique_ptr<Material> Glowmat;

    /// Starts a sweep.
    void Glow();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The glow texture's offset at the start and end of a sweep.
    static constexpr Vec2 kSweepFrom{1.f, -1.f};
    static constexpr Vec2 kSweepTo{-1.f, 1.f};

    static void Describe(Schema<GlowLine>& s) {
        s.Field("IncludeChildren", &GlowLine::IncludeChildren).Field("Duration", &GlowLine::Duration);
    }

private:
    Routine GlowRoutine();
    void ResetMaterial();
    /// (smallest x, largest x, smallest y, largest y) of the first renderer's box on screen, in
    /// viewport units.
    glm::vec4 ScreenBound() const;
};

}  // namespace holdout
