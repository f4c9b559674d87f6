#pragma once

#include "engine/text/Caption.h"
#include "engine/text/TextBlock.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Widget.h"

/// Shows a text in any mix of Latin and Arabic. One that does not fit shrinks, and is then cut off with an ellipsis.
class Label final : public Widget<Label> {
public:
    Color color = theme::kText;
    float fontSize = theme::kBodySize;

    /// How far the text may shrink to fit, as a fraction of `fontSize`.
    float minScale = 0.7f;
    TextBlock::Format format;
    Align align = Align::Start;
    Align verticalAlign = Align::Center;
    bool wrap = false;
    float lineSpacing = 1.f;

    /// Being cut off is expected, as for a player's name, and is not an overflow.
    bool mayBeCut = false;

    /// A dark edge that keeps it readable over the world.
    bool shadow = false;

    /// Cheap when nothing changes. A `Tr` caption follows the language from then on.
    void SetText(Caption newCaption);
    const Caption& GetCaption() const { return caption; }

    /// The string in the selected language, with its tags.
    const std::string& GetText() const;

    Label& FontSize(float size);
    Label& Tint(Color newColor);
    Label& Aligned(Align horizontal, Align vertical = Align::Center);
    Label& Centered() { return Aligned(Align::Center); }
    Label& Bold();
    Label& Wrap();
    Label& Shadow();

    /// Keeps its size and ends in an ellipsis when it is too long.
    Label& Ellipsis();

    /// Reads the tags of `markup`. Never for text from other players; arguments of `Tr` are escaped.
    Label& Rich();

    /// What a reader sees: the text without its tags.
    std::string ShownText();
    bool Overflows();
    bool HasMissingGlyphs() { return Block().HasMissingGlyphs(); }

    /// The id of the <link> at a point of the screen; empty where there is none.
    std::string LinkAt(Vec2 pixel);

    /// The local x of the gap before the character at `index` of a one-line text.
    float CaretX(size_t index);

    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    void Paint(UiPainter& painter) override;

    /// The size at which the text is drawn in its box: `fontSize`, or less where it shrank to fit.
    float ShownFontSize() { return Fitted().fontSize; }

private:
    /// The lines as they fit into a box, with what they were fitted for.
    struct Fitting {
        struct Request {
            Vec2 box{-1.f};
            float fontSize = 0.f;
            float minScale = 0.f;
            float lineSpacing = 0.f;
            bool wrap = false;

            bool operator==(const Request&) const = default;
        };

        Request request;
        TextBlock::Lines lines;
        float fontSize = 0.f;
        bool cut = false;
    };

    const TextBlock& Block();
    const Fitting& Fitted();
    float LineHeight() const;  ///< em
    Vec2 LineStart(size_t line) const;
    void PaintLines(UiPainter& painter, Vec2 offset, const Color* onlyColor) const;

    Caption caption;
    mutable std::string resolved;
    mutable std::optional<bool> resolvedInArabic;
    mutable bool resolvedAsMarkup = false;

    mutable bool blockIsStale = true;
    TextBlock block;
    TextBlock::Format blockFormat;
    Fitting fitting;
    float wrappedAt = -1.f;  ///< em
    size_t wrappedLineCount = 1;
};
