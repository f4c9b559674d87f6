// Scales the 3D picture up to the window, blurring along edges to hide their steps.
uniform sampler2D baseMap;
uniform vec4 surface;  // xy: the size of a texel

in vec2 vUv;

out vec4 pixel;

vec3 At(vec2 offset) {
    return textureLod(baseMap, vUv + offset * surface.xy, 0.0).rgb;
}

void main() {
#ifdef SMOOTH_EDGES
    const vec3 kLuma = vec3(0.3, 0.59, 0.11);
    float lowLeft = dot(At(vec2(-0.5, -0.5)), kLuma);
    float lowRight = dot(At(vec2(0.5, -0.5)), kLuma);
    float highLeft = dot(At(vec2(-0.5, 0.5)), kLuma);
    float highRight = dot(At(vec2(0.5, 0.5)), kLuma);
    vec2 along = vec2(highLeft + highRight - lowLeft - lowRight, lowLeft + highLeft - lowRight - highRight);
    vec2 reach = clamp(along / (min(abs(along.x), abs(along.y)) + 0.06), -4.0, 4.0) * 0.25;
    vec3 color = (At(reach) + At(-reach)) * 0.5;
#else
    vec3 color = At(vec2(0.0));
#endif
    vec2 outward = vUv - 0.5;
    float corner = dot(outward, outward);
    pixel = vec4(color * (1.0 - 0.75 * corner * corner), 1.0);
}
