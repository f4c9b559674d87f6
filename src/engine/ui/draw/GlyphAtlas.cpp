/*
 * Rasterises glyphs on first use and packs them into texture pages, from left to right on shelves.
 * `Find` looks a glyph up by face, size and subpixel step, and `Add` places it if it is new.
 * Entries hold plain pointers to pages, so they are valid only until `Trim` starts over.
 */
#include "engine/ui/draw/GlyphAtlas.h"

#include "engine/core/RunLocal.h"
#include "engine/render/Texture.h"
#include "engine/text/FontFace.h"

namespace {

constexpr int kPageSize = 1024;
constexpr size_t kMaxPages = 4;
constexpr float kSizeSteps = 4.f;  // in a pixel
constexpr Color kBlank{1.f, 1.f, 1.f, 0.f};

RunLocal<GlyphAtlas> atlas;

}  // namespace

GlyphAtlas& GlyphAtlas::Get() {
    return *atlas;
}

const GlyphAtlas::Entry& GlyphAtlas::Find(FaceId face, uint32_t glyph, float pixelSize, int subpixelStep) {
    // Sizes are rounded to quarter pixels, so that a slowly changing size does not fill the atlas:
    // 17.3 becomes step 69, drawn at 17.25.
    const auto size = static_cast<uint64_t>(std::lround(pixelSize * kSizeSteps));
    // Bits 0 to 31 hold the glyph, 32 to 35 the step, 36 to 39 the face, and the size lies above.
    // Face and step must stay below 16, or keys would collide.
    const uint64_t key =
        size << 40 | static_cast<uint64_t>(face) << 36 | static_cast<uint64_t>(subpixelStep) << 32 | glyph;
    const auto [entry, isNew] = entries.try_emplace(key);
    if (isNew) {
        const float shift = static_cast<float>(subpixelStep) / kSubpixelSteps;
        // Empty results are kept as well, so a space is not rasterised again each time.
        entry->second = Add(FontFace::Get(face).Rasterize(glyph, size / kSizeSteps, shift));
    }
    return entry->second;
}

void GlyphAtlas::Trim() {
    // A picture may go past the limit while it is painted; the fifth page leads to a fresh start
    // before the next one.
    if (pages.size() > kMaxPages) *this = {};
}

GlyphAtlas::Entry GlyphAtlas::Add(const GlyphBitmap& bitmap) {
    // The blank rim lets a scaled or turned glyph fade out at its edges.
    const int width = bitmap.width + 2;
    const int height = bitmap.height + 2;
    // Blank glyphs, and those over 1022 pixels without their rim, get an entry without a texture,
    // which the painter skips.
    if (bitmap.coverage.empty() || std::max(width, height) > kPageSize) return {};

    if (shelfX + width > kPageSize) {
        shelfX = 0;
        shelfY += std::exchange(shelfHeight, 0);
    }
    // Only the last page is ever filled, so room left on earlier ones stays unused.
    if (pages.empty() || shelfY + height > kPageSize) {
        pages.push_back(Texture::Create(Image(kPageSize, kPageSize, kBlank)));
        shelfX = shelfY = shelfHeight = 0;
    }
    Image patch(width, height, kBlank);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) patch.At(x + 1, y + 1).a = bitmap.coverage[y * bitmap.width + x];
    }
    Texture& page = *pages.back();
    page.Update(patch, shelfX, shelfY);

    // The lower left corner, rim included. With `top` 10 and 12 rows, `height` is 14 and the
    // corner lies at -3: the bitmap's bottom at -2, less the rim.
    const Vec2 corner(bitmap.left - 1, bitmap.top + 1 - height);
    const Entry entry{&page, page.UvRect(shelfX, shelfY, width, height),
                      Rect::FromMinMax(corner, corner + Vec2(width, height))};
    shelfX += width;
    shelfHeight = std::max(shelfHeight, height);
    return entry;
}
