// A model made of placed primitives (a tree: trunk and crowns; a log; a bill), authored under
// assets/data/meshes/ and built once into one mesh with per-part colours:
//   { "type": "MeshAsset", "parts": [
//       { "shape": "cylinder", "radius": 0.2, "height": 1.2, "position": [0, 0.6, 0], "color": "#8a5a33" },
//       { "shape": "cone", "radius": 0.9, "height": 1.6, "position": [0, 1.8, 0], "rotation": [0, 15, 0],
//         "scale": [1, 1, 1], "color": "#3f9b4a" } ] }
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/authoring/Asset.h"
#include "platform/authoring/Schema.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace holdout {

struct MeshPart {
    PrimitiveShape shape;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    glm::vec4 color{1.f};
};

class MeshAsset : public Asset {
public:
    static void Describe(Schema<MeshAsset>& s);

    std::vector<MeshPart> parts;

    /// The combined mesh, built on first use and shared by every renderer of this asset.
    const MeshPtr& GetMesh() const;
    /// Rebuilds after `parts` changed at run time.
    void Rebuild();

private:
    mutable MeshPtr mesh_;
};

/// Builds one mesh from several placed primitives.
MeshPtr CombineParts(const std::vector<MeshPart>& parts);

}  // namespace holdout
