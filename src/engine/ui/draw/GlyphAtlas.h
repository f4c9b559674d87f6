#pragma once

#include <memory>
#include <unordered_map>

#include "engine/math/Rect.h"
#include "engine/text/Font.h"

class Texture;

/// The glyphs in use, each drawn once at its size in pixels.
class GlyphAtlas {
public:
    /// A glyph is kept at this many positions within a pixel, which keeps small text evenly spaced.
    static constexpr int kSubpixelSteps = 3;

    struct Entry {
        const Texture* texture = nullptr;
        Rect uv;
        Rect bounds;  ///< px from the pen
    };

    static GlyphAtlas& Get();

    const Entry& Find(FaceId face, uint32_t glyph, float pixelSize, int subpixelStep);

    /// Starts over when too many pages have filled up. Only between pictures, as entries go with their pages.
    void Trim();

private:
    Entry Add(const struct GlyphBitmap& bitmap);

    std::unordered_map<uint64_t, Entry> entries;
    std::vector<std::shared_ptr<Texture>> pages;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
};
