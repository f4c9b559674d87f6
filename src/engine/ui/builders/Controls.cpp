/*
 * Assembles the interactive widgets from boxes, pictures and labels, then hands those parts to the
 * widget component through its fields. Buttons of every kind start in `NewButton`, and the
 * variants restyle the result. The functions in `ui` share their names with the widget classes, so
 * the classes are written with a leading `::`. Captions are moved into their labels last, after
 * their key has been used as the object's name.
 */
#include "engine/ui/Ui.h"

namespace ui {
namespace {

constexpr float kStripPadding = 6.f;

::Button& NewButton(Box& box, std::string name, Color color) {
    // The button sits on the same object as its box, so naming the button names the box too, and
    // the children of one are the children of the other.
    auto& button = box.Background(color).GetObject().Add<::Button>().Named(std::move(name));
    // Variants such as `DangerButton` and `Tab` reach the border through this link.
    button.background = box.GetBackground();
    return button;
}

}  // namespace

::Button& Button(Object& parent, Caption text) {
    // The minimum keeps a short caption as large as a touch target; a longer one widens the
    // button, with 32 units on either side.
    Box& box = Row(parent, 12.f).Pad({32.f, 8.f}).Centered().MinSize(theme::kTouchSize, theme::kTouchSize);
    ::Button& button = NewButton(box, text.Id(), theme::kControl);
    button.label = Title(box, std::move(text)).FontSize(theme::kButtonTextSize).Centered();
    return button;
}

::Button& PrimaryButton(Object& parent, Caption text) {
    return Button(parent, std::move(text)).Colors(theme::kAccent, theme::kOnAccent);
}

::Button& DangerButton(Object& parent, Caption text) {
    ::Button& button = Button(parent, std::move(text)).Colors(theme::kBad.WithAlpha(0.14f), theme::kBad);
    button.background->Border(theme::kBad.WithAlpha(0.5f));
    return button;
}

::Button& IconButton(Object& parent, std::string icon, float size) {
    ::Button& button = NewButton(Row(parent).Centered().Size(size), icon, theme::kControl);
    // The icon takes 55 % of the side, rounded to whole units: a button of 80 gets an icon of 44.
    button.icon = Icon(button, std::move(icon), std::round(size * 0.55f));
    return button;
}

::Button& CardButton(Object& parent, std::string name) {
    return NewButton(Card(parent), std::move(name), theme::kCard).MinSize(theme::kTouchSize, theme::kTouchSize);
}

::Button& Tile(Object& parent, std::string icon, Caption text) {
    ::Button& tile = CardButton(parent, text.Id());
    // Replaces the wider padding that the card came with, and centres the icon and caption as a
    // group.
    tile.GetBox().Gap(8.f).Pad(theme::kGap).Justify(Align::Center);
    tile.icon = Icon(tile, std::move(icon), 64.f, theme::kAccent);
    tile.label = Title(tile, std::move(text)).FontSize(36.f).Centered();
    return tile;
}

Box& TabStrip(Object& parent, Flow flow) {
    Box& strip = Row(parent, kStripPadding).Named("Tabs").Pad(kStripPadding).AlignItems(Align::Stretch);
    // The box is made as a row, and turned into a column here if that was asked for.
    strip.flow = flow;
    // The strip's corner is a little rounder than the standard one, as it runs outside the tabs at
    // a distance.
    return strip.Background(theme::kWell, theme::kCorner + kStripPadding / 2.f).Border(theme::kLine);
}

TabGroup& Tabs(Object& parent) {
    return TabStrip(parent).GetObject().Add<TabGroup>();
}

::Button& Tab(Object& strip, Caption text) {
    ::Button& tab = Button(strip, std::move(text)).Colors(theme::kAccent.WithAlpha(0.16f), theme::kText);
    // The tint and border mark the chosen tab, so they start switched off until `ShowTabAsChosen`
    // enables them.
    tab.background->Border(theme::kAccent, 3.f).SetEnabled(false);
    // The chosen tab is not interactable, and would otherwise be dimmed just when it should stand
    // out.
    tab.dimsWhenDisabled = false;
    tab.label->FontSize(36.f);

    // A strip without a box counts as a row. In a column the tabs keep the button's full minimum
    // height and start their captions at the side.
    const auto* layout = strip.Get<Box>();
    if (layout && layout->flow == Flow::Column) {
        tab.GetBox().Justify(Align::Start).Gap(theme::kGap);
        return tab;
    }
    // The strip's padding of 6 above and below makes up for the 12 taken off here, so the strip as
    // a whole is one touch size high.
    return tab.Grow().MinSize(theme::kTouchSize, theme::kTouchSize - 2.f * kStripPadding);
}

void ShowTabAsChosen(::Button& tab, bool chosen) {
    tab.interactable = !chosen;
    if (tab.background) tab.background->SetEnabled(chosen);
}

::Toggle& Toggle(Object& parent, Caption text) {
    constexpr float kBoxSize = 52.f;
    constexpr float kBoxCorner = 10.f;
    Box& row = Row(parent, 20.f).Named(text.Id().empty() ? "Toggle" : text.Id());
    // The component goes on the row and not on the small box, so the caption is part of the
    // toggle.
    auto& toggle = row.MinSize(theme::kTouchSize, theme::kTouchSize).GetObject().Add<::Toggle>();

    ::Picture& box = Shape(row, theme::kWell, kBoxCorner).Size(kBoxSize).Border(theme::kMuted, 3.f);
    ::Picture& mark = Shape(box, theme::kAccent, kBoxCorner).Named("Checkmark").Stretch().Hidden();
    // The tick is a child of the mark, so it shows and hides with it.
    Icon(mark, "check", theme::kIconSize, theme::kOnAccent);
    toggle.checkmark = mark.GetObject();
    toggle.label = Paragraph(row, std::move(text));
    return toggle;
}

::Slider& Slider(Object& parent) {
    constexpr float kHandleSize = 44.f;
    auto& slider = Element(parent, "Slider").Add<::Slider>().MinSize(240.f, theme::kTouchSize);
    slider.track = Shape(slider, theme::kControl, Picture::kRound).Named("Track").Height(12.f);
    // A handle of 44 centred on an end of the track sticks out by 22, and this inset leaves room
    // for that. At the minimum width of 240 the track is 196 long.
    slider.track->Stretch(Anchor::Left, Anchor::Right, {kHandleSize / 2.f, 0.f});
    slider.fill = Shape(*slider.track, theme::kAccent, Picture::kRound).Named("Fill").Stretch();
    // Added after the fill, and so painted over it. Both are children of the track, so their
    // positions are relative to it and not to the slider.
    slider.handle = Shape(*slider.track, theme::kText, Picture::kRound).Named("Handle").Size(kHandleSize);
    slider.handle->Glow(Color::Black().WithAlpha(0.5f), 8.f);
    return slider;
}

::InputField& InputField(Object& parent, Caption placeholder) {
    Box& box = Stack(parent).Named(placeholder.Id().empty() ? "Input" : placeholder.Id());
    box.MinSize(240.f, theme::kTouchSize).Background(theme::kWell).Border(theme::kControl);
    auto& field = box.GetObject().Add<::InputField>();
    field.background = box.GetBackground();

    // Replaces the plain stretch of `Group` with one that keeps the side padding, and clips text
    // that runs past it.
    Box& window = Group(box, "Window").Stretch({theme::kPadding, 0.f}).Clip();
    field.placeholder = Label(window, std::move(placeholder)).Named("Placeholder").Stretch().Tint(theme::kMuted);
    // Pinned at the left and not stretched, so the label is as wide as its text, while the
    // placeholder fills the window.
    field.label = Label(window).Named("Text").At(Anchor::Left);
    return field;
}

}  // namespace ui
