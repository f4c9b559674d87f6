uniform sampler2D baseMap;  // tiling noise

in vec3 vDirection;

out vec4 pixel;

void main() {
    vec3 direction = normalize(vDirection);
    vec3 color = SkyColor(direction);
#ifndef INDOORS
    float offSun = 1.0 - dot(direction, toSun.xyz);
    float halo = 1.0 / (1.0 + offSun * 90.0);
    float aboveHaze = clamp(direction.y * 9.0, 0.0, 1.0);

    float density = textureLod(baseMap, direction.xz * vec2(0.13, 0.24) / (abs(direction.y) + 0.14), 0.0).r;
    float cloud = smoothstep(0.5, 0.85, density) * aboveHaze * cloudColor.a;
    color = mix(color, cloudColor.rgb + glowColor.rgb * (0.5 / (1.0 + offSun * 6.0)), cloud);

    float disc = clamp((0.0005 - offSun) * 6000.0, 0.0, 1.0);
    color += (glowColor.rgb * halo + vec3(disc)) * min(aboveHaze * 3.0, 1.0);
#endif
    // A little noise hides the steps of so slow a gradient.
    float dither = fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403))) - 0.5;
    pixel = vec4(color + dither / 255.0, 1.0);
}
