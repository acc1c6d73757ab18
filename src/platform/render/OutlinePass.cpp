/*
 * Gathers an item for each usable mesh under a highlight that is on, sorts the items into runs,
 * marks their shapes in the stencil and then draws them grown in the highlight's colour. The fill
 * relies on the marks, so that order must stay. Both lists are members, which lets their storage
 * be reused from frame to frame.
 */
#include "platform/render/OutlinePass.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <cstring>

#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/scene/Node.h"

namespace holdout {

void OutlinePass::Draw(FrameContext& ctx) {
    outlines_.clear();
    for (OutlineHighlight* h : OutlineHighlight::Live()) {
        if (!h->IsOn()) continue;
        outlined_.clear();
        h->GetNode()->GetComponentsInChildren<MeshRenderer>(outlined_);
        for (MeshRenderer* mr : outlined_) {
            if (!mr->IsActiveAndEnabled() || !mr->GetMesh() || mr->GetMesh()->Indices().empty()) continue;
            MeshItem it;
            it.mesh = mr->DrawMesh().get();
            it.meshId = it.mesh->Id();
            it.model = glm::scale(mr->GetNode()->LocalToWorld(), mr->DrawScale());
            it.color = h->color;
            it.width = h->width;
            // The width is a uniform, shared by a whole draw call, so its bit pattern serves as
            // the state that keeps different widths in separate runs.
            uint32_t w;
            std::memcpy(&w, &h->width, sizeof w);
            it.state = w;
            outlines_.push_back(it);
        }
    }
    if (outlines_.empty()) return;
    ShaderProgram* grow = ctx.shaders.Mesh(kMeshOutline);
    if (!grow) return;
    std::sort(outlines_.begin(), outlines_.end(), [](const MeshItem& a, const MeshItem& b) {
        return a.state != b.state ? a.state < b.state : a.meshId < b.meshId;
    });
    // Mark the shapes themselves, then draw the grown shapes only outside the marks.
    if (!ctx.MarkStencil(outlines_)) return;
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    ctx.SetFrameUniforms(grow);
    ctx.DrawRuns(outlines_, false, [&](const MeshItem& it, bool) {
        SetUniform(grow, Uniform::OutlineWidth, it.width);
        SetUniform(grow, Uniform::MeshCenter, it.mesh->GetBounds().center);
        return true;
    });
    // Culling goes back on and the stencil test off for what is drawn next.
    glEnable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
}

}  // namespace holdout
