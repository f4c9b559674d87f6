/*
 * Shapes lines with raqm and converts the result to em. Shape replaces the digits by zeros, looks
 * the line up in a cache, shapes it on a miss and then puts the real digits into a copy. IconGlyph
 * shapes a name in the icon font and remembers the glyph, without using the line cache.
 */
#include "engine/text/Shaper.h"

#include <raqm.h>

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Text.h"
#include "engine/text/FontFace.h"

namespace shaper {
namespace {

constexpr size_t kMaxCachedLines = 8192;
constexpr int kFaceShift = 24;  // Code points need 21 bits, so a key keeps each one's face above them.

RunLocal<std::unordered_map<std::u32string, std::vector<Glyph>>> shapedLines;
RunLocal<std::map<std::string, uint32_t, std::less<>>> iconGlyphs;

bool IsDigit(char32_t codePoint) {
    return codePoint >= U'0' && codePoint <= U'9';
}

std::vector<Glyph> ShapeUncached(std::u32string_view line, std::span<const FaceId> faces, bool rightToLeft) {
    const std::unique_ptr<raqm_t, decltype(&raqm_destroy)> raqm(raqm_create(), raqm_destroy);
    const std::vector<uint32_t> text(line.begin(), line.end());
    // An empty line has no glyphs, and returning here keeps raqm out of it.
    if (text.empty() || !raqm_set_text(raqm.get(), text.data(), text.size())) return {};
    raqm_set_par_direction(raqm.get(), rightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
    raqm_set_freetype_load_flags(raqm.get(), FT_LOAD_NO_HINTING);
    for (size_t i = 0; i < text.size(); ++i) {
        raqm_set_freetype_face_range(raqm.get(), FontFace::Get(faces[i]).ShapingHandle(), i, 1);
    }
    if (!raqm_layout(raqm.get())) return {};

    size_t count = 0;
    const raqm_glyph_t* shaped = raqm_get_glyphs(raqm.get(), &count);
    std::vector<Glyph> glyphs;
    for (const raqm_glyph_t& glyph : std::span(shaped, count)) {
        const FaceId face = faces[glyph.cluster];
        // FreeType's positions are in 1/64 px and an em is 1024 px here, so 65536 units make one
        // em. An advance of 32768 becomes 0.5 em at a scale of 1.
        const float toEm = FontFace::Get(face).Scale() / (64.f * FontFace::kShapingSize);
        glyphs.push_back(
            {glyph.index, glyph.cluster, face, glyph.x_advance * toEm, glyph.x_offset * toEm, glyph.y_offset * toEm});
    }
    return glyphs;
}

/// Puts the line's real digits where zeros were shaped.
void RestoreDigits(std::vector<Glyph>& glyphs, std::u32string_view line) {
    for (Glyph& glyph : glyphs) {
        if (!IsDigit(line[glyph.cluster])) continue;
        const FontFace& face = FontFace::Get(glyph.face);
        // Only the face's plain zero is exchanged; a digit that was shaped into some other glyph
        // stays as it is.
        if (glyph.id != face.GlyphOf(U'0')) continue;
        glyph.id = face.GlyphOf(line[glyph.cluster]);
        glyph.advance = face.AdvanceOf(glyph.id);
    }
}

}  // namespace

std::vector<Glyph> Shape(std::u32string_view line, std::span<const FaceId> faces, bool rightToLeft) {
    std::u32string zeroed(line);
    // "12:45" and "07:30" both become "00:00" and share an entry.
    std::ranges::replace_if(zeroed, IsDigit, U'0');
    std::u32string key = zeroed;
    // Glyph ids mean something only within their face, so the same characters in other faces need
    // a key of their own. The direction goes at the end for the same reason: it changes the order
    // of the glyphs.
    for (size_t i = 0; i < key.size(); ++i) key[i] |= static_cast<char32_t>(faces[i]) << kFaceShift;
    key += rightToLeft ? U'R' : U'L';

    auto cached = shapedLines->find(key);
    if (cached == shapedLines->end()) {
        // A full cache is emptied as a whole, before the new line goes in.
        if (shapedLines->size() >= kMaxCachedLines) shapedLines->clear();
        cached = shapedLines->emplace(std::move(key), ShapeUncached(zeroed, faces, rightToLeft)).first;
    }
    // This has to be a copy, since the cached glyphs must keep their zeros for the next line.
    std::vector<Glyph> glyphs = cached->second;
    RestoreDigits(glyphs, line);
    return glyphs;
}

uint32_t IconGlyph(std::string_view name) {
    if (const auto known = iconGlyphs->find(name); known != iconGlyphs->end()) return known->second;

    // The icon font joins the letters of each name into one glyph.
    const std::u32string letters = Text::Decode(name);
    const auto glyphs = ShapeUncached(letters, std::vector(letters.size(), FaceId::Icons), false);
    const uint32_t glyph = glyphs.size() == 1 ? glyphs.front().id : 0;
    if (glyph == 0) Log::Error("[Text] There is no Material icon named \"{}\"", name);
    // Failures are remembered too, so an unknown name is not shaped and logged again on each
    // request.
    iconGlyphs->emplace(name, glyph);
    return glyph;
}

}  // namespace shaper
