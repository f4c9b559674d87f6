// Scales the 3D picture up to the window, blurring along edges to hide their steps.
uniform sampler2D baseMap;
uniform vec4 surface;  // xy: the size of a texel; zw: of the picture, in texels

in vec2 vUv;

out vec4 pixel;

vec3 At(vec2 offset) {
    return textureLod(baseMap, vUv + offset * surface.xy, 0.0).rgb;
}

// Unfiltered, which is twice as quick in software.
float Brightness(ivec2 texel) {
    vec3 color = texelFetch(baseMap, texel, 0).rgb;
    return 0.4 * color.r + 0.6 * color.g;
}

void main() {
#ifdef SMOOTH_EDGES
    ivec2 low = clamp(ivec2(vUv * surface.zw - 0.5), ivec2(0), ivec2(surface.zw) - 2);
    float lowLeft = Brightness(low);
    float lowRight = Brightness(low + ivec2(1, 0));
    float highLeft = Brightness(low + ivec2(0, 1));
    float highRight = Brightness(low + ivec2(1, 1));
    vec2 along = vec2(highLeft + highRight - lowLeft - lowRight, lowLeft + highLeft - lowRight - highRight);
    vec2 reach = clamp(along / (min(abs(along.x), abs(along.y)) + 0.1), -3.0, 3.0) * 0.25;
    vec3 color = (At(reach) + At(-reach)) * 0.5;
#else
    vec3 color = At(vec2(0.0));
#endif
    vec2 outward = vUv - 0.5;
    float corner = dot(outward, outward);
    pixel = vec4(color * (1.0 - 0.5 * corner * corner), 1.0);
}
