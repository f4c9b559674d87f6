#pragma once

namespace math {

/// Smooth, repeatable noise in 0..1, with features about one unit apart.
float PerlinNoise(float x, float y);
/// Layers of PerlinNoise, each twice as fine and half as strong as the last; 0..1.
float FractalNoise(float x, float y, int octaves);

}  // namespace math
