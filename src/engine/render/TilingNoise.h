#pragma once

#include <functional>
#include <vector>

#include "engine/render/Image.h"

/// A square of smooth noise, about -0.5 to 0.5, whose opposite edges meet: the stuff of clouds, sand and asphalt.
class TilingNoise {
public:
    /// `cells` blotches across in the first layer; each further layer is twice as fine and `persistence` as strong.
    TilingNoise(int size, int cells, int layers, float persistence = 0.5f, uint64_t seed = 1);

    /// Wraps around.
    float At(int x, int y) const { return values[Wrap(y) * size + Wrap(x)]; }
    Image Paint(const std::function<Color(float value, int x, int y)>& colorOf) const;

private:
    int Wrap(int coordinate) const { return (coordinate % size + size) % size; }

    int size;
    std::vector<float> values;
};
