/*
 * Turns an authored list of placed primitives into one mesh. Reading fills the parts and drops the
 * built mesh; the next GetMesh combines the parts and keeps the result. After a change to the
 * parts at run time Rebuild has to be called, since GetMesh doesn't notice it.
 */
#include "platform/render/MeshAsset.h"

#include <glm/gtc/matrix_transform.hpp>

namespace holdout {

void MeshAsset::Describe(Schema<MeshAsset>& s) {
    s.Custom("parts", [](MeshAsset& a, const Json& v, LoadContext& ctx, const std::string& path) {
        if (!v.is_array()) {
            ctx.Error(path, "expected a list of parts, got " + JsonTypeName(v));
            return;
        }
        a.parts.clear();
        for (size_t i = 0; i < v.size(); ++i) {
            std::string p = path + "/" + std::to_string(i);
            MeshPart part;
            // A part with a broken shape is skipped and the rest still load. The list names the
            // keys handled below, which the shape reader would otherwise report as unknown.
            if (!ReadPrimitiveShape(v[i], part.shape, ctx, p, {"position", "rotation", "scale", "color"}))
                continue;
            if (v[i].contains("position"))
                FieldCodec<glm::vec3>::Read(part.position, v[i]["position"], ctx, p + "/position");
            if (v[i].contains("rotation"))
                FieldCodec<glm::quat>::Read(part.rotation, v[i]["rotation"], ctx, p + "/rotation");
            if (v[i].contains("scale"))
                FieldCodec<glm::vec3>::Read(part.scale, v[i]["scale"], ctx, p + "/scale");
            if (v[i].contains("color"))
                FieldCodec<glm::vec4>::Read(part.color, v[i]["color"], ctx, p + "/color");
            a.parts.push_back(part);
        }
        a.mesh_.reset();
    });
}

const MeshPtr& MeshAsset::GetMesh() const {
    if (!mesh_) mesh_ = CombineParts(parts);
    return mesh_;
}

void MeshAsset::Rebuild() {
    // Renderers share the mesh pointer, so refill it in place rather than replace it.
    MeshPtr fresh = CombineParts(parts);
    // Set gives the old mesh a new version under the same id, which tells its holders that it
    // changed.
    if (mesh_)
        mesh_->Set(fresh->Vertices(), fresh->Indices());
    else
        mesh_ = fresh;
}

MeshPtr CombineParts(const std::vector<MeshPart>& parts) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (const MeshPart& part : parts) {
        // Scale applies first, then rotation, then position: unrotated, with scale 2 and position
        // y 1.8, a point at y 0.5 ends at 0.5 * 2 + 1.8 = 2.8.
        glm::mat4 m = glm::translate(glm::mat4(1.f), part.position) * glm::mat4_cast(part.rotation) *
                      glm::scale(glm::mat4(1.f), part.scale);
        AppendPrimitive(part.shape, m, part.color, vertices, indices);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), std::move(indices));
    return mesh;
}

}  // namespace holdout
