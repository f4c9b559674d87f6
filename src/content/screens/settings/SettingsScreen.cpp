/*
 * Builds the garage's settings page: a column of tabs beside their lists, plus the popups for
 * graphics and controls. One GarageSettingsManager sits on the page and collects references to the
 * controls as the builders make them. It is created before the tabs because they write into it.
 * The popups are hung below the garage's popup object instead of the page, so they are not laid
 * out with its rows.
 */
#include "content/screens/settings/SettingsScreen.h"

#include "content/screens/accounts/AccountSection.h"
#include "content/screens/garage/GarageLayout.h"
#include "content/screens/settings/GraphicsPopup.h"
#include "content/screens/settings/SettingRows.h"
#include "engine/platform/Settings.h"
#include "game/shell/helpers/BuildNumberShower.h"
#include "game/shell/helpers/LinkOpeners.h"
#include "game/shell/hub/GarageManager.h"
#include "game/shell/settings/GarageSettingsManager.h"

namespace {

constexpr float kRowButtonWidth = 240;

// The dialog starts hidden. Its object, close button, three scheme buttons and the text for the
// current scheme all go to the manager, and no click is handled here.
void AddControlsPopup(Object& popups, GarageSettingsManager& settings) {
    auto& dialog = ui::Dialog(popups, Tr("settings.controls"), 1040).Named("Controls Popup").Hidden();
    settings.controlsPopup = dialog.GetObject();
    settings.closeControlsBtn = ui::CloseButton(dialog);

    auto& strip = ui::TabStrip(dialog).Height(260);
    // Makes one scheme button and returns it for the manager to keep. The lambda borrows `strip`
    // by reference, so it must stay within this function.
    const auto addScheme = [&](std::string icon, const char* key) -> Button& {
        auto& scheme = ui::Tab(strip, Tr(key)).WithIcon(std::move(icon));
        // Stacks the large icon and the caption instead of setting them side by side.
        scheme.GetBox().flow = Flow::Column;
        scheme.icon->Size(112);
        return scheme;
    };
    settings.steeringBtn = addScheme("donut_small", "settings.steering");
    settings.buttonsBtn = addScheme("gamepad", "settings.buttons");
    settings.gyroBtn = addScheme("screen_rotation", "settings.gyro");

    auto& current = ui::Row(dialog, 8).Centered();
    ui::Note(current, Tr("settings.current_control"));
    // Created without text. The caption before it is a separate note, so the name of the scheme
    // can change without touching the translated words.
    settings.currentControlText = ui::Note(current).Bold().Tint(theme::kText);
}

// The order of the calls is the order of the rows: controls, units, drift points, music, then
// effects volume.
void FillGameplayTab(Object& list, GarageSettingsManager& settings) {
    auto& controls = AddSettingRow(list, "sports_esports", Tr("settings.controls"));
    settings.controlLabel = ui::Label(controls).Tint(theme::kMuted);
    settings.editControlsBtn = ui::Button(controls, Tr("settings.edit")).Named("Edit Controls").Width(kRowButtonWidth);
    AddDrivingRows(list, settings);
    AddVolumeRows(list, settings);
}

void FillSupportTab(Object& list, GarageSettingsManager& settings) {
    // Makes a whole row and returns just its button, which is the part the manager needs. The
    // title goes to the row and the action to the button, so two rows can share the action
    // "settings.open".
    const auto addLink = [&](std::string icon, const char* titleKey, const char* actionKey) -> Button& {
        return ui::Button(AddSettingRow(list, std::move(icon), Tr(titleKey)), Tr(actionKey)).Width(kRowButtonWidth);
    };
    settings.rateUsBtn = addLink("star", "settings.rate", "settings.rate_action");
    settings.terms = addLink("description", "settings.terms", "settings.open");
    settings.policy = addLink("privacy_tip", "settings.privacy", "settings.open");

    auto& pages = ui::Grid(list, 4, 176);
    settings.discordBtn = ui::Tile(pages, "forum", "Discord");
    settings.instagramBtn = ui::Tile(pages, "photo_camera", "Instagram");
    settings.tiktokBtn = ui::Tile(pages, "smart_display", "TikTok");
    settings.xBtn = ui::Tile(pages, "alternate_email", "X");

    // The note is rich text, and the opener on the same object gets both addresses from the
    // current settings, so the translated text need not contain them.
    auto& notice = ui::Note(list, Tr("settings.notice")).Rich().Wrap().Centered().GetObject().Add<TMPHyperlinkOpener>();
    notice.eulaUrl = Settings::Current().termsUrl;
    notice.privacyUrl = Settings::Current().privacyUrl;
    auto& version = ui::Row(list, 8).Centered();
    ui::Note(version, Tr("settings.version"));
    // The number has a note of its own beside the translated caption, and just that note is given
    // to the component.
    version.GetObject().Add<BuildNumberShower>().buildNumberLabel = ui::Note(version);
}

void FillGraphicsTab(Object& list, Object& popups, GarageSettingsManager& settings) {
    auto& quality = AddSettingRow(list, "tune", Tr("settings.quality"));
    // The label is made inside the call, ahead of the edit button, so it stands before the button
    // in the row. The popup builder puts its name lists on this label and keeps it as the summary.
    BuildGraphicsPopup(popups, settings, ui::Label(quality).Named("Levels").Tint(theme::kMuted));
    settings.editGraphicsBtn = ui::Button(quality, Tr("settings.edit")).Named("Edit Graphics").Width(kRowButtonWidth);
    AddDisplayRows(list, settings);
}

}  // namespace

void BuildSettingsScreen(GarageLayout& garage) {
    auto& page = garage.AddHubPage(Tr("settings.title")).Named("Settings Page");
    // The hub holds the page's object, while the manager added next lives on that same object.
    garage.hub.settingsPanel = page.GetObject();
    GarageSettingsManager& settings = AddSettingsManager(page);

    auto& row = ui::Row(page, 32).Grow().AlignItems(Align::Stretch);
    auto& strip = ui::TabStrip(row, Flow::Column).Width(440).AlignSelf(Align::Start);
    // Makes a tab button and its list in one step and stores both, which keeps each button paired
    // with its content. The lists are neighbours in one row and nothing here hides any of them;
    // the manager has the references for switching.
    const auto addTab = [&](std::string icon, const char* key, Ref<Button>& button,
                            Ref<Object>& content) -> ScrollView& {
        button = ui::Tab(strip, Tr(key)).Height(104).WithIcon(std::move(icon));
        auto& list = ui::List(row);
        content = list.GetObject();
        return list;
    };
    FillGameplayTab(addTab("sports_motorsports", "settings.gameplay", settings.gameplayTabBtn, settings.tabGameplay),
                    settings);
    FillGraphicsTab(addTab("display_settings", "settings.graphics", settings.graphicsTabBtn, settings.tabGraphics),
                    *garage.popups, settings);
    BuildAccountSection(
        addTab("manage_accounts", "settings.account", settings.accountLangTabBtn, settings.tabAccountLanguage));
    FillSupportTab(addTab("help_outline", "settings.support", settings.supportTabBtn, settings.tabSupport), settings);
    // Built last and outside the tabs, since the controls popup belongs to no list.
    AddControlsPopup(*garage.popups, settings);
}
