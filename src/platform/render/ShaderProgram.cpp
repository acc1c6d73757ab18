#include "platform/render/ShaderProgram.h"

#include <vector>

#include "platform/log/Log.h"
#include "platform/render/GL.h"

namespace holdout {
namespace {

constexpr const char* kUniformNames[] = {
    "u_viewProj",     "u_shadowMatrix", "u_cameraPos",  "u_lightDir",     "u_lightColor",
    "u_ambient",      "u_fogColor",     "u_fogParams",  "u_shadowMap",    "u_shadowStrength",
    "u_shadowTexel",  "u_mainTex",      "u_mainST",     "u_glowTex",      "u_glowST",
    "u_screenBound",  "u_viewportSize", "u_meshCenter", "u_outlineWidth", "u_projector",
    "u_projectorDir", "u_tint",
};
static_assert(std::size(kUniformNames) == static_cast<size_t>(Uniform::Count));

const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_color;
uniform mat4 u_viewProj;
uniform mat4 u_shadowMatrix;
uniform vec4 u_mainST;
uniform vec3 u_meshCenter;
uniform float u_outlineWidth;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_world;
out vec4 v_shadow;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
#ifdef OUTLINE
    // Grow the shape away from its centre by a fixed world width.
    vec3 centre = (model * vec4(u_meshCenter, 1.0)).xyz;
    vec3 away = world.xyz - centre;
    float len = length(away);
    if (len > 1e-5) world.xyz += away / len * u_outlineWidth;
#endif
    // Normals go through the cofactor matrix: right under non-uniform scale, no inverse needed.
    mat3 m = mat3(model);
    vec3 c0 = cross(m[1], m[2]);
    float det = dot(m[0], c0);
    v_normal = mat3(c0, cross(m[2], m[0]), cross(m[0], m[1])) * a_normal * (det < 0.0 ? -1.0 : 1.0);
    v_color = a_color * i_color;
    v_uv = a_uv * u_mainST.xy + u_mainST.zw;
    v_world = world.xyz;
    v_shadow = u_shadowMatrix * world;
    gl_Position = u_viewProj * world;
}
)";

const char* kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_world;
in vec4 v_shadow;
#ifndef DEPTH
layout(location = 0) out vec4 o_color;
#endif
uniform sampler2D u_mainTex;
uniform vec3 u_cameraPos;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_fogColor;
uniform vec3 u_fogParams;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
uniform vec2 u_shadowTexel;
uniform sampler2D u_glowTex;
uniform vec4 u_glowST;
uniform vec4 u_screenBound;
uniform vec2 u_viewportSize;
uniform mat4 u_projector;
uniform vec3 u_projectorDir;
uniform vec4 u_mainST;
uniform vec4 u_tint;

float Fog() {
    float d = distance(v_world, u_cameraPos);
    return clamp((d - u_fogParams.x) / max(u_fogParams.y - u_fogParams.x, 0.001), 0.0, 1.0) * u_fogParams.z;
}

float Shadow(float ndl) {
    vec3 p = v_shadow.xyz / v_shadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float z = p.z - (0.0006 + 0.0024 * (1.0 - ndl));
    float s = texture(u_shadowMap, vec3(p.xy + vec2(-0.75, -0.75) * u_shadowTexel, z));
    s += texture(u_shadowMap, vec3(p.xy + vec2(0.75, -0.75) * u_shadowTexel, z));
    s += texture(u_shadowMap, vec3(p.xy + vec2(-0.75, 0.75) * u_shadowTexel, z));
    s += texture(u_shadowMap, vec3(p.xy + vec2(0.75, 0.75) * u_shadowTexel, z));
    return s * 0.25;
}

void main() {
#ifdef DEPTH
    return;
#else
#ifdef PROJECTOR
    vec4 pp = u_projector * vec4(v_world, 1.0);
    if (abs(pp.x) > 1.0 || abs(pp.y) > 1.0 || pp.z < 0.0 || pp.z > 1.0) discard;
    float facing = dot(normalize(v_normal), -u_projectorDir);
    if (facing <= 0.0) discard;
    vec2 puv = (pp.xy * 0.5 + 0.5) * u_mainST.xy + u_mainST.zw;
    vec4 decal = texture(u_mainTex, vec2(puv.x, 1.0 - puv.y)) * u_tint;
    decal.a *= smoothstep(0.0, 0.3, facing);
    o_color = vec4(mix(decal.rgb, u_fogColor, Fog()), decal.a);
#elif defined(OUTLINE)
    o_color = vec4(mix(v_color.rgb, u_fogColor, Fog()), v_color.a);
#else
    vec4 base = texture(u_mainTex, vec2(v_uv.x, 1.0 - v_uv.y)) * v_color;
#ifdef LIT
    float nl = length(v_normal);
    vec3 n = nl > 1e-6 ? v_normal / nl : vec3(0.0, 1.0, 0.0);
    float ndl = max(dot(n, u_lightDir), 0.0);
    float lit = ndl * mix(1.0, Shadow(ndl), u_shadowStrength);
    // Sky light from above, a little less from below, so flat faces read apart.
    vec3 ambient = u_ambient * mix(0.62, 1.0, n.y * 0.5 + 0.5);
    vec3 rgb = base.rgb * (ambient + u_lightColor * lit);
#else
    vec3 rgb = base.rgb;
#endif
    float fog = Fog();
#ifdef GLOW
    vec2 span = vec2(u_screenBound.y - u_screenBound.x, u_screenBound.w - u_screenBound.z);
    if (span.x <= 0.0 || span.y <= 0.0) discard;
    vec2 guv = (gl_FragCoord.xy / u_viewportSize - u_screenBound.xz) / span;
    guv = guv * u_glowST.xy + u_glowST.zw;
    vec4 g = texture(u_glowTex, vec2(guv.x, 1.0 - guv.y));
    o_color = vec4(g.rgb * g.a * base.rgb * base.a * (1.0 - fog), 1.0);
#elif defined(ADDITIVE)
    o_color = vec4(rgb * base.a * (1.0 - fog), 1.0);
#else
    o_color = vec4(mix(rgb, u_fogColor, fog), base.a);
#endif
#endif
#endif
}
)";

const char* kQuadVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec4 u_mainST;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
void main() {
    v_uv = a_uv * u_mainST.xy + u_mainST.zw;
    v_color = a_color;
    v_world = a_position;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* kQuadFragment = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_mainTex;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec3 u_fogParams;
void main() {
    vec4 c = texture(u_mainTex, v_uv) * v_color;
    if (c.a < 0.003) discard;
    float d = distance(v_world, u_cameraPos);
    float fog = clamp((d - u_fogParams.x) / max(u_fogParams.y - u_fogParams.x, 0.001), 0.0, 1.0) * u_fogParams.z;
#ifdef ADDITIVE
    o_color = vec4(c.rgb * c.a * (1.0 - fog), 1.0);
#else
    o_color = vec4(mix(c.rgb, u_fogColor, fog), c.a);
#endif
}
)";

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
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::Error("shader ", name, (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"), ": ",
                   log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

std::string Defines(uint32_t bits, const std::pair<uint32_t, const char*>* names, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i)
        if (bits & names[i].first) out += std::string("#define ") + names[i].second + "\n";
    return out;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::string& versionLine,
                                                    const std::string& defines, const char* vertex,
                                                    const char* fragment, const std::string& name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, versionLine + defines + vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, versionLine + defines + fragment, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return nullptr;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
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
    for (size_t i = 0; i < prog->locations_.size(); ++i)
        prog->locations_[i] = glGetUniformLocation(p, kUniformNames[i]);
    return prog;
}

ShaderProgram* ShaderLibrary::Mesh(uint32_t variant) {
    auto it = mesh_.find(variant);
    if (it != mesh_.end()) return it->second.get();
    static const std::pair<uint32_t, const char*> kNames[] = {
        {kMeshLit, "LIT"},         {kMeshAdditive, "ADDITIVE"},   {kMeshGlow, "GLOW"},
        {kMeshOutline, "OUTLINE"}, {kMeshProjector, "PROJECTOR"}, {kMeshDepth, "DEPTH"},
    };
    auto prog = ShaderProgram::Build(version_, Defines(variant, kNames, std::size(kNames)), kMeshVertex,
                                     kMeshFragment, "mesh/" + std::to_string(variant));
    ShaderProgram* raw = prog.get();
    mesh_[variant] = std::move(prog);
    return raw;
}

ShaderProgram* ShaderLibrary::Quad(uint32_t variant) {
    auto it = quad_.find(variant);
    if (it != quad_.end()) return it->second.get();
    static const std::pair<uint32_t, const char*> kNames[] = {{kQuadAdditive, "ADDITIVE"}};
    auto prog = ShaderProgram::Build(version_, Defines(variant, kNames, std::size(kNames)), kQuadVertex,
                                     kQuadFragment, "quad/" + std::to_string(variant));
    ShaderProgram* raw = prog.get();
    quad_[variant] = std::move(prog);
    return raw;
}

}  // namespace holdout
