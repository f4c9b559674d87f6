/*
 * Builds the popup that offers a car for rent and hands its two buttons, with no click handlers
 * bound here, to a DailyRentPopupController on the dialog. The controller also gets the garage
 * manager and a list of other panels that count as blocking, so those panels must be built before
 * this popup.
 */
#include "content/screens/garage/RentPopup.h"

#include "content/cars/Cars.h"
#include "content/screens/boot/SunsetRoad.h"
#include "content/screens/garage/GarageLayout.h"
#include "engine/scene/Scene.h"
#include "game/economy/levels/LevelProgressionManager.h"
#include "game/economy/rental/DailyRentPopupController.h"
#include "game/shell/hub/GarageManager.h"

namespace {

constexpr int kPicturedCar = 12;

}  // namespace

void BuildRentPopup(GarageLayout& garage) {
    auto& popup = ui::Dialog(*garage.popups, Tr("rent_popup.title"), 900).Named("Rent Popup");
    auto& rent = popup.GetObject().Add<DailyRentPopupController>();
    rent.garageManager = garage.hub;

    // The car and the tag are children of the road picture, placed by anchors inside it.
    auto& art = ui::Picture(popup, SunsetRoad(false)).Height(360).Fitted(Fit::Cover).Rounded();
    ui::Picture(art, cars::Thumbnail(kPicturedCar)).Size(600, 300).At(Anchor::Bottom, {0, -12});
    auto& tag = ui::Row(art, 8).At(Anchor::TopLeft, {16, 16}).Pad({14, 6}).Background(theme::kPanel, 8);
    ui::Icon(tag, "vpn_key", 34, theme::kAccent);
    ui::Label(tag, Tr("rent_popup.tag")).Bold();
    ui::Paragraph(popup, Tr("rent_popup.note")).Centered();
    auto& actions = ui::Row(popup, theme::kGap);
    rent.closeButton = ui::Button(actions, Tr("rent_popup.later")).Named("Later").Grow().Cancels();
    rent.rentNowButton = ui::PrimaryButton(actions, Tr("rent_popup.rent_now")).Named("Rent Now").WithIcon("key").Grow();

    rent.additionalBlockingPopups.push_back(garage.hub.NewCarAddedPanel);
    // The main panel may have no level manager. The list then holds just the panel for a newly
    // added car.
    if (const auto* levels = garage.mainPanel->GetObject().Get<LevelProgressionManager>())
        rent.additionalBlockingPopups.push_back(levels->levelUpPanel);
}
