// Compiled GLSL programs and the uniforms the renderer sets by slot. Sources are written once for
// GLSL ES 3.00 and compiled with the context's version line plus variant defines.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace holdout {

enum class Uniform : uint8_t {
    ViewProj,
    ShadowMatrix,
    CameraPos,
    LightDir,
    LightColor,
    Ambient,
    FogColor,
    FogParams,
    ShadowMap,
    ShadowStrength,
    ShadowTexel,
    MainTex,
    MainST,
    GlowTex,
    GlowST,
    ScreenBound,
    ViewportSize,
    MeshCenter,
    OutlineWidth,
    Projector,
    ProjectorDir,
    Tint,
    Count
};

class ShaderProgram {
public:
    ~ShaderProgram();
    /// Null (logged, with the compiler's message) when compiling or linking fails.
    static std::unique_ptr<ShaderProgram> Build(const std::string& versionLine, const std::string& defines,
                                                const char* vertex, const char* fragment,
                                                const std::string& name);
    unsigned Id() const { return program_; }
    /// -1 when the program does not use the uniform.
    int Location(Uniform u) const { return locations_[static_cast<size_t>(u)]; }

private:
    unsigned program_ = 0;
    std::array<int, static_cast<size_t>(Uniform::Count)> locations_{};
};

/// Variant bits of the mesh program.
enum MeshVariant : uint32_t {
    kMeshLit = 1u << 0,
    kMeshAdditive = 1u << 1,
    kMeshGlow = 1u << 2,
    kMeshOutline = 1u << 3,
    kMeshProjector = 1u << 4,
    kMeshDepth = 1u << 5,
};
/// Variant bits of the quad program (sprites, lines, text, particles, screen triangles).
enum QuadVariant : uint32_t {
    kQuadAdditive = 1u << 0,
};

class ShaderLibrary {
public:
    explicit ShaderLibrary(std::string versionLine) : version_(std::move(versionLine)) {}
    /// Compiled on first use; null if it failed.
    ShaderProgram* Mesh(uint32_t variant);
    ShaderProgram* Quad(uint32_t variant);

private:
    std::string version_;
    std::map<uint32_t, std::unique_ptr<ShaderProgram>> mesh_, quad_;
};

}  // namespace holdout
