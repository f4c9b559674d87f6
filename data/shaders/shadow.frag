uniform sampler2D baseMap;

#ifdef CUTOUT
in vec2 vUv;
#endif

void main() {
#ifdef CUTOUT
    if (texture(baseMap, vUv).a < 0.5) discard;
#endif
}
