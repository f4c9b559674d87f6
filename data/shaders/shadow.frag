uniform sampler2D baseMap;

in vec2 vUv;

void main() {
#ifdef CUTOUT
    if (texture(baseMap, vUv).a < 0.5) discard;
#endif
}
