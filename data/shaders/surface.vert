// Only these read the alpha.
#if defined(CUTOUT) || defined(BLENDED) || defined(ADDITIVE) || defined(GLASS)
#define WITH_ALPHA
#endif

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;

uniform mat4 model;  // to positions relative to the eye
uniform vec4 baseColor;
uniform vec4 surface;  // uv scale, gloss, metallic
uniform vec4 emission;  // a: how much fog applies

// Every value handed on is set up for each triangle and interpolated for each pixel, so a variant hands on only what
// its pixels read. The list is the same in surface.frag.
#ifdef WITH_ALPHA
out vec4 vColor;
#else
out vec3 vColor;
#endif
#if defined(TEXTURED) || defined(EMISSION_MAP)
out vec2 vUv;
#endif
#ifdef DECAL_MAP
out vec2 vDecalUv;
#endif
#if defined(SHINY) || defined(SCENERY_SHADOWS) || defined(MOVING_SHADOWS)
out vec3 vOffset;  // its length, taken for each pixel, says where the shadows fade out
#endif
#ifdef SHINY
out vec3 vNormal;
#endif
#ifdef MATTE
out vec2 vFacing;  // how far it faces the sky, and the sun
#endif
#ifdef SCENERY_SHADOWS
out vec3 vSceneryShadow;
#endif
#ifdef MOVING_SHADOWS
out vec3 vMovingShadow;
#endif
#ifdef DAMAGE
out vec3 vLocal;
#endif
out vec2 vFog;  // how thick the haze over the surface is, and how much of the sun's glow is in it

void main() {
    vec3 offset = (model * vec4(position, 1.0)).xyz;
    gl_Position = viewProjection * vec4(offset, 1.0);
#ifdef WITH_ALPHA
    vColor = color * baseColor;
#else
    vColor = color.rgb * baseColor.rgb;
#endif
#if defined(TEXTURED) || defined(EMISSION_MAP)
    vUv = uv * surface.xy;
#endif
#ifdef DECAL_MAP
    vDecalUv = uv;
#endif
#ifdef DAMAGE
    vLocal = position;
#endif
    float distance = length(offset);

#if defined(MATTE) || defined(SHINY) || defined(SCENERY_SHADOWS) || defined(MOVING_SHADOWS)
    // Dividing by the squared scales keeps normals upright on a stretched object.
    mat3 axes = mat3(model);
    vec3 squaredScale = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    vec3 facing = normalize(axes * (normal / max(squaredScale, 1e-12)));
#endif
#if defined(SHINY) || defined(SCENERY_SHADOWS) || defined(MOVING_SHADOWS)
    vOffset = offset;
#endif
#ifdef SHINY
    vNormal = facing;
#endif
#ifdef MATTE
    vFacing = vec2(facing.y * 0.5 + 0.5, dot(facing, toSun.xyz));
#endif

    // Looking up a little off the surface keeps it from shading itself.
#ifdef SCENERY_SHADOWS
    vSceneryShadow = (toSceneryShadow * vec4(offset + facing * shadowShape.z, 1.0)).xyz;
#endif
#ifdef MOVING_SHADOWS
    vMovingShadow = (toMovingShadow * vec4(offset + facing * shadowShape.w, 1.0)).xyz;
#endif

    // Fog changes slowly with distance, so the corners' is close enough inside a triangle.
    float depth = distance * horizonColor.a;
    float fog = emission.a * (1.0 - 1.0 / (1.0 + depth * (0.6 + 0.4 * depth)));
    // The haze's colour is a blend of two, so the blend's weights are all that need be handed on.
    vFog = vec2(fog, Glow(offset / max(distance, 1e-6)) * fog);
}
