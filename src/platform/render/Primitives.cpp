/*
 * Builds flat-shaded triangle meshes for simple shapes and reads those shapes from authored JSON.
 * AppendPrimitive picks the routine for the shape's kind, which hands its triangles to a
 * FaceWriter; that settles winding, normal and transform and appends to the caller's buffers. The
 * routines give an outward direction with each face, so they need not order corners by winding.
 * BuildPrimitive wraps the result into a white mesh, SharedPrimitive caches such meshes, and
 * UnitPrimitive splits a shape into a common mesh and a scale.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <tuple>

namespace holdout {
namespace {

constexpr float kTau = glm::two_pi<float>();

// Collects flat faces: each triangle owns its vertices, so normals stay per face.
struct FaceWriter {
    const glm::mat4& m;
    // The inverse transpose keeps normals at right angles to their faces under uneven scale; it
    // needs a transform that can be inverted.
    glm::mat3 normalMatrix;
    glm::vec4 color;
    std::vector<MeshVertex>& vertices;
    std::vector<uint32_t>& indices;

    FaceWriter(const glm::mat4& transform, const glm::vec4& c, std::vector<MeshVertex>& v,
               std::vector<uint32_t>& i)
        : m(transform),
          normalMatrix(glm::transpose(glm::inverse(glm::mat3(transform)))),
          color(c),
          vertices(v),
          indices(i) {}

    // `outward` only decides the winding: a triangle is turned so its normal points that way.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                  const glm::vec3& outward) {
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // Corners that coincide or lie on one line give no normal, so the triangle is dropped.
        // Shapes lean on this: a ring with inner radius 0 loses one half of each quad and comes
        // out as a pie slice.
        if (len < 1e-12f) return;
        n /= len;
        if (glm::dot(n, outward) < 0.f) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        glm::vec3 wn = normalMatrix * n;
        float wl = glm::length(wn);
        wn = wl > 1e-12f ? wn / wl : n;
        // A mirroring transform flips the winding; keep fronts clockwise in the world.
        glm::vec3 wa(m * glm::vec4(a, 1.f)), wb(m * glm::vec4(b, 1.f)), wc(m * glm::vec4(c, 1.f));
        // Under a scale of (-1, 1, 1), say, the moved corners turn the other way while wn still
        // points outward, so the dot product is negative.
        if (glm::dot(glm::cross(wb - wa, wc - wa), wn) < 0.f) {
            std::swap(wb, wc);
            std::swap(ub, uc);
        }
        for (auto [p, uv] : {std::pair{wa, ua}, std::pair{wb, ub}, std::pair{wc, uc}}) {
            // Indices count from the buffer's current size, so shapes already in it stay intact.
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back(MeshVertex{p, wn, color, uv});
        }
    }
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, glm::vec2 ua,
              glm::vec2 ub, glm::vec2 uc, glm::vec2 ud, const glm::vec3& outward) {
        Triangle(a, b, c, ua, ub, uc, outward);
        Triangle(a, c, d, ua, uc, ud, outward);
    }
};

// Angles are in radians; 0 points along +z and a quarter turn along +x.
glm::vec3 Around(float angle, float radius, float y) {
    return glm::vec3(std::sin(angle) * radius, y, std::cos(angle) * radius);
}

// Makes the six faces by axis and sign. Size (2, 4, 6) has half extents (1, 2, 3), so axis 1 with
// sign 1 gives the face at y = 2, with z from -3 to 3 and x from -1 to 1.
void Box(FaceWriter& w, glm::vec3 size) {
    glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            glm::vec3 n(0.f);
            n[axis] = static_cast<float>(sign);
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto corner = [&](float su, float sv) {
                glm::vec3 p(0.f);
                p[axis] = h[axis] * sign;
                p[u] = h[u] * su;
                p[v] = h[v] * sv;
                return p;
            };
            w.Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), {0, 0}, {1, 0}, {1, 1}, {0, 1},
                   n);
        }
    }
}

// Lies in the xz plane and faces up; size.y is not used.
void Plane(FaceWriter& w, glm::vec3 size) {
    float x = size.x * 0.5f, z = size.z * 0.5f;
    w.Quad({-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1, 0});
}

// Stands in the xy plane and faces -z; size.z is not used.
void QuadXY(FaceWriter& w, glm::vec3 size) {
    float x = size.x * 0.5f, y = size.y * 0.5f;
    w.Quad({-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0, -1});
}

// Centred on the origin, so height 2 runs from y = -1 to 1. Each segment adds two side triangles
// and one for each cap: 12 segments make 48 triangles.
void Cylinder(FaceWriter& w, float r, float height, int seg) {
    float y0 = -height * 0.5f, y1 = height * 0.5f;
    for (int i = 0; i < seg; ++i) {
        float a0 = kTau * i / seg, a1 = kTau * (i + 1) / seg;
        glm::vec3 p00 = Around(a0, r, y0), p10 = Around(a1, r, y0), p01 = Around(a0, r, y1),
                  p11 = Around(a1, r, y1);
        float u0 = static_cast<float>(i) / seg, u1 = static_cast<float>(i + 1) / seg;
        glm::vec3 out = Around((a0 + a1) * 0.5f, 1.f, 0.f);
        w.Quad(p00, p10, p11, p01, {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}, out);
        w.Triangle({0, y1, 0}, p01, p11, {0.5f, 0.5f}, {0, 0}, {1, 0}, {0, 1, 0});
        w.Triangle({0, y0, 0}, p00, p10, {0.5f, 0.5f}, {0, 0}, {1, 0}, {0, -1, 0});
    }
}

void Cone(FaceWriter& w, float r, float height, int seg) {
    float y0 = -height * 0.5f, y1 = height * 0.5f;
    for (int i = 0; i < seg; ++i) {
        float a0 = kTau * i / seg, a1 = kTau * (i + 1) / seg;
        glm::vec3 p0 = Around(a0, r, y0), p1 = Around(a1, r, y0);
        // The side leans upward by r / height: radius 1 and height 2 give a y part of 0.5. The
        // lower limit on height avoids dividing by zero for a flat cone.
        glm::vec3 out = Around((a0 + a1) * 0.5f, 1.f, 0.f) + glm::vec3(0, r / std::max(height, 1e-4f), 0);
        float u0 = static_cast<float>(i) / seg, u1 = static_cast<float>(i + 1) / seg;
        w.Triangle({0, y1, 0}, p0, p1, {(u0 + u1) * 0.5f, 1}, {u0, 0}, {u1, 0}, out);
        w.Triangle({0, y0, 0}, p0, p1, {0.5f, 0.5f}, {0, 0}, {1, 0}, {0, -1, 0});
    }
}

// A latitude band of a sphere from polar angle t0 to t1, centred at (0, yOffset, 0).
void SphereBand(FaceWriter& w, float r, int seg, int rings, int ringFrom, int ringTo, float yOffset) {
    for (int j = ringFrom; j < ringTo; ++j) {
        float t0 = glm::pi<float>() * j / rings, t1 = glm::pi<float>() * (j + 1) / rings;
        float y0 = std::cos(t0) * r + yOffset, y1 = std::cos(t1) * r + yOffset;
        float r0 = std::sin(t0) * r, r1 = std::sin(t1) * r;
        for (int i = 0; i < seg; ++i) {
            float a0 = kTau * i / seg, a1 = kTau * (i + 1) / seg;
            glm::vec3 p00 = Around(a0, r0, y0), p10 = Around(a1, r0, y0), p01 = Around(a0, r1, y1),
                      p11 = Around(a1, r1, y1);
            glm::vec3 centre(0, yOffset, 0);
            // Measured from the band's own centre, since a capsule shifts its halves off the
            // origin.
            glm::vec3 out = (p00 + p10 + p01 + p11) * 0.25f - centre;
            glm::vec2 uv00(static_cast<float>(i) / seg, 1.f - static_cast<float>(j) / rings);
            glm::vec2 uv11(static_cast<float>(i + 1) / seg, 1.f - static_cast<float>(j + 1) / rings);
            // At a pole one edge of the patch shrinks to a point, leaving a single triangle. A
            // sphere of 12 segments and 6 rings thus gets 120 triangles, not 144.
            if (r0 > 1e-6f) w.Triangle(p00, p10, p11, uv00, {uv11.x, uv00.y}, uv11, out);
            if (r1 > 1e-6f) w.Triangle(p00, p11, p01, uv00, uv11, {uv00.x, uv11.y}, out);
        }
    }
}

// Height counts both round ends, and one too small is raised to that of a sphere. Radius 0.5 and
// height 2 leave a body of 1, with half spheres centred at y = 0.5 and -0.5.
void Capsule(FaceWriter& w, float r, float height, int seg) {
    height = std::max(height, 2.f * r);
    float body = height - 2.f * r;
    int rings = std::max(4, seg / 2);
    // An even count puts a ring edge on the equator, where the halves part: 14 segments give 7
    // rings, raised to 8, so each half takes 4.
    if (rings % 2) ++rings;
    SphereBand(w, r, seg, rings, 0, rings / 2, body * 0.5f);
    SphereBand(w, r, seg, rings, rings / 2, rings, -body * 0.5f);
    if (body > 1e-6f) {
        float y0 = -body * 0.5f, y1 = body * 0.5f;
        for (int i = 0; i < seg; ++i) {
            float a0 = kTau * i / seg, a1 = kTau * (i + 1) / seg;
            glm::vec3 out = Around((a0 + a1) * 0.5f, 1.f, 0.f);
            w.Quad(Around(a0, r, y0), Around(a1, r, y0), Around(a1, r, y1), Around(a0, r, y1), {0, 0}, {1, 0},
                   {1, 1}, {0, 1}, out);
        }
    }
}

// Lies flat at y = 0, facing up, and sweeps from +z towards +x. The segments are spread over the
// arc whatever its length, so 48 of them over 90 degrees step by 1.875 degrees. An empty arc, or
// an outer radius not above the inner, adds nothing.
void Ring(FaceWriter& w, float inner, float outer, int seg, float arcDegrees) {
    float arc = glm::radians(std::clamp(arcDegrees, 0.f, 360.f));
    if (arc <= 0.f || outer <= inner) return;
    for (int i = 0; i < seg; ++i) {
        float f0 = static_cast<float>(i) / seg, f1 = static_cast<float>(i + 1) / seg;
        float a0 = arc * f0, a1 = arc * f1;
        w.Quad(Around(a0, inner, 0), Around(a1, inner, 0), Around(a1, outer, 0), Around(a0, outer, 0),
               {f0, 0}, {f1, 0}, {f1, 1}, {f0, 1}, {0, 1, 0});
    }
}

// Zero or less asks for the default count; 1 or 2 is raised to 3, the fewest that enclose an area.
int Segments(const PrimitiveShape& s) {
    if (s.segments > 0) return std::max(3, s.segments);
    return s.kind == PrimitiveKind::Ring ? 48 : 12;
}

struct KindName {
    PrimitiveKind kind;
    const char* name;
};
// Names are looked up both ways in this one table, so a new kind needs its row here.
constexpr KindName kKindNames[] = {
    {PrimitiveKind::Box, "box"},           {PrimitiveKind::Plane, "plane"}, {PrimitiveKind::Quad, "quad"},
    {PrimitiveKind::Cylinder, "cylinder"}, {PrimitiveKind::Cone, "cone"},   {PrimitiveKind::Sphere, "sphere"},
    {PrimitiveKind::Capsule, "capsule"},   {PrimitiveKind::Ring, "ring"},
};

}  // namespace

const char* PrimitiveKindName(PrimitiveKind kind) {
    for (const auto& k : kKindNames)
        if (k.kind == kind) return k.name;
    return "box";
}

bool ParsePrimitiveKind(const std::string& name, PrimitiveKind& out) {
    for (const auto& k : kKindNames)
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    return false;
}

// Adds to whatever the buffers hold, so several shapes can go into one mesh, each with its own
// transform and colour.
void AppendPrimitive(const PrimitiveShape& s, const glm::mat4& transform, const glm::vec4& color,
                     std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices) {
    FaceWriter w(transform, color, vertices, indices);
    int seg = Segments(s);
    switch (s.kind) {
        case PrimitiveKind::Box:
            Box(w, s.size);
            break;
        case PrimitiveKind::Plane:
            Plane(w, s.size);
            break;
        case PrimitiveKind::Quad:
            QuadXY(w, s.size);
            break;
        case PrimitiveKind::Cylinder:
            Cylinder(w, s.radius, s.height, seg);
            break;
        case PrimitiveKind::Cone:
            Cone(w, s.radius, s.height, seg);
            break;
        case PrimitiveKind::Sphere: {
            // Half as many rings as segments gives equal angles both ways: 12 segments and 6 rings
            // step by 30 degrees each.
            int rings = std::max(3, seg / 2);
            SphereBand(w, s.radius, seg, rings, 0, rings, 0.f);
            break;
        }
        case PrimitiveKind::Capsule:
            Capsule(w, s.radius, s.height, seg);
            break;
        case PrimitiveKind::Ring:
            Ring(w, s.innerRadius, s.radius, seg, s.arc);
            break;
    }
}

MeshPtr BuildPrimitive(const PrimitiveShape& shape) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    AppendPrimitive(shape, glm::mat4(1.f), glm::vec4(1.f), vertices, indices);
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), std::move(indices));
    return mesh;
}

// Returns the cached mesh itself, so a change to it shows in every user. The cache holds its own
// reference, which keeps a mesh alive after its last user.
MeshPtr SharedPrimitive(const PrimitiveShape& s) {
    using Key = std::tuple<int, float, float, float, float, float, float, int, float>;
    static std::map<Key, MeshPtr> cache;
    // The segment count goes in as resolved, so a cylinder without one and a cylinder with 12 can
    // share a mesh.
    Key key{static_cast<int>(s.kind),
            s.size.x,
            s.size.y,
            s.size.z,
            s.radius,
            s.innerRadius,
            s.height,
            Segments(s),
            s.arc};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    MeshPtr mesh = BuildPrimitive(s);
    cache.emplace(key, mesh);
    return mesh;
}

// Finds a mesh that shapes of one kind and segment count can share, and the scale that brings it
// to size. The factors suit a default shape one unit across and high: a cylinder of radius 0.3 and
// height 2 gets (0.6, 2, 0.6). After a false result, unit and scale must not be used.
bool UnitPrimitive(const PrimitiveShape& s, PrimitiveShape& unit, glm::vec3& scale) {
    unit = PrimitiveShape{};
    unit.kind = s.kind;
    unit.segments = Segments(s);
    switch (s.kind) {
        case PrimitiveKind::Box:
        case PrimitiveKind::Plane:
        case PrimitiveKind::Quad:
            scale = s.size;
            break;
        case PrimitiveKind::Sphere:
            scale = glm::vec3(s.radius * 2.f);
            break;
        case PrimitiveKind::Cylinder:
        case PrimitiveKind::Cone:
            scale = glm::vec3(s.radius * 2.f, s.height, s.radius * 2.f);
            break;
        default:
            // Uneven scale would stretch a capsule's round ends, and a ring's inner radius and arc
            // cannot be reached by scaling.
            return false;
    }
    // A plane or a quad has no thickness to carry.
    if (s.kind == PrimitiveKind::Plane) scale.y = 1.f;
    // This comes before the zero test, or a quad authored as [2, 1], whose z is 0, would be
    // refused.
    if (s.kind == PrimitiveKind::Quad) scale.z = 1.f;
    // A shape flat along an axis would lose its normals to a zero scale: it keeps its own mesh.
    if (scale.x <= 0.f || scale.y <= 0.f || scale.z <= 0.f) return false;
    return true;
}

// Goes on after most errors so that an author sees several at once, and changes out only when all
// checks pass. A missing or unknown kind ends the read early, since later checks depend on it.
bool ReadPrimitiveShape(const Json& v, PrimitiveShape& out, LoadContext& ctx, const std::string& path,
                        const std::vector<std::string>& allowedExtra) {
    if (!v.is_object()) {
        ctx.Error(path, "expected a shape object such as {\"shape\": \"box\"}, got " + JsonTypeName(v));
        return false;
    }
    bool ok = true;
    PrimitiveShape s;
    auto number = [&](const char* key, float& dst) {
        if (!v.contains(key)) return;
        if (!v[key].is_number()) {
            ctx.Error(path + "/" + key, "expected a number, got " + JsonTypeName(v[key]));
            ok = false;
            return;
        }
        dst = v[key].get<float>();
        if (dst < 0.f) {
            ctx.Error(path + "/" + key, "must not be negative");
            ok = false;
        }
    };
    if (!v.contains("shape") || !v["shape"].is_string()) {
        ctx.Error(path + "/shape",
                  "expected the shape's kind as text (box, plane, quad, cylinder, cone, sphere, "
                  "capsule or ring)");
        return false;
    }
    if (!ParsePrimitiveKind(v["shape"].get<std::string>(), s.kind)) {
        ctx.Error(path + "/shape", "unknown shape '" + v["shape"].get<std::string>() +
                                       "' (box, plane, quad, cylinder, cone, sphere, capsule or ring)");
        return false;
    }
    if (v.contains("size")) {
        const Json& sz = v["size"];
        if (sz.is_number()) {
            s.size = glm::vec3(sz.get<float>());
        } else if (sz.is_array() && (sz.size() == 2 || sz.size() == 3) &&
                   std::all_of(sz.begin(), sz.end(), [](const Json& e) { return e.is_number(); })) {
            // Planes are authored [x, z], quads [x, y].
            if (sz.size() == 3)
                s.size = glm::vec3(sz[0].get<float>(), sz[1].get<float>(), sz[2].get<float>());
            else if (s.kind == PrimitiveKind::Plane)
                s.size = glm::vec3(sz[0].get<float>(), 0.f, sz[1].get<float>());
            else
                s.size = glm::vec3(sz[0].get<float>(), sz[1].get<float>(), 0.f);
        } else {
            ctx.Error(path + "/size",
                      "expected a number or a list of 2 or 3 numbers, got " + JsonTypeName(sz));
            ok = false;
        }
    }
    number("radius", s.radius);
    number("innerRadius", s.innerRadius);
    number("height", s.height);
    number("arc", s.arc);
    if (v.contains("segments")) {
        // Segments size the mesh's buffers: bounded, so a typo cannot ask for gigabytes.
        int segments = 0;
        std::string problem;
        if (!ReadWholeNumber(v["segments"], segments, problem) || segments < 3 ||
            segments > PrimitiveShape::kMaxSegments) {
            ctx.Error(path + "/segments", "expected a whole number from 3 to " +
                                              std::to_string(PrimitiveShape::kMaxSegments) + ", got " +
                                              v["segments"].dump());
            ok = false;
        } else {
            s.segments = segments;
        }
    }
    const bool sizedByExtent =
        s.kind == PrimitiveKind::Box || s.kind == PrimitiveKind::Plane || s.kind == PrimitiveKind::Quad;
    if (!sizedByExtent && v.contains("size")) {
        // A round shape would silently draw at its default radius.
        ctx.Error(path + "/size",
                  "a " + v["shape"].get<std::string>() + " is sized by radius (and height), not size");
        ok = false;
    }
    // Runs once both radii are read and compares defaults as well, so giving just one of them can
    // fail here.
    if (s.kind == PrimitiveKind::Ring && s.innerRadius >= s.radius) {
        ctx.Error(path + "/innerRadius", "a ring's innerRadius must be smaller than its radius");
        ok = false;
    }
    static const char* kKnown[] = {"shape", "size", "radius", "innerRadius", "height", "segments", "arc"};
    // Catches misspelt keys, which would otherwise leave a default in place unnoticed.
    // allowedExtra names the caller's own keys in the same object.
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool known = std::find_if(std::begin(kKnown), std::end(kKnown),
                                  [&](const char* k) { return it.key() == k; }) != std::end(kKnown) ||
                     std::find(allowedExtra.begin(), allowedExtra.end(), it.key()) != allowedExtra.end();
        if (!known) {
            ctx.Error(path + "/" + it.key(), "unknown shape field '" + it.key() + "'");
            ok = false;
        }
    }
    if (ok) out = s;
    return ok;
}

}  // namespace holdout
