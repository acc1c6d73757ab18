#version 300 es
// A desktop compiler takes this; GLSL ES 3.00 does not: it converts no int to a float on its own.
// The shader check must refuse it.
precision highp float;
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
void main() {
    float a = 1;
    o_color = vec4(v_uv, a, 1.0);
}
