/*
 * Turns a caption into placed glyphs in three cached stages: `GetText` resolves the string,
 * `Block` builds the text block from it, and `Fitted` chooses the size and the lines for the box.
 * A change in one stage makes the later ones stale. The const helpers read `block` and `fitting`
 * as they are, so `Fitted` has to run before `LineStart` or `PaintLines`. Painting, links and the
 * caret share `LineStart` and so agree on where a line begins.
 */
#include "engine/ui/Label.h"

#include "engine/core/Text.h"
#include "engine/text/Language.h"
#include "engine/ui/draw/UiPainter.h"

namespace {

// All in em.
constexpr float kLatinLineHeight = 1.25f;
constexpr float kArabicLineHeight = 1.45f;
constexpr float kTitleLineHeight = 1.05f;
constexpr float kTightestLine = 0.8f;
constexpr float kLatinBaselineDrop = 0.355f;  // below the middle of the line: half the height of a capital
constexpr float kArabicBaselineDrop = 0.24f;
constexpr float kUnderlineDrop = 0.16f;
constexpr float kUnderlineWidth = 0.06f;
constexpr float kShadowDrop = 0.05f;

constexpr float kShrinkStep = 0.94f;
// Spare room in em, so that rounding does not make a text shrink or wrap that just fits.
constexpr float kSlack = 0.01f;
constexpr Color kShadowColor{0.f, 0.f, 0.f, 0.6f};

float FractionOf(Align align) {
    return align == Align::Start ? 0.f : align == Align::End ? 1.f : 0.5f;
}

}  // namespace

void Label::SetText(Caption newCaption) {
    if (newCaption == caption) return;
    caption = std::move(newCaption);
    // An empty value equals neither direction, so the next `GetText` resolves the new caption.
    resolvedInArabic.reset();
}

const std::string& Label::GetText() const {
    // Both the language and the public `format` can change without a call to the label, so they
    // are compared on each read.
    if (resolvedInArabic != language::IsRightToLeft() || resolvedAsMarkup != format.rich) {
        resolved = format.rich ? caption.ResolveMarkup() : caption.Resolve();
        resolvedInArabic = language::IsRightToLeft();
        resolvedAsMarkup = format.rich;
        blockIsStale = true;
    }
    return resolved;
}

Label& Label::FontSize(float size) {
    fontSize = size;
    return *this;
}

Label& Label::Tint(Color newColor) {
    color = newColor;
    return *this;
}

Label& Label::Aligned(Align horizontal, Align vertical) {
    align = horizontal;
    verticalAlign = vertical;
    return *this;
}

Label& Label::Bold() {
    format.bold = true;
    return *this;
}

Label& Label::Wrap() {
    wrap = true;
    return *this;
}

Label& Label::Shadow() {
    shadow = true;
    return *this;
}

Label& Label::Ellipsis() {
    // With no room to shrink, `Fitted` goes straight from the full size to cutting.
    minScale = 1.f;
    mayBeCut = true;
    return *this;
}

Label& Label::Rich() {
    format.rich = true;
    return *this;
}

std::string Label::ShownText() {
    return Text::Encode(Block().CodePoints());
}

bool Label::Overflows() {
    return Fitted().cut && !mayBeCut;
}

// Follows the pen as `PaintLines` does and counts the whole advance of a glyph as its width, so
// that the spaces within a link belong to it too.
std::string Label::LinkAt(Vec2 pixel) {
    const Vec2 point = GetRect().ScreenToLocal(pixel);
    const float size = Fitted().fontSize;
    for (size_t line = 0; line < fitting.lines.size(); ++line) {
        Vec2 pen = LineStart(line);
        if (std::abs(point.y - pen.y - kLatinBaselineDrop * size) > LineHeight() * size * 0.5f) continue;
        for (const shaper::Glyph& glyph : fitting.lines[line].glyphs) {
            if (point.x >= pen.x && point.x < pen.x + glyph.advance * size) return block.StyleAt(glyph.cluster).link;
            pen.x += glyph.advance * size;
        }
    }
    return {};
}

// Glyphs are walked from left to right. In a right-to-left text the gap before a character is at
// its right edge, so the pen is taken after the advance, and the end of the text is at x 0. With
// three letters of 0.5 em each, index 0 is then at 1.5 em.
float Label::CaretX(size_t index) {
    const TextBlock::Line& line = Fitted().lines.front();
    const bool atEnd = index >= block.CodePoints().size();
    float x = 0.f;
    if (atEnd) x = block.IsRightToLeft() ? 0.f : line.width;

    float pen = 0.f;
    for (const shaper::Glyph& glyph : line.glyphs) {
        pen += glyph.advance;
        if (!atEnd && glyph.cluster == index) x = block.IsRightToLeft() ? pen : pen - glyph.advance;
    }
    return LineStart(0).x + x * fitting.fontSize;
}

float Label::PreferredWidth() {
    return std::ceil(Block().NaturalWidth() * fontSize);
}

float Label::PreferredHeight(float width) {
    size_t lineCount = Block().Paragraphs().size();
    if (wrap) {
        // Wrapping is repeated only when the width in em changes, as a layout may ask for the same
        // height several times.
        if (std::exchange(wrappedAt, width / fontSize) != width / fontSize) {
            wrappedLineCount = block.Wrap(wrappedAt).size();
        }
        lineCount = wrappedLineCount;
    }
    // The first line is as high in both languages, so that a switch moves little.
    const float firstLine = format.typeface == Typeface::Title ? kTitleLineHeight : kLatinLineHeight;
    return (firstLine + (lineCount - 1) * LineHeight()) * fontSize;
}

// Text comes first, because `GetText` is what marks the block stale. The resets below are values
// that no real box or width has, so that lines of the old block are not used again.
const TextBlock& Label::Block() {
    const std::string& text = GetText();
    if (blockIsStale || format != blockFormat) {
        block = TextBlock(text, format);
        blockFormat = format;
        blockIsStale = false;
        fitting.request = {};
        wrappedAt = -1.f;
    }
    return block;
}

const Label::Fitting& Label::Fitted() {
    Block();
    const Vec2 box = GetRect().Size();
    const Fitting::Request request{box, fontSize, minScale, lineSpacing, wrap};
    if (request == fitting.request) return fitting;

    // Sizes are tried downwards by `kShrinkStep`, and the last try is exactly the smallest: 30
    // with a `minScale` of 0.7 goes 30, 28.2, 26.5, 24.9, 23.4, 22.0, 21.
    const float smallest = std::max(fontSize * minScale, 1.f);
    for (float size = std::max(fontSize, smallest);; size = std::max(size * kShrinkStep, smallest)) {
        const Vec2 room = box / size + kSlack;
        // The last line needs only `kTightestLine`, so at a line height of 1.25 em two lines fit
        // from 2.05 em on: (2.05 - 0.8) / 1.25 + 1 = 2. The clamp comes before the cast, since a
        // negative or huge float has no defined value as `size_t`.
        const auto maxLines = static_cast<size_t>(std::clamp((room.y - kTightestLine) / LineHeight() + 1.f, 0.f, 1e6f));
        fitting = {request, wrap ? block.Wrap(room.x) : block.Paragraphs(), size};
        const bool fits = fitting.lines.size() <= maxLines && (wrap || block.NaturalWidth() <= room.x);
        if (fits || block.CodePoints().empty()) return fitting;
        if (size > smallest) continue;
        // At least one line is kept, so a box that is too low still shows some text.
        fitting.lines = block.Cut(room.x, std::max<size_t>(maxLines, 1), wrap);
        fitting.cut = true;
        return fitting;
    }
}

float Label::LineHeight() const {
    const float latin = format.typeface == Typeface::Title ? kTitleLineHeight : kLatinLineHeight;
    // Any Arabic in the block raises all its lines by the same ratio: 1.25 em becomes 1.45, and a
    // title's 1.05 becomes about 1.22.
    return (block.HasArabic() ? latin * (kArabicLineHeight / kLatinLineHeight) : latin) * lineSpacing;
}

Vec2 Label::LineStart(size_t line) const {
    const Rect area = GetRect().LocalRect();
    const float size = fitting.fontSize;
    // Mirroring swaps Start and End, so Start is the right edge there, while a centred text stays
    // put.
    const float across = GetRect().IsMirrored() ? 1.f - FractionOf(align) : FractionOf(align);
    const float height = (kLatinLineHeight + (fitting.lines.size() - 1) * LineHeight()) * size;
    const float top = area.Top() - (area.height - height) * FractionOf(verticalAlign);
    // The baseline is set for the whole block, so mixed lines do not jump between two heights.
    const float drop = block.HasArabic() ? kArabicBaselineDrop : kLatinBaselineDrop;
    return {area.Left() + (area.width - fitting.lines[line].width * size) * across,
            top - (kLatinLineHeight * 0.5f + line * LineHeight() + drop) * size};
}

void Label::Paint(UiPainter& painter) {
    const float size = Fitted().fontSize;
    if (shadow) {
        // The shadow takes on the label's alpha, so both fade together.
        const Color dark = kShadowColor.WithAlpha(kShadowColor.a * color.a);
        // The whole shadow is painted before the text, so that no letter's shadow falls on its
        // neighbour.
        PaintLines(painter, {0.f, -std::max(kShadowDrop * size, 2.f)}, &dark);
    }
    PaintLines(painter, {}, nullptr);
}

void Label::PaintLines(UiPainter& painter, Vec2 offset, const Color* onlyColor) const {
    const float size = fitting.fontSize;
    for (size_t line = 0; line < fitting.lines.size(); ++line) {
        Vec2 pen = LineStart(line) + offset;
        for (const shaper::Glyph& glyph : fitting.lines[line].glyphs) {
            const markup::Style& style = block.StyleAt(glyph.cluster);
            // A colour from a tag replaces the label's but is still multiplied by its alpha: 0.5
            // in both gives 0.25.
            const Color own = style.color ? style.color->WithAlpha(style.color->a * color.a) : color;
            const Color ink = onlyColor ? *onlyColor : own;
            painter.Glyph(glyph.face, glyph.id, size, pen + Vec2(glyph.offsetX, glyph.offsetY) * size, ink,
                          style.italic);
            if (style.underline || blockFormat.underline) {
                const Vec2 start = pen - Vec2(0.f, kUnderlineDrop * size);
                // Each glyph draws its own piece, as wide as its advance, so that the pieces join
                // and the line can begin, end or change colour within a text.
                painter.Shape({.rect = {start.x, start.y, glyph.advance * size, kUnderlineWidth * size}, .color = ink});
            }
            pen.x += glyph.advance * size;
        }
    }
}
