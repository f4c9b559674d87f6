uniform sampler2D baseMap;
uniform vec4 clipBox;  // centre and half size
uniform vec4 surface;  // x: the clip's corner radius

in vec2 vPosition;
in vec2 vUv;
in vec4 vColor;
in vec2 vInBox;
flat in vec2 vHalfSize;
flat in vec4 vStyle;  // corner radius, outline, edge width, textured

out vec4 pixel;

// Negative inside.
float DistanceToBox(vec2 point, vec2 halfSize, float radius) {
    vec2 past = abs(point) - halfSize + radius;
    return length(max(past, 0.0)) + min(max(past.x, past.y), 0.0) - radius;
}

void main() {
    pixel = vColor;
#ifdef TEXTURED
    pixel *= mix(vec4(1.0), texture(baseMap, vUv), vStyle.w);
#endif
#ifdef BOXES
    float distance = DistanceToBox(vInBox, vHalfSize, vStyle.x);
    if (vStyle.y > 0.0) distance = max(distance, -distance - vStyle.y);
    float cover = clamp(0.5 - distance / vStyle.z, 0.0, 1.0);
    pixel *= vStyle.z > 1.0 ? smoothstep(0.0, 1.0, cover) : cover;
#endif
#ifdef CLIPPED
    pixel *= clamp(0.5 - DistanceToBox(vPosition - clipBox.xy, clipBox.zw, surface.x), 0.0, 1.0);
#endif
}
