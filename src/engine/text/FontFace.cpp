/*
 * Opens the font files on first use, picks a face for each character and turns glyphs into
 * coverage bitmaps. `Choose` yields a face whose `GlyphOf`, `AdvanceOf` and `Rasterize` then work
 * on glyph indices, which mean something only within that same face. Each face opens its file
 * twice, so that drawing at changing sizes leaves the size set for shaping alone.
 */
#include "engine/text/FontFace.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>

#include "engine/core/RunLocal.h"
#include "engine/platform/Assets.h"
#include "engine/text/Script.h"

namespace {

constexpr float kFixedOne = 64.f;  // FreeType counts in 64ths of a pixel.
constexpr size_t kFaceCount = static_cast<size_t>(FaceId::Count);

struct FaceFile {
    std::string_view name;
    // Applied to both advances and drawing size, so that spacing matches the drawn glyphs.
    float scale;
};

// In the order of `FaceId`, whose value is the index.
constexpr std::array<FaceFile, kFaceCount> kFiles = {{
    {"RobotoCondensed-Regular.ttf", 1.f},
    {"RobotoCondensed-Bold.ttf", 1.f},
    {"BebasNeue-Bold.otf", 1.f},
    {"NotoSansArabicUI-Regular.ttf", 0.94f},
    {"NotoSansArabicUI-Bold.ttf", 0.94f},
    {"NotoKufiArabic-Bold.ttf", 0.76f},
    {"NotoSans-Regular.ttf", 0.94f},
    {"NotoSansSymbols2-Regular.ttf", 1.f},
    {"NotoSansMath-Regular.ttf", 1.f},
    {"MaterialIcons-Regular.ttf", 1.f},
}};

struct Library {
    Library() {
        if (FT_Init_FreeType(&handle) != 0) throw std::runtime_error("FreeType did not start");
    }
    ~Library() { FT_Done_FreeType(handle); }

    FT_Library handle = nullptr;
    std::array<std::optional<FontFace>, kFaceCount> faces;
};

RunLocal<Library> library;

}  // namespace

FontFace& FontFace::Get(FaceId id) {
    const auto index = static_cast<size_t>(id);
    auto& face = library->faces[index];
    // If opening throws, the slot stays empty and the next call tries again.
    if (!face) face.emplace(library->handle, kFiles[index].name, kFiles[index].scale);
    return *face;
}

// Tries the wanted cut first, then the other families, and returns the first face that has the
// character. A bold Latin title asks `LatinTitle`, `LatinBold`, `ArabicBold`, then the shared
// faces. `Icons` is not among them, so it must be asked for by name.
FaceId FontFace::Choose(char32_t codePoint, Typeface typeface, bool bold, bool inArabic) {
    const bool title = typeface == Typeface::Title;
    const FaceId latinBody = bold || title ? FaceId::LatinBold : FaceId::Latin;
    const FaceId arabicBody = bold || title ? FaceId::ArabicBold : FaceId::Arabic;
    const FaceId latin = title ? FaceId::LatinTitle : latinBody;
    const FaceId arabic = title ? FaceId::ArabicTitle : arabicBody;
    // Neutral characters follow the text around them, so inside Arabic they take the Arabic face.
    const bool arabicFirst = script::IsArabic(codePoint) || (inArabic && script::IsNeutral(codePoint));

    for (const FaceId id : {arabicFirst ? arabic : latin, latin, latinBody, arabicBody, FaceId::Extended,
                            FaceId::Symbols, FaceId::Math}) {
        // Index 0 is the missing glyph.
        if (Get(id).GlyphOf(codePoint) != 0) return id;
    }
    return latinBody;
}

FontFace::FontFace(FT_LibraryRec_* library, std::string_view fileName, float scale) : scale(scale) {
    const auto file = platform::AssetPath("fonts") / fileName;
    if (FT_New_Face(library, file.c_str(), 0, &shapingFace) != 0 ||
        FT_New_Face(library, file.c_str(), 0, &drawingFace) != 0) {
        throw std::runtime_error(fmt::format("Cannot open the font {}", file.string()));
    }
    FT_Set_Pixel_Sizes(shapingFace, 0, kShapingSize);
}

uint32_t FontFace::GlyphOf(char32_t codePoint) const {
    return FT_Get_Char_Index(shapingFace, codePoint);
}

// In ems, to be multiplied by the pixel size: 1024 units of 2048 at scale 0.94 give 0.47.
float FontFace::AdvanceOf(uint32_t glyph) const {
    FT_Fixed advance = 0;
    FT_Get_Advance(shapingFace, glyph, FT_LOAD_NO_SCALE, &advance);
    return scale * static_cast<float>(advance) / shapingFace->units_per_EM;
}

GlyphBitmap FontFace::Rasterize(uint32_t glyph, float pixelSize, float shift) const {
    // With no resolution given, a point equals a pixel. 20 pixels at scale 0.94 are 18.8, or 1203
    // in 64ths.
    FT_Set_Char_Size(drawingFace, 0, std::lround(pixelSize * scale * kFixedOne), 0, 0);
    if (FT_Load_Glyph(drawingFace, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
    const FT_GlyphSlot slot = drawingFace->glyph;
    // Moves the outline before it is rendered, so a shift of 0.25, 16 units, changes the coverage
    // itself.
    FT_Outline_Translate(&slot->outline, std::lround(shift * kFixedOne), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};

    const FT_Bitmap& source = slot->bitmap;
    GlyphBitmap bitmap{static_cast<int>(source.width), static_cast<int>(source.rows), slot->bitmap_left,
                       slot->bitmap_top};
    for (int row = 0; row < bitmap.height; ++row) {
        // Rows lie `pitch` bytes apart, which can exceed the width; copying row by row leaves the
        // padding out.
        const uint8_t* start = source.buffer + row * source.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), start, start + bitmap.width);
    }
    return bitmap;
}
