// Only these read the alpha.
#if defined(CUTOUT) || defined(BLENDED) || defined(ADDITIVE) || defined(GLASS)
#define WITH_ALPHA
#endif

uniform sampler2D baseMap;
uniform sampler2D emissionMap;
uniform sampler2D decalMap;
uniform highp sampler2DShadow sceneryShadowMap;
uniform highp sampler2DShadow movingShadowMap;
uniform vec4 surface;  // uv scale, gloss, metallic
uniform vec4 emission;  // a: how much fog applies
uniform vec4 damage;    // front, rear, other
uniform vec4 damageColor;
uniform vec4 decalCutoff;  // x: the alpha that a painted texel must pass

#ifdef WITH_ALPHA
in vec4 vColor;
#else
in vec3 vColor;
#endif
#if defined(TEXTURED) || defined(EMISSION_MAP)
in vec2 vUv;
#endif
#ifdef DECAL_MAP
in vec2 vDecalUv;
#endif
#if defined(SHINY) || defined(SCENERY_SHADOWS) || defined(MOVING_SHADOWS)
in vec3 vOffset;
#endif
#ifdef SHINY
in vec3 vNormal;
#endif
#ifdef MATTE
in vec2 vFacing;
#endif
#ifdef SCENERY_SHADOWS
in vec3 vSceneryShadow;
#endif
#ifdef MOVING_SHADOWS
in vec3 vMovingShadow;
#endif
#ifdef DAMAGE
in vec3 vLocal;
#endif
in vec2 vFog;

out vec4 pixel;

float Sunlit(float distance) {
    float lit = 1.0;
#ifdef SCENERY_SHADOWS
    lit = max(texture(sceneryShadowMap, vSceneryShadow), clamp(distance * shadowShape.x * 4.0 - 3.0, 0.0, 1.0));
#endif
#ifdef MOVING_SHADOWS
    lit *= max(texture(movingShadowMap, vMovingShadow), clamp(distance * shadowShape.y * 4.0 - 3.0, 0.0, 1.0));
#endif
    return lit;
}

// Back to sRGB, bending what is too bright towards white instead of cutting it off.
vec3 Develop(vec3 light) {
    vec3 over = max(light - 0.7, 0.0);
    return sqrt(min(light, 0.7) + over / (1.0 + over / 0.3));
}

float Band(float value, float centre, float halfWidth, float blur) {
    return clamp((halfWidth - abs(value - centre)) / blur + 0.5, 0.0, 1.0);
}

vec3 Surroundings(vec3 direction, float blur) {
#ifdef INDOORS
    float ceiling = Band(abs(direction.x), 0.33, 0.09, blur) * Band(direction.y, 1.0, 0.5, 0.3);
    float wall = Band(direction.y, 0.24, 0.035, blur) * Band(abs(direction.x), 1.0, 0.6, 0.4);
    vec3 room = mix(groundColor.rgb, skyLight.rgb + zenithColor.rgb, clamp(direction.y * 0.8 + 0.1, 0.0, 1.0));
    // A wash of light above the horizon and the lit floor below it draw a line along a car's flank.
    float wash = Band(direction.y, 0.3, 0.3, blur) * (0.6 - direction.y) * 1.6 + Band(direction.y, -0.75, 0.5, 0.35) * 0.18;
    return room * room + wash + (ceiling * 4.0 + wall * 2.5) / (1.0 + 6.0 * blur);
#else
    // An uneven skyline gives flat panels something to show as they turn.
    float skyline = 0.05 + 0.09 * abs(fract(direction.x * 1.7 + direction.z * 1.1) - 0.5);
    float sky = clamp((direction.y - skyline) / blur + 0.5, 0.0, 1.0);
    vec3 color = mix(groundColor.rgb * (1.0 + 0.45 * direction.y), SkyColor(direction) * 1.2, sky);
    return color * color;
#endif
}

#ifdef DAMAGE
float Scuffs() {
    float amount = damage.z * 0.6 + damage.x * smoothstep(0.0, 1.2, vLocal.z) + damage.y * smoothstep(0.0, 1.2, -vLocal.z);
    vec3 wave = sin(vLocal * vec3(9.0, 70.0, 5.0) + sin(vLocal.zxy * vec3(11.0, 23.0, 17.0)) * 2.5);
    return smoothstep(0.0, 0.25, abs(wave.x * wave.y * wave.z) - 1.0 + 0.85 * min(amount, 1.0)) * damageColor.a;
}
#endif

void main() {
#ifdef WITH_ALPHA
    vec4 base = vColor;
#else
    vec4 base = vec4(vColor, 1.0);
#endif
#ifdef TEXTURED
    vec4 texel = texture(baseMap, vUv);
#if defined(CUTOUT) || defined(BLENDED)
    base *= vec4(texel.rgb / max(texel.a, 0.004), texel.a);
#else
    base.rgb *= texel.rgb;
#endif
#endif
#ifdef CUTOUT
    if (base.a < 0.5) discard;
#endif
#ifdef DECAL_MAP
    // Premultiplied, as every picture is on the device.
    vec4 painted = texture(decalMap, vDecalUv);
    if (painted.a > decalCutoff.x) base.rgb = base.rgb * (1.0 - painted.a) + painted.rgb;
#endif
    float gloss = surface.z;
#ifdef DAMAGE
    float scuffs = Scuffs();
    base = mix(base, vec4(damageColor.rgb, 1.0), scuffs);
    gloss *= 1.0 - scuffs;
#endif

#if defined(SHINY) || defined(SCENERY_SHADOWS) || defined(MOVING_SHADOWS)
    float distance = length(vOffset);
#else
    float distance = 0.0;
#endif
    vec3 albedo = base.rgb * base.rgb;
    vec3 light = albedo;
    float alpha = base.a;

#ifdef MATTE
    light *= mix(groundLight.rgb, skyLight.rgb, vFacing.x) + sunLight.rgb * (max(vFacing.y, 0.0) * Sunlit(distance));
#endif

#ifdef SHINY
    vec3 direction = vOffset / distance;
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 sun = sunLight.rgb * Sunlit(distance);
    float toward = max(dot(normal, toSun.xyz), 0.0);
    float edge = 1.0 - abs(dot(normal, direction));
    float fresnel = edge * edge * edge * edge;
    float rough = 1.0 - gloss;
    vec3 mirrored = reflect(direction, normal);
    vec3 around = Surroundings(mirrored, 0.03 + rough * rough * 1.5);
    float offSun = 1.0 - dot(mirrored, toSun.xyz);
    float lobe = 1.0 / (1.0 + offSun / (0.003 + rough * rough * rough * 0.5));
    vec3 highlight = sun * (lobe * lobe * gloss * gloss * gloss * 4.0 * min(toward * 8.0, 1.0));
    light *= mix(groundLight.rgb, skyLight.rgb, normal.y * 0.5 + 0.5) + sun * toward;
#if defined(PAINT)
    // The flakes under the coat spread the sun wide, in the paint's own colour.
    float sheen = 1.0 / (1.0 + offSun * 4.0);
    light = mix(light, albedo * (around * 0.45 + sun * (sheen * sheen * 1.2)) + light * 0.5, 0.25 + 0.75 * surface.w);
    light = mix(light, around, (0.055 + 0.6 * fresnel) * gloss) + highlight;
#elif defined(GLASS)
    float mirror = (0.11 + 0.7 * fresnel) * gloss;
    light = light * (alpha * (1.0 - mirror)) + around * mirror + highlight;
#ifdef BLENDED
    alpha = mix(alpha, 1.0, mirror);
    light /= max(alpha, 0.2);
#endif
#else
    vec3 tint = mix(vec3((0.04 + 0.5 * fresnel) * gloss * gloss), albedo, surface.w);
    light = light * (1.0 - 0.75 * surface.w) + around * tint + highlight * mix(vec3(0.5), albedo, surface.w);
#endif
#endif

#if defined(EMISSION_MAP)
    vec3 glow = texture(emissionMap, vUv).rgb;
    light += emission.rgb * glow * glow;
#else
    light += emission.rgb;
#endif

#ifdef UNLIT
    vec3 color = sqrt(light);
#else
    vec3 color = Develop(light);
#endif

    float through = 1.0 - vFog.x;  // how much of the surface shows through the haze
#if defined(ADDITIVE)
    pixel = vec4(color * (alpha * through), 0.0);
#else
    vec3 haze = horizonColor.rgb * vFog.x + glowColor.rgb * vFog.y;
#if defined(BLENDED)
    pixel = vec4(color * through + haze, 1.0) * alpha;
#else
    pixel = vec4(color * through + haze, 1.0);
#endif
#endif
}
