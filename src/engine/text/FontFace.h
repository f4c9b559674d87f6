#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

/// A glyph's coverage, top row first.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  ///< px from the pen to the first column
    int top = 0;   ///< px from the baseline up to the first row
    std::vector<uint8_t> coverage;
};

/// A font file, opened for shaping and for drawing.
class FontFace {
public:
    /// Glyphs are shaped at this size, in px, and scaled from there.
    static constexpr int kShapingSize = 1024;

    /// The face, opened on first use. Throws when its file is missing.
    static FontFace& Get(FaceId id);

    /// The face that shows `codePoint` best. `inArabic` gives spaces and punctuation to the Arabic family.
    static FaceId Choose(char32_t codePoint, Typeface typeface, bool bold, bool inArabic);

    FontFace(FT_LibraryRec_* library, std::string_view fileName, float scale);

    /// 0 when the face has none.
    uint32_t GlyphOf(char32_t codePoint) const;
    float AdvanceOf(uint32_t glyph) const;  ///< em

    /// `shift` moves the glyph right by a fraction of a pixel.
    GlyphBitmap Rasterize(uint32_t glyph, float pixelSize, float shift) const;

    FT_FaceRec_* ShapingHandle() const { return shapingFace; }

    /// Evens out faces that look larger or smaller than others of the same size.
    float Scale() const { return scale; }

private:
    // Both belong to the library, which closes them.
    FT_FaceRec_* shapingFace = nullptr;
    FT_FaceRec_* drawingFace = nullptr;
    float scale;
};
