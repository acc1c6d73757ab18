#version 300 es
// A desktop compiler takes this; GLSL ES 3.00 does not: a fragment stage must give float a
// default precision. The shader check must refuse it.
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
void main() {
    o_color = vec4(v_uv, 0.0, 1.0);
}
