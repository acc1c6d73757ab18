// The sun's shadow map: a depth texture over a square that follows the camera's focus, drawn from
// the frame's shadow casters before the scene and sampled by the lit mesh programs.
#pragma once

#include <glm/glm.hpp>

#include "platform/render/FrameContext.h"

namespace holdout {

class ShadowPass {
public:
    /// `mapSize`: square size of the map in texels (at least 1).
    explicit ShadowPass(int mapSize);
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    /// Places the shadowed square (half width `distance` metres) for the frame and sets the frame's
    /// shadow matrix and texel size; with `on` false the matrix is zero and nothing is shadowed.
    void Prepare(FrameContext& ctx, const glm::vec3& lightForward, float distance, bool on);
    /// The light's view-projection of the frame (identity when off): what casters are culled against.
    const glm::mat4& LightViewProj() const { return lightViewProj_; }
    /// Draws the frame's casters into the map; leaves the shadow framebuffer bound.
    void Draw(FrameContext& ctx);
    /// Binds the map to texture unit 1, where the mesh programs read it.
    void BindMap() const;

private:
    unsigned fbo_ = 0, texture_ = 0;
    int size_ = 1;
    /// The map holds no caster's depth since its last clear (a frame without casters, as a
    /// loading screen's, need not clear it again).
    bool empty_ = false;
    glm::mat4 lightViewProj_{1.f};
};

}  // namespace holdout
