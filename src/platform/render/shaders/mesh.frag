// Mesh programs, fragment stage: LIT (sun, shadow map, ambient), ADDITIVE, GLOW, OUTLINE,
// PROJECTOR (decals) and DEPTH (shadow casters, outline marks); fog on all that colour.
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
