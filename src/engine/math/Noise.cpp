/*
 * Shifts glm's signed noise into 0..1 and blends octaves of it as a weighted average.
 */
#include "engine/math/Noise.h"

#include <glm/gtc/noise.hpp>

#include "engine/math/Vector.h"

namespace math {

float PerlinNoise(float x, float y) {
    return Clamp01(0.5f + 0.5f * glm::perlin(Vec2(x, y)));
}

float FractalNoise(float x, float y, int octaves) {
    float sum = 0.f;
    float total = 0.f;
    float weight = 1.f;
    for (int i = 0; i < octaves; ++i) {
        // `weight` is also the feature size: at 0.25 the coordinates are multiplied by 4.
        sum += weight * PerlinNoise(x / weight, y / weight);
        total += weight;
        weight /= 2.f;
    }
    return total > 0.f ? sum / total : 0.5f;
}

}  // namespace math
