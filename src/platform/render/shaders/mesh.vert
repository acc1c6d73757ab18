// Mesh programs, vertex stage: per-instance model matrix and colour; OUTLINE grows the shape.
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
