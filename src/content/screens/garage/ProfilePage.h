#pragma once

#include "content/cars/Cars.h"
#include "engine/ui/Ui.h"
#include "game/common/language/LocaleFontSwitcher.h"

struct GarageLayout;
class ProfilePanel;
struct StatisticsLabels;

/// The player's profile: the widget in the main menu's corner, the profile page with its statistics, and the editor.
void BuildProfilePage(GarageLayout& garage);

/// A profile card in `parent`: avatar in its frame, name, flag, id and level. The friends page shows another player's
/// on the same card. Gives the button that copies the id, for the caller to bind.
Button& BuildProfileCard(Box& parent, ProfilePanel& card);

/// The statistics in tiles of `tileHeight`, and the experience bar.
void BuildStatistics(Box& page, StatisticsLabels& stats, float tileHeight);

/// The favourite car and the three recent achievements, for the player's own shower or a friend's.
template <class Shower>
void BuildFavouriteCar(Box& parent, Shower& shower, float pictureHeight = 190) {
    auto& car = ui::Card(parent).Grow().Gap(10).Pad(22);
    ui::Heading(car, Tr("profile.favourite_car"));
    shower.favCarImage = ui::Picture(car).Height(pictureHeight).Fitted(Fit::Contain);
    shower.carNameTxt = ui::Title(car).Named("Favourite Car").FontSize(44).Centered();
    shower.cardatabase = cars::Catalogue();

    auto& list = ui::Card(parent).Grow().Gap(10).Pad(22);
    ui::Heading(list, Tr("profile.achievements"));
    shower.noresentAchivemnetTxt = ui::Paragraph(list, Tr("profile.no_achievements")).GetObject();
    auto& rows = ui::Column(list, 10);
    shower.achiemnetRootObject = rows.GetObject();
    for (int i = 0; i < 3; ++i) {
        auto& row = ui::Row(rows, 12).Pad({14, 10}).Background(theme::kControl);
        ui::Icon(row, "workspace_premium", 36, theme::kAccent);
        auto& label = ui::Label(row).Grow().Wrap();
        label.GetObject().Add<LocaleNoSwitch>();
        shower.achivemnetRows.push_back(row.GetObject());
        shower.achienementsTxts.push_back(label);
    }
}
