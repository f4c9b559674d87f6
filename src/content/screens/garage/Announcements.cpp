#include "content/screens/garage/Announcements.h"

#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "content/screens/boot/SunsetRoad.h"
#include "content/screens/garage/GarageLayout.h"
#include "engine/platform/Settings.h"
#include "game/common/language/LanguageVariants.h"
#include "game/economy/wallet/TopBarHUD.h"
#include "game/shell/helpers/TikTokPanel.h"
#include "game/shell/hub/GarageManager.h"

namespace {

/// The settings button at the top bar's far end, and the gap before it.
constexpr float kSettingsPlace = theme::kTouchSize + 12;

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

/// A banner in the place of the top bar's wallet, which leaves the menu usable and goes with it. It keeps clear of the
/// place of the bar's settings button, at the bar's far end: its close button there would leave the settings under
/// the pointer as the bar comes back, for the next click to open.
void AddSocialInvitation(GarageLayout& garage, TopBarHUD& bar) {
    const Vec2 place{theme::kMargin + kSettingsPlace, 16};
    auto& banner = ui::CardRow(*garage.mainPanel).Named("Social Invitation").At(Anchor::TopRight, place);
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
