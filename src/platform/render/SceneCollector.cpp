/*
 * Turns the live renderers, lightning bolts and particle renderers into one frame's draw lists. A
 * renderable must pass the camera's layer mask; a mesh then yields an item per drawn material, and
 * other kinds yield one quad item if in view. Opaque items end up grouped for batching and blended
 * ones sorted by depth, while quad items are left unsorted here. The context must already hold the
 * camera's position and forward direction, as the depths are measured from them.
 */
#include "platform/render/SceneCollector.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/LightningBolt.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/Renderable.h"
#include "platform/scene/Node.h"

namespace holdout {

void SceneCollector::Collect(FrameContext& ctx, const Camera& cam, const Frustum& frustum,
                             const Frustum* shadowFrustum) {
    BuildTimer timer(ctx.stats->buildMs);
    ctx.opaque.clear();
    ctx.blended.clear();
    ctx.casters.clear();
    ctx.quadItems.clear();
    for (Renderable* r : Renderable::Live()) {
        const Node* node = r->GetNode();
        // Renderers skipped here, or below for lack of a mesh, count as neither visible nor culled
        // and cast no shadow.
        if (!cam.cullingMask.Contains(node->Layer())) continue;
        Bounds wb;
        const MeshRenderer* mr = nullptr;
        if (r->Kind() == RenderableKind::Mesh) {
            mr = static_cast<const MeshRenderer*>(r);
            const MeshPtr& mesh = mr->GetMesh();
            if (!mesh || mesh->Indices().empty()) continue;
            wb = mesh->GetBounds().Transformed(node->LocalToWorld());
        } else {
            wb = r->WorldBounds();
        }
        bool visible = frustum.Visible(wb);
        if (visible)
            ++ctx.stats->visibleRenderers;
        else
            ++ctx.stats->culledRenderers;
        // Distance along the view direction, not in a straight line: a box 4 ahead and 3 to the
        // side has depth 4, not 5.
        float depth = glm::dot(wb.center - ctx.cameraPos, ctx.cameraForward);

        if (mr) {
            const MeshPtr& mesh = mr->DrawMesh();
            const glm::mat4 model = glm::scale(node->LocalToWorld(), mr->DrawScale());
            const PropertySet* block = r->HasPropertyBlock() ? &r->PropertyBlock() : nullptr;
            // The colour is left out of the hash because each item carries its own, so renderers
            // that differ only in "_Color" can still share a batch.
            uint64_t blockKey = block ? block->HashWithoutColor() : 0;
            bool first = true;
            for (const Ref<Material>& ref : r->DrawnMaterials()) {
                const Material* m = ref.Get();
                if (!m) continue;
                // A glow pass between sweeps covers no part of the screen: it costs no draw.
                if (m->Shader() == ShaderKind::Glow) {
                    const glm::vec4 bound = LookupVector(m, block, "_ScreenBound", glm::vec4(0.f));
                    // The bound holds two ranges, x to y and z to w. If either is empty, as with
                    // the zero default, the pass is skipped.
                    if (bound.y <= bound.x || bound.w <= bound.z) continue;
                }
                // Items point at the renderer, its material, mesh and property block without
                // owning them, so those must stay alive and in place until the frame is drawn.
                MeshItem it;
                it.kind = m->Shader();
                it.state = m->BatchKey() * 1099511628211ull ^ blockKey;
                it.meshId = mesh->Id();
                it.material = m;
                it.block = block;
                it.mesh = mesh.get();
                it.owner = r;
                it.model = model;
                it.color = block && block->Has("_Color") ? block->GetColor("_Color") : m->Color();
                it.bounds = wb;
                it.depth = depth;
                it.primary = first;
                // One pass is enough for the shadow, as the others repeat the same shape. The test
                // uses the light's frustum, not the camera's, so a mesh out of view can still
                // throw its shadow into it.
                if (first && r->castShadows && !IsBlended(it.kind) && shadowFrustum &&
                    shadowFrustum->Visible(wb))
                    ctx.casters.push_back(it);
                if (visible) (IsBlended(it.kind) ? ctx.blended : ctx.opaque).push_back(it);
                first = false;
            }
            continue;
        }
        if (!visible) continue;
        QuadItem q{QuadItem::Kind::Sprite, depth, r};
        if (r->Kind() == RenderableKind::Line) q.kind = QuadItem::Kind::Line;
        if (r->Kind() == RenderableKind::Text) q.kind = QuadItem::Kind::Text;
        ctx.quadItems.push_back(q);
    }
    // Bolts and particles get no frustum test and are not counted; their depth is taken at the
    // node's position.
    for (LightningBolt* b : LightningBolt::Live())
        if (b->IsActive() && cam.cullingMask.Contains(b->GetNode()->Layer()))
            ctx.quadItems.push_back(
                QuadItem{QuadItem::Kind::Bolt,
                         glm::dot(b->GetNode()->Position() - ctx.cameraPos, ctx.cameraForward), b});
    for (ParticleRenderer* p : ParticleRenderer::Live()) {
        auto* ps = p->GetComponent<ParticleSystem>();
        if (!ps || ps->Particles().empty() || !cam.cullingMask.Contains(p->GetNode()->Layer())) continue;
        ctx.quadItems.push_back(
            QuadItem{QuadItem::Kind::Particles,
                     glm::dot(p->GetNode()->Position() - ctx.cameraPos, ctx.cameraForward), p});
    }

    // Brings items of equal kind, state and mesh next to each other so they can share a draw: in
    // one state, meshes 7, 3, 7 become 3, 7, 7.
    std::sort(ctx.opaque.begin(), ctx.opaque.end(), [](const MeshItem& a, const MeshItem& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        if (a.state != b.state) return a.state < b.state;
        return a.meshId < b.meshId;
    });
    // Back to front; equal neighbours still share a draw.
    std::stable_sort(ctx.blended.begin(), ctx.blended.end(),
                     [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
}

}  // namespace holdout
