/*
 * Adds menu buttons, shortcut tiles, hub pages and mode cards in one common style, under
 * containers that must exist before these functions are called.
 */
#include "content/screens/garage/GarageLayout.h"

#include "game/shell/hub/GarageManager.h"

Button& GarageLayout::AddMenuButton(std::string icon, Caption text) const {
    auto& button = ui::Button(*menu, std::move(text)).Height(104).WithIcon(std::move(icon));
    button.GetBox().Justify(Align::Start).Gap(20).Background(theme::kPanel).Border(theme::kLine);
    button.label->FontSize(46);
    button.icon->Tint(theme::kAccent).Size(52);
    return button;
}

Button& GarageLayout::AddShortcut(std::string icon, Caption text) const {
    auto& tile = ui::Tile(*shortcuts, std::move(icon), std::move(text)).Grow().MaxHeight(120);
    tile.GetBox().Gap(0).Pad({12, 4}).Background(theme::kPanel).Border(theme::kLine);
    tile.label->FontSize(30);
    tile.icon->Tint(theme::kText).Size(52);
    return tile;
}

Box& GarageLayout::AddHubPage(Caption title, ui::Backdrop backdrop) const {
    // Hidden until it is opened, with a back button that always goes through the hub.
    auto& page = ui::Page(*pages, std::move(title), backdrop).Hidden();
    ui::BackButton(page).OnClick(hub, &GarageManager::Back);
    return page;
}

Button& AddModeCard(Object& cards, Sprite art, std::string icon, Caption title, Caption description) {
    // The title's id names the card, and is read here because the title itself is moved away into
    // the label below.
    auto& card = ui::CardButton(cards, title.Id()).Grow().MaxWidth(560);
    card.GetBox().Justify(Align::End).Gap(8).Pad(28);
    ui::Picture(card, std::move(art)).Fitted(Fit::Cover).Rounded().Stretch();
    // Covers the lower 70 percent of the picture and fades into the backdrop colour, so the text
    // stays readable on bright art.
    auto& shade = ui::Shape(card, {}, theme::kCorner).Stretch(Anchor::BottomLeft, {1, 0.7f});
    shade.Gradient(theme::kBackdrop.WithAlpha(0), theme::kBackdrop);
    ui::Shape(card, theme::kClear, theme::kCorner).Stretch().Border(theme::kLine);

    card.icon = ui::Icon(card, std::move(icon), 72, theme::kAccent).AlignSelf(Align::Start);
    card.label = ui::Title(card, std::move(title)).FontSize(60);
    ui::Paragraph(card, std::move(description)).FontSize(28).Aligned(Align::Start, Align::Start).Height(124);
    return card;
}
