// One triangle that covers the picture, at the far plane, with the way each corner looks.
out vec3 vDirection;  // not of unit length: it is a straight line across the picture, so it need only be normalised

void main() {
    vec2 corner = vec2(gl_VertexID & 2, (gl_VertexID & 1) * 2) * 2.0 - 1.0;
    gl_Position = vec4(corner, 1.0, 1.0);
    vDirection = (clipToDirection * vec4(corner, 1.0, 1.0)).xyz;
}
