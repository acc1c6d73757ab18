// Quad programs, fragment stage: straight alpha or ADDITIVE, with fog.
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
