#include "platform/render/SilhouettePass.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/render/OccludedSilhouette.h"
#include "platform/scene/Node.h"

namespace holdout {
namespace {

/// Whether the segment from `from` to `to` passes through the box.
bool SegmentHits(const glm::vec3& from, const glm::vec3& to, const Bounds& b) {
    const glm::vec3 d = to - from;
    float enter = 0.f, leave = 1.f;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = b.center[axis] - b.extents[axis], hi = b.center[axis] + b.extents[axis];
        if (std::abs(d[axis]) < 1e-6f) {
            if (from[axis] < lo || from[axis] > hi) return false;
            continue;
        }
        float t0 = (lo - from[axis]) / d[axis], t1 = (hi - from[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

bool SilhouettePass::Covered(const FrameContext& ctx, const Bounds& around) const {
    // Tested against the box's centre and its top: a tree's crown hides the body, a roof the head.
    const glm::vec3 points[] = {around.center, around.center + glm::vec3(0.f, around.extents.y * 0.8f, 0.f),
                                around.center - glm::vec3(0.f, around.extents.y * 0.6f, 0.f)};
    for (const MeshItem& it : ctx.opaque) {
        if (std::find(owners_.begin(), owners_.end(), it.owner) != owners_.end()) continue;
        if (Overlap(it.bounds, around)) {
            // Something standing in the same place (the ground under the feet) hides nothing
            // unless it is nearer the camera than the character's middle.
            if (it.depth >= glm::dot(around.center - ctx.cameraPos, ctx.cameraForward)) continue;
        }
        for (const glm::vec3& p : points)
            if (SegmentHits(ctx.cameraPos, p, it.bounds)) return true;
    }
    return false;
}

void SilhouettePass::Draw(FrameContext& ctx) {
    items_.clear();
    for (OccludedSilhouette* s : OccludedSilhouette::Live()) {
        found_.clear();
        owners_.clear();
        s->GetNode()->GetComponentsInChildren<MeshRenderer>(found_);
        const size_t first = items_.size();
        Bounds around;
        for (MeshRenderer* mr : found_) {
            if (!mr->IsActiveAndEnabled() || !mr->GetMesh() || mr->GetMesh()->Indices().empty()) continue;
            MeshItem it;
            it.mesh = mr->DrawMesh().get();
            it.meshId = it.mesh->Id();
            it.model = glm::scale(mr->GetNode()->LocalToWorld(), mr->DrawScale());
            it.color = s->color;
            it.owner = mr;
            it.bounds = it.mesh->GetBounds().Transformed(it.model);
            if (items_.size() == first)
                around = it.bounds;
            else
                around.Encapsulate(it.bounds);
            owners_.push_back(mr);
            items_.push_back(it);
        }
        if (items_.size() > first && !Covered(ctx, around)) items_.resize(first);
    }
    if (items_.empty()) return;
    ShaderProgram* fill = ctx.shaders.Mesh(kMeshOutline);
    if (!fill) return;
    std::sort(items_.begin(), items_.end(),
              [](const MeshItem& a, const MeshItem& b) { return a.meshId < b.meshId; });
    // Mark where the shapes are in plain view (they pass the depth test against themselves), then
    // fill the hidden parts, once per pixel (the mark set by the first fill keeps out the rest).
    glEnable(GL_CULL_FACE);
    if (!ctx.MarkStencil(items_)) return;
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glDepthFunc(GL_GREATER);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ctx.SetFrameUniforms(fill);
    ctx.DrawRuns(items_, false, [&](const MeshItem& it, bool) {
        SetUniform(fill, Uniform::OutlineWidth, 0.f);
        SetUniform(fill, Uniform::MeshCenter, it.mesh->GetBounds().center);
        return true;
    });
    glDisable(GL_BLEND);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_STENCIL_TEST);
}

}  // namespace holdout
