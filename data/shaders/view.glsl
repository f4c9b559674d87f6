// Put before every shader of the 3D picture. Light is added up in squared sRGB, a cheap stand-in for linear light.
layout(std140) uniform View {
    mat4 viewProjection;  // of positions relative to the eye
    mat4 clipToDirection;
    mat4 toSceneryShadow;
    mat4 toMovingShadow;
    vec4 toSun;
    vec4 sunLight;
    vec4 skyLight;
    vec4 groundLight;
    vec4 zenithColor;
    vec4 horizonColor;  // a: 1 / fog distance
    vec4 glowColor;
    vec4 groundColor;
    vec4 cloudColor;
    vec4 shadowShape;  // x, y: 1 / reach of the scenery and the moving shadows; z, w: their texel sizes
};

// How much of the sun's glow lies in the haze seen that way.
float Glow(vec3 direction) {
    float glow = max(dot(direction, toSun.xyz), 0.0);
    glow *= glow;
    glow *= glow;
    return glow * 0.35;
}

vec3 Haze(vec3 direction) {
    return horizonColor.rgb + glowColor.rgb * Glow(direction);
}

vec3 SkyColor(vec3 direction) {
    float low = 1.0 - clamp(direction.y, 0.0, 1.0);
    float haze = low * low;
    haze *= haze;
    return mix(zenithColor.rgb, Haze(direction), haze * (0.45 + 0.55 * haze * haze));
}
