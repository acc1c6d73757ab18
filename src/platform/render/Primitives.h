// Procedural low-poly shapes (box, plane, quad, cylinder, cone, sphere, capsule, ring) with flat
// face normals, and how they are authored. Shapes are centred on the origin, except the plane and
// the ring, which lie on y = 0 facing up, and the quad, which lies on z = 0 facing -z (toward a
// viewer looking along +z, as sprites and text do).
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/authoring/Schema.h"
#include "platform/render/Mesh.h"

namespace holdout {

enum class PrimitiveKind { Box, Plane, Quad, Cylinder, Cone, Sphere, Capsule, Ring };

struct PrimitiveShape {
    PrimitiveKind kind = PrimitiveKind::Box;
    /// Box: full size. Plane: x by z. Quad: x by y.
    glm::vec3 size{1.f};
    /// Cylinder, cone, sphere, capsule; the ring's outer radius.
    float radius = 0.5f;
    float innerRadius = 0.25f;
    /// Cylinder, cone; the capsule's full height (at least 2 * radius).
    float height = 1.f;
    /// Around the axis; 0 picks the kind's default (12 for round shapes, 48 for rings).
    /// Authored 3..kMaxSegments.
    int segments = 0;
    static constexpr int kMaxSegments = 256;
    /// Ring only: degrees of the annulus, starting at +z and turning toward +x (the world's yaw).
    float arc = 360.f;

    bool operator==(const PrimitiveShape&) const = default;
};

const char* PrimitiveKindName(PrimitiveKind kind);
/// False for an unknown name ("box", "plane", "quad", "cylinder", "cone", "sphere", "capsule", "ring").
bool ParsePrimitiveKind(const std::string& name, PrimitiveKind& out);

/// Appends the shape, carried by `transform` and tinted `color`, to a vertex and index list.
void AppendPrimitive(const PrimitiveShape& shape, const glm::mat4& transform, const glm::vec4& color,
                     std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices);
/// A new mesh of the shape.
MeshPtr BuildPrimitive(const PrimitiveShape& shape);
/// The one mesh of this shape for the whole run: equal shapes share it, so they batch together.
MeshPtr SharedPrimitive(const PrimitiveShape& shape);

/// Whether the shape is a shape of unit size carried by a scale (a box, plane, quad, sphere,
/// cylinder or cone: their geometry scales exactly, normals included); then `unit` is that unit
/// shape and `scale` what carries it to `shape`. Shapes of one kind and segment count thus share
/// one mesh whatever their size.
bool UnitPrimitive(const PrimitiveShape& shape, PrimitiveShape& unit, glm::vec3& scale);

/// Reads {"shape": "box", "size": [..], "radius": .., "innerRadius": .., "height": .., "segments": ..,
/// "arc": ..}; other members are errors unless listed in `allowedExtra`. False after an error.
bool ReadPrimitiveShape(const Json& value, PrimitiveShape& out, LoadContext& ctx, const std::string& path,
                        const std::vector<std::string>& allowedExtra = {});

}  // namespace holdout
