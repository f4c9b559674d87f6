#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Image.h"

namespace maps {

/// One lane across and a good way along, with the tracks that wheels have polished into it.
Image PaintLane();
Image PaintAsphalt();
/// From the striped kerb at the left edge across the paving stones.
Image PaintSidewalk();
Image PaintGrass();
Image PaintSand();
/// From the road at the left edge, across a ragged tongue of sand, to the desert.
Image PaintDriftedSand();
Image PaintLineProfile();

/// A palm frond, root at the bottom, beside a clump of small leaves.
Image PaintLeaves();
inline constexpr Rect kFrondUv{0.f, 0.f, 0.5f, 1.f};
inline constexpr Rect kClumpUv{0.5f, 0.f, 0.5f, 1.f};

}  // namespace maps
