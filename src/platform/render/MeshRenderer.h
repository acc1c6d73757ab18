// Draws a mesh with the node's transform: a procedural shape or a mesh asset as authored, or any
// mesh set at run time (a field-of-view cone rebuilt every frame). Authored:
//   { "type": "MeshRenderer", "mesh": { "shape": "box", "size": [1, 2, 1] },
//     "material": { "asset": "materials/Wood" }, "castShadows": true }
//   "mesh": { "asset": "meshes/Tree" } uses a MeshAsset.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderable.h"

namespace holdout {

class MeshRenderer : public Renderable {
public:
    static void Describe(Schema<MeshRenderer>& s);
    MeshRenderer() : Renderable(RenderableKind::Mesh) {}

    /// Null when the renderer has no mesh (it then draws nothing).
    const MeshPtr& GetMesh() const;
    void SetMesh(MeshPtr mesh);
    /// Uses the shared mesh of a procedural shape.
    void SetShape(const PrimitiveShape& shape);
    /// What the renderer draws: a shape's unit mesh, carried to its size by DrawScale (so shapes of
    /// one kind batch whatever their size), or else the mesh itself with a scale of one.
    const MeshPtr& DrawMesh() const { return drawMesh_ ? drawMesh_ : GetMesh(); }
    const glm::vec3& DrawScale() const { return drawScale_; }
    void SetMeshAsset(const MeshAsset* asset);

    /// The mesh's box in the node's local space.
    Bounds LocalBounds() const;
    Bounds WorldBounds() const override;

private:
    MeshPtr mesh_;
    const MeshAsset* asset_ = nullptr;
    MeshPtr drawMesh_;
    glm::vec3 drawScale_{1.f};
};

}  // namespace holdout
