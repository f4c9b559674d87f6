/*
 * Adds up layers of random knots on ever finer grids, smoothed in between, and lets `Paint` colour
 * the sum.
 */
#include "engine/render/TilingNoise.h"

#include "engine/math/Random.h"

TilingNoise::TilingNoise(int size, int cells, int layers, float persistence, uint64_t seed)
    : size(size), values(size * size) {
    Random random(seed);
    // With a persistence of 0.5 the layers weigh 0.5, 0.25, 0.125 and so on, which stays below 1
    // in sum and keeps the values within half a unit of 0.
    float strength = 1.f - persistence;
    for (int layer = 0; layer < layers; ++layer, cells *= 2, strength *= persistence) {
        std::vector<float> knots(cells * cells);
        for (float& knot : knots) knot = random.Range(-0.5f, 0.5f) * strength;
        // For size 256 and 4 cells a step is 1/64, so x = 96 lies halfway between knots 1 and 2.
        const float step = static_cast<float>(cells) / size;
        for (int y = 0; y < size; ++y) {
            const int row = static_cast<int>(y * step);
            const float* upper = &knots[row * cells];
            // Past the last row comes row 0 again, as with the columns below, which makes opposite
            // edges meet.
            const float* lower = &knots[(row + 1) % cells * cells];
            for (int x = 0; x < size; ++x) {
                const int left = static_cast<int>(x * step);
                const int right = (left + 1) % cells;
                const float across = x * step - left;
                values[y * size + x] +=
                    math::SmoothStep(math::SmoothStep(upper[left], upper[right], across),
                                     math::SmoothStep(lower[left], lower[right], across), y * step - row);
            }
        }
    }
}

Image TilingNoise::Paint(const std::function<Color(float, int, int)>& colorOf) const {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) image.At(x, y) = Pixel::From(colorOf(values[y * size + x], x, y));
    }
    return image;
}
