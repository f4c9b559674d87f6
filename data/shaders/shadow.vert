layout(location = 0) in vec3 position;
layout(location = 2) in vec2 uv;

uniform mat4 model;  // all the way to the shadow map

#ifdef CUTOUT
out vec2 vUv;
#endif

void main() {
    gl_Position = model * vec4(position, 1.0);
#ifdef CUTOUT
    vUv = uv;
#endif
}
