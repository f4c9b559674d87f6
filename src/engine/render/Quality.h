#pragma once

/// The graphics settings. A change shows from the next frame on.
struct Quality {
    static constexpr int kLevels = 4;

    static Quality& Current();

    int Level() const { return level < 0 ? 0 : (level < kLevels ? level : kLevels - 1); }

    /// 0 low: rough edges, a short view. 1 medium: smoothed edges. 2 high and 3 ultra: multisampling, finer shadows,
    /// sharper ground and a longer view.
    int level = 1;
    float renderScale = 1.f;      ///< the 3D picture's size as a share of the window's
    bool shadows = true;          ///< of things that move; the scenery's own shade is part of a map's look
    float shadowDistance = 30.f;  ///< m
    float lodBias = 1.f;          ///< below 1, coarser levels of detail take over sooner
    int mipLimit = 0;             ///< how many times surface textures are halved
};
