#include "content/screens/garage/Announcements.h"

#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "content/screens/boot/SunsetRoad.h"
#include "content/screens/garage/GarageLayout.h"
#include "engine/platform/Settings.h"
#include "game/shell/helpers/TikTokPanel.h"
#include "game/shell/hub/GarageManager.h"
#include "game/shell/hub/TopBarHUD.h"
#include "game/shell/language/LanguageVariants.h"

namespace {

void AddNewCarPopup(GarageLayout& garage, TopBarHUD& bar) {
    GarageManager& hub = garage.hub;
    auto& dialog = ui::Dialog(*garage.popups, Tr("garage.new_car"), 1000).Named("New Car Popup").Hidden();
    auto& backdrop = ui::Picture(dialog).Height(420).Fitted(Fit::Cover).Rounded();
    auto& backdrops = backdrop.GetObject().Add<ImageLocalizationHandling>();
    backdrops.image = backdrop;
    backdrops.englishSprite = SunsetRoad(false);
    backdrops.arabicSprite = SunsetRoad(true);

    hub.carPopupImage = ui::Picture(backdrop).Size(720, 360).At(Anchor::Bottom, {0, -16});
    hub.carPopupImage->flipsWithLanguage = true;
    hub.carPopupSpriteEN = cars::Thumbnail(cars::Count() - 1);
    hub.carPopupSpriteAR = hub.carPopupSpriteEN;
    ui::Paragraph(dialog, Tr("garage.new_car_note")).Centered();

    // The hub hides the top bar and the frame counter for the popup, and leaves bringing them back to it.
    auto& close = ui::PrimaryButton(dialog, Tr("garage.new_car_ok")).Named("Close").Cancels();
    close.Hides(dialog).Shows(*hub.FPSPanel).OnClick(bar, &TopBarHUD::ShowHUD);
    hub.NewCarAddedPanel = dialog.GetObject();
}

/// A banner in the place of the top bar, which leaves the menu usable and goes with it.
void AddSocialInvitation(GarageLayout& garage, TopBarHUD& bar) {
    auto& banner = ui::CardRow(*garage.mainPanel).Named("Social Invitation").At(Anchor::TopRight, {theme::kMargin, 16});
    banner.Border(theme::kAccent).Pad({theme::kPadding, 8, 8, 8});
    auto& invitation = banner.GetObject().Add<TikTokPanel>();
    invitation.tiktokLink = Settings::Current().tiktokUrl;
    invitation.topBarHUD = bar;
    invitation.popup = banner.GetObject();

    ui::Icon(banner, "smart_display", 56, theme::kAccent);
    ui::Label(banner, Tr("garage.social_note"));
    ui::Button(banner, Tr("garage.social_follow")).OnClick(invitation, &TikTokPanel::OpenLink).Hides(banner);
    ui::IconButton(banner, "close").Named("Close").Cancels().Hides(banner);
}

}  // namespace

void BuildAnnouncements(GarageLayout& garage) {
    const Ref<TopBarHUD> bar = garage.pages->GetObject().Root().GetInChildren<TopBarHUD>();
    AddNewCarPopup(garage, *bar);
    AddSocialInvitation(garage, *bar);
}
