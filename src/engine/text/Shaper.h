#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"

/// Turns characters into glyphs: joining, ligatures, kerning and bidirectional order.
namespace shaper {

/// Lengths are in em.
struct Glyph {
    uint32_t id;
    uint32_t cluster;  ///< index of the first character that it shows
    FaceId face;
    float advance;
    float offsetX;
    float offsetY;
};

/// The glyphs of one line, from left to right. `faces` has an entry for each character. Results are cached, and lines
/// that differ only in their digits share an entry, so counters cost little.
std::vector<Glyph> Shape(std::u32string_view line, std::span<const FaceId> faces, bool rightToLeft);

/// The glyph of a Material icon such as "arrow_back". An unknown name is logged and gives 0.
uint32_t IconGlyph(std::string_view name);

}  // namespace shaper
