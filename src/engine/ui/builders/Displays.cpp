/*
 * Makes the elements that only show something. `Label` and `Picture` create the objects, and the
 * other text and image builders restyle what these return, so a change to either reaches them all.
 * Colours and sizes come from the theme unless the caller passes its own.
 */
#include "engine/ui/Ui.h"

namespace ui {
namespace {

// Relative to the font size: at 40 units, letters stand 1 unit further apart.
constexpr float kTitleLetterSpacing = 0.025f;  // em

}  // namespace

::Label& Label(Object& parent, Caption text) {
    auto& label = Element(parent, "Label").Add<::Label>();
    label.SetText(std::move(text));
    return label;
}

::Label& Title(Object& parent, Caption text) {
    ::Label& label = Label(parent, std::move(text)).FontSize(theme::kTitleSize);
    // `Heading` and the captions of buttons are built on this, so they share the typeface and
    // spacing and change only the size.
    label.format.typeface = Typeface::Title;
    label.format.letterSpacing = kTitleLetterSpacing;
    return label;
}

::Label& Heading(Object& parent, Caption text) {
    return Title(parent, std::move(text)).FontSize(theme::kHeadingSize);
}

::Label& Note(Object& parent, Caption text) {
    return Label(parent, std::move(text)).FontSize(theme::kSmallSize).Tint(theme::kMuted);
}

::Label& Paragraph(Object& parent, Caption text) {
    return Label(parent, std::move(text)).Wrap();
}

::Label& Badge(Object& parent, Caption text, Color color) {
    // Lets touches through, so a badge on a button does not take the button's taps.
    Box& tag = Row(parent, 6.f).Named("Badge").Pad({14.f, 4.f}).Centered().Background(color, 8.f).BlocksPointer(false);
    // Picks the text colour by the brightness of the tag; exactly 0.5 still gets the normal text
    // colour.
    const Color ink = color.Luminance() > 0.5f ? theme::kOnAccent : theme::kText;
    return Label(tag, std::move(text)).FontSize(theme::kSmallSize).Bold().Tint(ink);
}

::Picture& Picture(Object& parent, Sprite sprite) {
    auto& picture = Element(parent, "Picture").Add<::Picture>();
    picture.sprite = std::move(sprite);
    return picture;
}

::Picture& Shape(Object& parent, Color color, float cornerRadius) {
    return Picture(parent).Named("Shape").Tint(color).Rounded(cornerRadius);
}

::Picture& Icon(Object& parent, std::string name, float size, Color color) {
    return Picture(parent, Sprite::Icon(std::move(name))).Named("Icon").Size(size).Tint(color);
}

::Picture& Dot(Object& parent) {
    // The negative inset pushes the dot 6 units out over the corner.
    return Shape(parent, theme::kBad, Picture::kRound).Named("Dot").Size(24.f).At(Anchor::TopRight, {-6.f, -6.f});
}

::Picture& Outline(Object& parent, Color color) {
    // The fill is nearly clear, at 6 % opacity, so what is framed stays visible.
    return Shape(parent, color.WithAlpha(0.06f), theme::kCorner).Named("Outline").Stretch().Border(color, 4.f);
}

::Picture& ProgressBar(Object& parent, Color color, float height) {
    ::Picture& track = Shape(parent, theme::kControl, Picture::kRound).Named("Progress").Height(height);
    // Keeps a bar without a width from vanishing: at the default height of 16 it is at least 64
    // wide.
    track.MinSize(4.f * height, 0.f);
    // Starts empty; the fill spans the whole track and `fillAmount` decides how much of it shows.
    return Shape(track, color, Picture::kRound).Named("Fill").Stretch().Filled(FillMode::Horizontal, 0.f);
}

::Spinner& Spinner(Object& parent, float size) {
    return Element(parent, "Spinner").Add<::Spinner>().Size(size);
}

}  // namespace ui
