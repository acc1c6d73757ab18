// Compiled GLSL programs and the uniforms the renderer sets by slot. Sources are written once for
// GLSL ES 3.00 (files under shaders/, embedded by the build) and compiled with the context's version
// line plus variant defines; `make test` validates every declared variant as GLSL ES 3.00.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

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
    /// Compiles and links two complete stage texts (version line included). Null (logged, with the
    /// compiler's message) when compiling or linking fails.
    static std::unique_ptr<ShaderProgram> Build(const std::string& vertexText,
                                                const std::string& fragmentText, const std::string& name);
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

/// The variants the renderer draws with: the only ones ShaderLibrary builds, and the ones the shader
/// check validates. A new variant goes here first.
inline constexpr uint32_t kMeshVariants[] = {
    0, kMeshLit, kMeshAdditive, kMeshGlow, kMeshOutline, kMeshProjector, kMeshDepth};
inline constexpr uint32_t kQuadVariants[] = {0, kQuadAdditive};

enum class ShaderFamily : uint8_t { Mesh, Quad };
enum class ShaderStage : uint8_t { Vertex, Fragment };

/// Whether a variant is one of the declared ones above.
bool IsShaderVariant(ShaderFamily family, uint32_t variant);
/// "mesh", "mesh-LIT", "quad-ADDITIVE": for messages and the checked files' names.
std::string ShaderVariantName(ShaderFamily family, uint32_t variant);
/// The text compiled for one stage: the version line, the variant's defines, then the source.
std::string ShaderText(ShaderFamily family, uint32_t variant, ShaderStage stage,
                       std::string_view versionLine);

class ShaderLibrary {
public:
    explicit ShaderLibrary(std::string versionLine) : version_(std::move(versionLine)) {}
    /// Compiled on first use; null if it failed or the variant is not declared (logged once).
    ShaderProgram* Get(ShaderFamily family, uint32_t variant);
    ShaderProgram* Mesh(uint32_t variant) { return Get(ShaderFamily::Mesh, variant); }
    ShaderProgram* Quad(uint32_t variant) { return Get(ShaderFamily::Quad, variant); }

private:
    std::string version_;
    std::map<uint32_t, std::unique_ptr<ShaderProgram>> mesh_, quad_;
};

}  // namespace holdout
