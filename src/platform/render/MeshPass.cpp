/*
 * Walks the items in the order given and switches program and blending only where neighbours
 * differ, so the caller's sorting decides how few switches are made. The program comes first, then
 * blending, then the material's uniforms, which need the program in place.
 */
#include "platform/render/MeshPass.h"

namespace holdout {
namespace {

uint32_t VariantOf(ShaderKind k) {
    switch (k) {
        case ShaderKind::Lit:
        case ShaderKind::Transparent:
            return kMeshLit;
        case ShaderKind::Additive:
            return kMeshAdditive;
        case ShaderKind::Glow:
            return kMeshGlow;
        default:
            return 0;
    }
}

void SetBlend(ShaderKind k) {
    switch (k) {
        case ShaderKind::Lit:
        case ShaderKind::Unlit:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case ShaderKind::Transparent:
        case ShaderKind::UnlitTransparent:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Blended surfaces don't write depth, so one drawn earlier can't cut away one drawn
            // after it.
            glDepthMask(GL_FALSE);
            break;
        case ShaderKind::Additive:
        case ShaderKind::Glow:
            glEnable(GL_BLEND);
            // The blend adds the colour without scaling it by alpha, and leaves the target's alpha
            // as it was.
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

}  // namespace

void MeshPass::Draw(FrameContext& ctx, const std::vector<MeshItem>& items) {
    ShaderProgram* current = nullptr;
    ShaderKind currentKind = ShaderKind::Lit;
    bool any = false;
    ctx.DrawRuns(items, false, [&](const MeshItem& it, bool stateChanged) {
        ShaderProgram* p = ctx.shaders.Mesh(VariantOf(it.kind));
        if (!p) return false;
        if (p != current) {
            ctx.SetFrameUniforms(p);
            current = p;
            // Uniforms belong to a program, so a new one needs the material's values even when the
            // material is unchanged.
            stateChanged = true;
        }
        // The first item sets blending whatever its kind, because currentKind doesn't yet reflect
        // the GL state.
        if (!any || it.kind != currentKind) {
            SetBlend(it.kind);
            currentKind = it.kind;
            any = true;
        }
        if (stateChanged) ctx.SetMaterialUniforms(p, it);
        return true;
    });
}

}  // namespace holdout
