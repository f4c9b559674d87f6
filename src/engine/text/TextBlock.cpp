/*
 * Parses a text, picks a face for each character and shapes the paragraphs once. The advances from
 * that pass let EndOfFit and Break find line ends without shaping again; Wrap and Cut then shape
 * the lines they return. The constructor's order matters: direction and faces must be known before
 * ShapeLine runs, and the advances need its glyphs.
 */
#include "engine/text/TextBlock.h"

#include "engine/text/FontFace.h"
#include "engine/text/Language.h"
#include "engine/text/Script.h"

namespace {

constexpr char32_t kEllipsis = U'…';
constexpr float kEllipsisWidth = 0.9f;
// Keeps rounding in the sums from breaking a line that fits exactly.
constexpr float kRoundingSlack = 0.002f;

// The first letter with a direction decides; digits and punctuation before it are passed over.
bool StartsInArabic(std::u32string_view text) {
    const auto letter =
        std::ranges::find_if(text, [](char32_t c) { return script::IsArabic(c) || script::IsLeftToRight(c); });
    return letter != text.end() && script::IsArabic(*letter);
}

}  // namespace

TextBlock::TextBlock(std::string_view source, const Format& format) : format(format) {
    const markup::Style base{.bold = format.bold, .italic = format.italic};
    text = format.rich ? markup::Parse(source, base) : markup::Plain(source, base);
    std::u32string& codePoints = text.codePoints;
    // Replaced one for one, so the style indices still match.
    std::ranges::replace_if(codePoints, [](char32_t c) { return c < U' ' && c != U'\n'; }, U' ');

    hasArabic = std::ranges::any_of(codePoints, script::IsArabic);
    rightToLeft = format.direction == TextDirection::Automatic
                      ? hasArabic && (language::IsRightToLeft() || StartsInArabic(codePoints))
                      : format.direction == TextDirection::RightToLeft;
    ChooseFaces();

    advances.resize(codePoints.size());
    // The `<=` gives an empty text one empty paragraph, and "a\n" a second one: {0, 1} and {2, 2}.
    for (size_t begin = 0; begin <= codePoints.size();) {
        const size_t end = std::min(codePoints.find(U'\n', begin), codePoints.size());
        paragraphRanges.push_back({begin, end});
        const Line& line = paragraphs.emplace_back(ShapeLine({begin, end}));
        // Several glyphs of one character add up. A ligature's width goes to its first character,
        // and the others keep 0.
        for (const shaper::Glyph& glyph : line.glyphs) advances[glyph.cluster] += glyph.advance;
        naturalWidth = std::max(naturalWidth, line.width);
        begin = end + 1;
    }
}

void TextBlock::ChooseFaces() {
    bool inArabic = hasArabic && format.font == Font::Arabic;
    faces.reserve(text.codePoints.size());
    for (const char32_t codePoint : text.codePoints) {
        // Neutral characters keep the side of the last letter or digit; those at the start follow
        // the format's font.
        if (!script::IsNeutral(codePoint)) inArabic = script::IsArabic(codePoint);
        faces.push_back(FontFace::Choose(codePoint, format.typeface, StyleAt(faces.size()).bold, inArabic));
    }
}

TextBlock::Line TextBlock::ShapeLine(Range range, bool withEllipsis) const {
    std::u32string characters = text.codePoints.substr(range.begin, range.end - range.begin);
    std::vector<FaceId> lineFaces(faces.begin() + range.begin, faces.begin() + range.end);
    if (withEllipsis) {
        characters += kEllipsis;
        lineFaces.push_back(FontFace::Choose(kEllipsis, format.typeface, format.bold, false));
    }
    Line line{shaper::Shape(characters, lineFaces, rightToLeft)};
    for (shaper::Glyph& glyph : line.glyphs) {
        // Marks without an advance get no spacing, as it would pull them away from their letter.
        // This must come before the next line, because `characters` is indexed from the start of
        // the line.
        if (glyph.advance > 0.f && !script::IsArabic(characters[glyph.cluster])) glyph.advance += format.letterSpacing;
        glyph.cluster += range.begin;
        line.width += glyph.advance;
    }
    return line;
}

// The end of the longest run from `range.begin` that fits; it is `range.begin` itself when not
// even one character does.
size_t TextBlock::EndOfFit(Range range, float width) const {
    size_t end = range.begin;
    for (float used = 0.f; end < range.end && used + advances[end] <= width + kRoundingSlack; ++end) {
        used += advances[end];
    }
    return end;
}

std::vector<TextBlock::Range> TextBlock::Break(float width) const {
    const std::u32string& codePoints = text.codePoints;
    std::vector<Range> lines;
    for (Range rest : paragraphRanges) {
        // The body runs at least once, so that an empty paragraph still makes a line.
        do {
            size_t end = EndOfFit(rest, width);
            if (end < rest.end) {
                const size_t space = codePoints.rfind(U' ', end);
                // A space right at the end of the fit counts too. In "ab cd", with 1 em for each
                // character and a width of 4, the fit ends at 4, the space is at 2, and the lines
                // are {0, 2} and {3, 5}. With no usable space the word is split, after at least
                // one character, or the loop would not advance.
                end = space != codePoints.npos && space > rest.begin ? space : std::max(end, rest.begin + 1);
            }
            lines.push_back({rest.begin, end});
            // Spaces at the break belong to neither line. The `min` keeps the search inside the
            // paragraph.
            rest.begin = std::min(codePoints.find_first_not_of(U' ', end), rest.end);
        } while (rest.begin < rest.end);
    }
    return lines;
}

TextBlock::Lines TextBlock::Wrap(float width) const {
    if (naturalWidth <= width + kRoundingSlack) return paragraphs;
    Lines lines;
    for (const Range range : Break(width)) lines.push_back(ShapeLine(range));
    return lines;
}

TextBlock::Lines TextBlock::Cut(float width, size_t maxLines, bool wrap) const {
    const std::vector<Range> ranges = wrap ? Break(width) : paragraphRanges;
    Lines lines;
    for (Range range : std::span(ranges).first(std::min(maxLines, ranges.size()))) {
        // The last line allowed also needs an ellipsis when it fits but others follow it.
        const bool hidesLines = lines.size() + 1 == maxLines && ranges.size() > maxLines;
        const bool cut = hidesLines || EndOfFit(range, width) < range.end;
        // Measured again with less width, to leave room for the ellipsis.
        if (cut) range.end = EndOfFit(range, width - kEllipsisWidth);
        lines.push_back(ShapeLine(range, cut));
    }
    return lines;
}

const markup::Style& TextBlock::StyleAt(uint32_t cluster) const {
    // ShapeLine gives an ellipsis the index just after its line, so it takes the style of the
    // character there. An index past the text gets the base style.
    return text.styles[cluster < text.styleOf.size() ? text.styleOf[cluster] : 0];
}

bool TextBlock::HasMissingGlyphs() const {
    return std::ranges::any_of(paragraphs, [](const Line& line) {
        return std::ranges::any_of(line.glyphs, [](const shaper::Glyph& glyph) { return glyph.id == 0; });
    });
}
