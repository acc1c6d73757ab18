/*
 * Keeps which mesh a renderer stands for and which one it hands over for drawing. A mesh set
 * directly, a shape's shared mesh and an asset's mesh each replace what was there before. Bounds
 * come from that full-size mesh, while a shape may be drawn through a unit mesh and a scale.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/scene/Node.h"

namespace holdout {

void MeshRenderer::Describe(Schema<MeshRenderer>& s) {
    s.Base<Renderable>().Custom(
        "mesh", [](MeshRenderer& r, const Json& v, LoadContext& ctx, const std::string& path) {
            if (v.is_object() && v.contains("asset")) {
                MeshAsset* asset = nullptr;
                FieldCodec<MeshAsset*>::Read(asset, v, ctx, path);
                r.SetMeshAsset(asset);
                return;
            }
            PrimitiveShape shape;
            if (ReadPrimitiveShape(v, shape, ctx, path)) r.SetShape(shape);
        });
}

const MeshPtr& MeshRenderer::GetMesh() const {
    if (!mesh_ && asset_) return asset_->GetMesh();
    return mesh_;
}

void MeshRenderer::SetMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    asset_ = nullptr;
    drawMesh_.reset();
    drawScale_ = glm::vec3(1.f);
}

void MeshRenderer::SetShape(const PrimitiveShape& shape) {
    // SetMesh goes first because it clears the draw mesh. A box of size (1, 2, 1) is then drawn as
    // the unit box scaled by (1, 2, 1).
    SetMesh(SharedPrimitive(shape));
    PrimitiveShape unit;
    glm::vec3 scale;
    if (UnitPrimitive(shape, unit, scale)) {
        drawMesh_ = SharedPrimitive(unit);
        drawScale_ = scale;
    }
}

void MeshRenderer::SetMeshAsset(const MeshAsset* asset) {
    mesh_.reset();
    asset_ = asset;
    drawMesh_.reset();
    drawScale_ = glm::vec3(1.f);
}

Bounds MeshRenderer::LocalBounds() const {
    const MeshPtr& m = GetMesh();
    return m ? m->GetBounds() : Bounds();
}

Bounds MeshRenderer::WorldBounds() const {
    const Node* n = GetNode();
    if (!n) return Bounds();
    const MeshPtr& m = GetMesh();
    // Without a mesh the box shrinks to a point at the node.
    if (!m) return Bounds(n->Position(), glm::vec3(0.f));
    return m->GetBounds().Transformed(n->LocalToWorld());
}

}  // namespace holdout
