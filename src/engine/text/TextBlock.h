#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/Markup.h"
#include "engine/text/Shaper.h"

/// Which way a text's paragraphs are read.
enum class TextDirection : uint8_t {
    Automatic,  ///< right to left when it starts in Arabic, or holds any Arabic while that is the language
    LeftToRight,
    RightToLeft
};

/// A text, shaped and broken into lines. Lengths are in em, so one block serves every font size.
class TextBlock {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    struct Format {
        Font font = Font::Latin;
        Typeface typeface = Typeface::Body;
        TextDirection direction = TextDirection::Automatic;
        bool bold = false;
        bool italic = false;
        bool rich = false;
        /// Under the whole text, as `<u>` does under a part of it.
        bool underline = false;
        float letterSpacing = 0.f;  ///< em; Arabic letters stay joined, and only its words move apart

        bool operator==(const Format&) const = default;
    };

    struct Line {
        std::vector<shaper::Glyph> glyphs;  ///< from left to right; clusters count from the start of the text
        float width = 0.f;
    };
    using Lines = std::vector<Line>;

    TextBlock() = default;
    TextBlock(std::string_view source, const Format& format);

    /// One line for each paragraph.
    const Lines& Paragraphs() const { return paragraphs; }
    float NaturalWidth() const { return naturalWidth; }

    /// Breaks at spaces, and inside a word only when the word alone is too wide.
    Lines Wrap(float width) const;

    /// At most `maxLines` lines; what does not fit is replaced by an ellipsis.
    Lines Cut(float width, size_t maxLines, bool wrap) const;

    const markup::Style& StyleAt(uint32_t cluster) const;

    /// The text without its tags.
    const std::u32string& CodePoints() const { return text.codePoints; }
    bool IsRightToLeft() const { return rightToLeft; }
    bool HasArabic() const { return hasArabic; }
    bool HasMissingGlyphs() const;

private:
    struct Range {
        size_t begin;
        size_t end;
    };

    void ChooseFaces();
    std::vector<Range> Break(float width) const;
    size_t EndOfFit(Range range, float width) const;
    Line ShapeLine(Range range, bool withEllipsis = false) const;

    Format format;
    markup::StyledText text;
    std::vector<FaceId> faces;
    std::vector<float> advances;  ///< of each character
    std::vector<Range> paragraphRanges;
    Lines paragraphs;
    float naturalWidth = 0.f;
    bool rightToLeft = false;
    bool hasArabic = false;
};
