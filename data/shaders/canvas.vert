layout(location = 0) in vec2 position;
layout(location = 1) in vec4 box;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in vec4 style;

uniform mat4 model;  // all the way to the picture

out vec2 vPosition;
out vec2 vUv;
out vec4 vColor;
out vec2 vInBox;
flat out vec2 vHalfSize;
flat out vec4 vStyle;

void main() {
    gl_Position = model * vec4(position, 0.0, 1.0);
    vPosition = position;
    vUv = uv;
    vColor = vec4(color.rgb * color.a, color.a);
    vInBox = box.xy;
    vHalfSize = box.zw;
    vStyle = style;
}
