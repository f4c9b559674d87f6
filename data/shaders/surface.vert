layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;

uniform mat4 model;  // to positions relative to the eye
uniform vec4 baseColor;
uniform vec4 surface;  // uv scale, gloss, metallic
uniform vec4 emission;  // a: how much fog applies

out vec3 vOffset;
out vec4 vColor;
out vec2 vUv;
out vec3 vNormal;
out vec2 vFacing;  // how far it faces the sky, and the sun
out vec3 vSceneryShadow;
out vec3 vMovingShadow;
out vec3 vLocal;
out vec4 vFog;  // rgb: the haze laid over the surface, a: how much of the surface shows through

void main() {
    vOffset = (model * vec4(position, 1.0)).xyz;
    gl_Position = viewProjection * vec4(vOffset, 1.0);
    vColor = color * baseColor;
    vUv = uv * surface.xy;
    vLocal = position;

    // Dividing by the squared scales keeps normals upright on a stretched object.
    mat3 axes = mat3(model);
    vec3 squaredScale = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    vNormal = normalize(axes * (normal / max(squaredScale, 1e-12)));
    vFacing = vec2(vNormal.y * 0.5 + 0.5, dot(vNormal, toSun.xyz));

    // Looking up a little off the surface keeps it from shading itself.
    vSceneryShadow = (toSceneryShadow * vec4(vOffset + vNormal * shadowShape.z, 1.0)).xyz;
    vMovingShadow = (toMovingShadow * vec4(vOffset + vNormal * shadowShape.w, 1.0)).xyz;

    // Fog changes slowly with distance, so the corners' is close enough inside a triangle.
    float distance = length(vOffset);
    float depth = distance * horizonColor.a;
    float fog = emission.a * (1.0 - 1.0 / (1.0 + depth * (0.6 + 0.4 * depth)));
    vFog = vec4(Haze(vOffset / max(distance, 1e-6)) * fog, 1.0 - fog);
}
