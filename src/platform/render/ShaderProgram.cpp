/*
 * Turns a shader family and a set of variant bits into a linked GL program and keeps the outcome
 * for later calls. ShaderLibrary::Get looks in the family's map first; on a miss it checks the
 * variant against the declared list, has ShaderText assemble both stage texts and hands them to
 * ShaderProgram::Build, which compiles, links and looks up the uniform locations. Failures are
 * logged and stored as null, so callers must test the pointer. Building needs a current GL
 * context; the name and text helpers do not.
 */
#include "platform/render/ShaderProgram.h"

#include <span>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/GL.h"
#include "platform/render/ShaderSources.h"

namespace holdout {
namespace {

// Entry i is the GLSL name for the Uniform enumerator with value i, so both lists must change
// together and in the same order. The assert below compares their lengths, not their order.
constexpr const char* kUniformNames[] = {
    "u_viewProj",     "u_shadowMatrix", "u_cameraPos",  "u_lightDir",     "u_lightColor",
    "u_ambient",      "u_fogColor",     "u_fogParams",  "u_shadowMap",    "u_shadowStrength",
    "u_shadowTexel",  "u_mainTex",      "u_mainST",     "u_glowTex",      "u_glowST",
    "u_screenBound",  "u_viewportSize", "u_meshCenter", "u_outlineWidth", "u_projector",
    "u_projectorDir", "u_tint",
};
static_assert(std::size(kUniformNames) == static_cast<size_t>(Uniform::Count));

unsigned Compile(GLenum type, const std::string& source, const std::string& name) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length includes the terminating null. At least one zeroed char is kept, so
        // a driver that reports 0 still leaves a valid empty string to log.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::Error("shader ", name, (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"), ": ",
                   log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

struct VariantDefine {
    uint32_t bit;
    const char* name;
};

// Table order sets the order of name suffixes and #define lines: bits 1 and 4 together (5) read
// "mesh-LIT-GLOW".
constexpr VariantDefine kMeshDefines[] = {
    {kMeshLit, "LIT"},         {kMeshAdditive, "ADDITIVE"},   {kMeshGlow, "GLOW"},
    {kMeshOutline, "OUTLINE"}, {kMeshProjector, "PROJECTOR"}, {kMeshDepth, "DEPTH"},
};
constexpr VariantDefine kQuadDefines[] = {{kQuadAdditive, "ADDITIVE"}};

std::span<const VariantDefine> DefinesOf(ShaderFamily family) {
    if (family == ShaderFamily::Mesh) return kMeshDefines;
    return kQuadDefines;
}

std::span<const uint32_t> VariantsOf(ShaderFamily family) {
    if (family == ShaderFamily::Mesh) return kMeshVariants;
    return kQuadVariants;
}

}  // namespace

// Compares the whole value, not single bits: 1 and 4 are declared for the mesh, yet their sum 5 is
// refused.
bool IsShaderVariant(ShaderFamily family, uint32_t variant) {
    for (uint32_t v : VariantsOf(family))
        if (v == variant) return true;
    return false;
}

std::string ShaderVariantName(ShaderFamily family, uint32_t variant) {
    std::string name = family == ShaderFamily::Mesh ? "mesh" : "quad";
    for (const VariantDefine& d : DefinesOf(family))
        if (variant & d.bit) name += std::string("-") + d.name;
    return name;
}

std::string ShaderText(ShaderFamily family, uint32_t variant, ShaderStage stage,
                       std::string_view versionLine) {
    // The version line goes first because GLSL allows no directive before #version. It must end in
    // a line break, since the next text is appended straight after it.
    std::string text(versionLine);
    for (const VariantDefine& d : DefinesOf(family))
        if (variant & d.bit) text += std::string("#define ") + d.name + "\n";
    const bool vertex = stage == ShaderStage::Vertex;
    if (family == ShaderFamily::Mesh)
        text += vertex ? shaders::kMeshVert : shaders::kMeshFrag;
    else
        text += vertex ? shaders::kQuadVert : shaders::kQuadFrag;
    return text;
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::string& vertexText,
                                                    const std::string& fragmentText,
                                                    const std::string& name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexText, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentText, name);
    // Both stages are compiled before this test, so one failed build logs the errors of both;
    // whichever stage did compile is freed here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return nullptr;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only marks attached shaders for deletion and frees them with the program, so deleting the
    // program later is enough on either path.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        Log::Error("shader ", name, " (link): ", log.data());
        glDeleteProgram(p);
        return nullptr;
    }
    std::unique_ptr<ShaderProgram> prog(new ShaderProgram());
    prog->program_ = p;
    // Locations are fixed once the program is linked, so one lookup lasts for its lifetime.
    for (size_t i = 0; i < prog->locations_.size(); ++i)
        prog->locations_[i] = glGetUniformLocation(p, kUniformNames[i]);
    return prog;
}

ShaderProgram* ShaderLibrary::Get(ShaderFamily family, uint32_t variant) {
    auto& built = family == ShaderFamily::Mesh ? mesh_ : quad_;
    auto it = built.find(variant);
    if (it != built.end()) return it->second.get();
    std::unique_ptr<ShaderProgram> prog;
    const std::string name = ShaderVariantName(family, variant);
    if (IsShaderVariant(family, variant))
        prog = ShaderProgram::Build(ShaderText(family, variant, ShaderStage::Vertex, version_),
                                    ShaderText(family, variant, ShaderStage::Fragment, version_), name);
    else
        Log::Error("shader ", name, ": not a variant the renderer declares (kMeshVariants, kQuadVariants)");
    ShaderProgram* raw = prog.get();
    // A null result is stored too, so a failed or undeclared variant is neither built nor logged
    // again. The map owns the program, and raw is taken first because the move empties prog.
    built[variant] = std::move(prog);
    return raw;
}

}  // namespace holdout
