/*
 * Builds the profile widget in the menu corner, the profile page with its two tabs, and the editor
 * with its avatar and country pickers. Each part puts a game component on an interface object and
 * fills that component's references, leaving placeholders such as "0" in the labels. The widget
 * opens the page through GarageManager, the edit button opens the editor, and the editor's own
 * handlers open the pickers. The flag pictures are read from garage.hub while building, so they
 * must be loaded there first. BuildProfileCard and BuildStatistics take their target as a
 * parameter and can serve other pages.
 */
#include "content/screens/garage/ProfilePage.h"

#include "content/cars/Cars.h"
#include "content/economy/EconomyTables.h"
#include "content/screens/Currency.h"
#include "content/screens/garage/GarageLayout.h"
#include "content/screens/garage/SocialArt.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/shell/hub/GarageManager.h"
#include "game/social/profile/DailyLoginSteak.h"
#include "game/social/profile/IconSlots.h"
#include "game/social/profile/PlayerFavCar.h"
#include "game/social/profile/PlayerProfileShower.h"
#include "game/social/profile/PlayerStatsShower.h"
#include "game/social/profile/ProfilePanel.h"
#include "game/social/profile/ProfileTabSwitcher.h"
#include "game/social/profile/ProfileUpdateHandler.h"

namespace {

constexpr float kAvatarSize = 168;
constexpr float kFlagWidth = 64;
constexpr float kFlagHeight = 48;
constexpr int kFlagColumns = 12;
constexpr int kAvatarColumns = 6;

void AddCornerWidget(GarageLayout& garage) {
    auto& widget = ui::CardButton(*garage.corner, "Profile").OnClick(garage.hub, &GarageManager::ShowProfilePanel);
    widget.GetBox().flow = Flow::Row;
    widget.GetBox()
        .Gap(14)
        .Pad({10, 6})
        .Height(theme::kHeaderHeight - 20)
        .Background(theme::kPanel)
        .Border(theme::kLine);
    auto& shower = widget.GetObject().Add<PlayerProfileShower>();
    shower.allAvatarsSprites = social_art::Avatars();
    shower.levels = economy::Levels();
    // A corner radius of half the size, 36 of 72, turns the square picture into a circle. The
    // larger avatars below do the same with kAvatarSize / 2, which is 84 of 168.
    shower.profilePictureImage = ui::Picture(widget).Size(72).Rounded(36);
    auto& text = ui::Column(widget, 2).Width(220);
    shower.userNameText = ui::Heading(text).FontSize(34).Ellipsis();
    // A long name can exceed the column's width of 220, so this label is marked as one that may be
    // cut.
    shower.userNameText->mayBeCut = true;
    shower.userIDText = ui::Note(text).FontSize(22).LeftToRight();
    // The id has to read from left to right even when the interface language runs the other way.
    shower.userIDText->format.direction = TextDirection::LeftToRight;
    auto& level = ui::Row(text, 8);
    ui::Picture(level, currency::Xp()).Size(24);
    shower.levelText = ui::Label(level, "0").FontSize(24).Bold().Width(48);
    // The column around the bar grows, so the bar takes the width left over by the sign and the
    // level number.
    shower.levelFiller = ui::ProgressBar(ui::Column(level).Grow(), theme::kGood, 10);
    // The widget leaves its bar alone at the top level, where it then stays full.
    shower.levelFiller->fillAmount = 1.f;
}

// `title` is a translation key, not finished text. The close button just hides the dialog and
// tells the editor nothing. The caller fills the dialog through ui::ContentOf.
Box& AddPicker(GarageLayout& garage, const char* title, float width) {
    auto& picker = ui::Dialog(*garage.popups, Tr(title), width).Hidden();
    ui::CloseButton(ui::ContentOf(picker)).Hides(picker.GetObject());
    return picker;
}

/// A picture that can be chosen, with the tick that marks the chosen one.
void AddSlotLook(Button& button, AvatarIconSlot& slot, Sprite picture, Vec2 size) {
    // Used for avatars and countries alike: a CountryIconSlot is passed here too, so it must
    // remain usable as an AvatarIconSlot.
    button.GetBox().Pad(6).Justify(Align::Center);
    slot.iconImage = ui::Picture(button, std::move(picture)).Size(size.x, size.y).Fitted(Fit::Contain);
    slot.tickObject = ui::Icon(button, "check_circle", 30, theme::kGood).At(Anchor::TopRight, {4, 4}).GetObject();
}

// Adds the editor dialog to the popups and ties it to `edit`, the button on the profile card. One
// ProfileUpdateHandler on the dialog serves the fields, both pickers and all their slots.
void BuildEditor(GarageLayout& garage, Button& edit) {
    auto& dialog = ui::Dialog(*garage.popups, Tr("profile.edit_title"), 980).Named("Profile Editor").Hidden();
    auto& editor = dialog.GetObject().Add<ProfileUpdateHandler>();
    // The button shows the dialog directly, without a call to the handler.
    edit.Shows(dialog.GetObject());
    editor.allAvatars = social_art::Avatars();
    // The same list sets the number of country slots further down. If the hub's flags were still
    // empty at this point, the country picker would be built with no entries.
    editor.countriesFlags = garage.hub.allFlagsSprites;

    auto& body = ui::Row(dialog, 28);
    // At 192 the button leaves 12 on each side of the picture of 168.
    auto& avatar = ui::CardButton(body, "Avatar").Size(kAvatarSize + 24, kAvatarSize + 24);
    avatar.GetBox().Justify(Align::Center);
    editor.profileAvatarImage = ui::Picture(avatar).Size(kAvatarSize).Rounded(kAvatarSize / 2);
    ui::Icon(avatar, "edit", 32, theme::kAccent).At(Anchor::BottomRight, {8, 8});
    avatar.OnClick(editor, &ProfileUpdateHandler::OpenAvatarsPanel);

    auto& fields = ui::Column(body, 14).Grow();
    ui::Note(fields, Tr("profile.name"));
    editor.playerNameInputField = ui::InputField(fields, Tr("profile.name_placeholder")).Named("Name");
    ui::Note(fields, Tr("profile.country"));
    // The caption is empty because the button's content is added by hand: the current flag first,
    // then the text.
    auto& country = ui::Button(fields, "").Named("Country");
    country.GetBox().Gap(16).Justify(Align::Start);
    editor.countryFlagImage = ui::Picture(country).Size(kFlagWidth, kFlagHeight);
    ui::Label(country, Tr("profile.choose_country")).Grow();
    country.OnClick(editor, &ProfileUpdateHandler::OpenFlagsPanel);

    auto& actions = ui::Row(dialog, theme::kGap);
    ui::Button(actions, Tr("profile.cancel"))
        .Named("Cancel")
        .Grow()
        .Cancels()
        .OnClick(editor, &ProfileUpdateHandler::ResetValues);
    ui::PrimaryButton(actions, Tr("profile.save")).Named("Save").Grow().OnClick(editor, &ProfileUpdateHandler::Save);

    auto& avatars = AddPicker(garage, "profile.choose_avatar", 1180);
    editor.avatarsPanel = avatars.GetObject();
    auto& avatarGrid = ui::Grid(ui::ContentOf(avatars), kAvatarColumns, 170, 12);
    // Slot number i shows avatar number i and is stored in that order, so a position in
    // allAvatarSlots is also a position in allAvatars. Sorting or filtering one list alone would
    // break the match.
    for (size_t i = 0; i < social_art::Avatars().size(); ++i) {
        auto& button = ui::CardButton(avatarGrid, "Avatar " + std::to_string(i));
        auto& slot = button.GetObject().Add<AvatarIconSlot>();
        AddSlotLook(button, slot, social_art::Avatars()[i], {150, 150});
        slot.profileUpdateHandler = editor;
        editor.allAvatarSlots.push_back(slot);
    }

    auto& flags = AddPicker(garage, "profile.choose_country", 1500);
    editor.flagsPanel = flags.GetObject();
    // The flags go into a list of fixed height, so the buttons are added to its content. The
    // avatars sit in a plain grid instead.
    auto& flagList = ui::GridList(ui::ContentOf(flags), kFlagColumns, 96, 10).Height(620);
    // As with the avatars, the slots are stored in the order of the pictures, so both lists share
    // an index.
    for (size_t i = 0; i < garage.hub.allFlagsSprites.size(); ++i) {
        auto& button = ui::CardButton(*flagList.content, "Country " + std::to_string(i));
        auto& slot = button.GetObject().Add<CountryIconSlot>();
        // This gives 80 by 60, the same four to three shape as the 64 by 48 flag in the editor.
        AddSlotLook(button, slot, garage.hub.allFlagsSprites[i], {kFlagWidth + 16, kFlagHeight + 12});
        slot.profileUpdateHandler = editor;
        editor.allCountrySlots.push_back(slot);
    }
}

void BuildProfileTab(GarageLayout& garage, Box& tab) {
    auto& row = ui::Row(tab, 24).AlignItems(Align::Stretch);
    auto& cardBox = ui::Card(row).Width(520).Gap(12).Pad(24);
    auto& card = cardBox.GetObject().Add<ProfilePanel>();
    // BuildProfileCard leaves its copy button unbound, since it does not know whose card it
    // builds. Here the click copies the id held by this card.
    BuildProfileCard(cardBox, card).OnClick(card, &ProfilePanel::CopyUserIDToClipboard);
    auto& edit = ui::PrimaryButton(cardBox, Tr("profile.edit")).Named("Edit").WithIcon("edit");
    BuildEditor(garage, edit);

    // The component sits on the row, and BuildFavouriteCar adds two growing cards to that row.
    // They share the width that the profile card's 520 leaves free.
    auto& favourite = row.GetObject().Add<PlayerFavCar>();
    BuildFavouriteCar(row, favourite);
}

// Adds one tile and returns just its value label, for the caller to store in the matching field.
// `key` is the translation key of the caption.
Ref<Label> AddStat(Box& grid, const char* key, std::string icon, float valueSize) {
    auto& tile = ui::Card(grid).Gap(4).Pad({18, 10});
    auto& head = ui::Row(tile, 10);
    ui::Icon(head, std::move(icon), 32, theme::kAccent);
    ui::Note(head, Tr(key)).Grow();
    return ui::Title(tile, "0").FontSize(valueSize);
}

}  // namespace

void BuildStatistics(Box& page, StatisticsLabels& stats, float tileHeight) {
    // The numbers scale with the tile: a height of 150 gives a font size of 51.
    const float valueSize = tileHeight * 0.34f;
    // Seven tiles in four columns make a full row and a second one with three.
    auto& grid = ui::Grid(page, 4, tileHeight, theme::kGap);
    stats.longestDriftText = AddStat(grid, "profile.longest_drift", "timeline", valueSize);
    stats.highestSkarvelText = AddStat(grid, "profile.best_points", "emoji_events", valueSize);
    stats.distanceDrivenText = AddStat(grid, "profile.distance", "route", valueSize);
    stats.dailyLoginsText = AddStat(grid, "profile.daily_logins", "local_fire_department", valueSize);
    stats.goldSpentText = AddStat(grid, "profile.gold_spent", "diamond", valueSize);
    stats.carsCollectedText = AddStat(grid, "profile.cars_collected", "directions_car", valueSize);
    stats.mvpWins = AddStat(grid, "profile.mvp_wins", "military_tech", valueSize);

    auto& bar = ui::CardRow(page).Gap(20);
    ui::Picture(bar, currency::Xp()).Size(40);
    ui::Label(bar, Tr("profile.level"));
    stats.currentLvlTxt = ui::Title(bar, "0").FontSize(valueSize).Width(90);
    stats.ImageFiller = ui::ProgressBar(ui::Column(bar).Grow(), theme::kGood, 18);
    stats.xptextonbar = ui::Label(bar, "0/0").Width(240).LeftToRight();
    // Keeps the two numbers on their own sides of the slash in a right-to-left language, where
    // they could otherwise swap places.
    stats.xptextonbar->format.direction = TextDirection::LeftToRight;
    stats.levels = economy::Levels();
}

Button& BuildProfileCard(Box& parent, ProfilePanel& card) {
    card.allAvatarsSprites = social_art::Avatars();
    card.allFramesSprites = social_art::Frames();
    // Avatar and frame share one stack. The frame is 184 wide against the avatar's 168, so it
    // reaches past the picture, and it is added second to lie over it.
    auto& portrait = ui::Stack(parent).Size(kAvatarSize + 16, kAvatarSize + 16).AlignSelf(Align::Center);
    card.avatarImage = ui::Picture(portrait).Size(kAvatarSize).Rounded(kAvatarSize / 2);
    card.frameImage = ui::Picture(portrait).Size(kAvatarSize + 16);
    card.nameText = ui::Title(parent).Named("Player Name").FontSize(54).Centered().Ellipsis();
    card.nameText->mayBeCut = true;

    auto& facts = ui::Row(parent, 16).Justify(Align::Center);
    card.flagImage = ui::Picture(facts).Size(kFlagWidth, kFlagHeight).Rounded(4);
    ui::Picture(facts, currency::Xp()).Size(36);
    card.levelText = ui::Title(facts, "0").Named("Level").FontSize(44);

    // The row itself runs left to right as well, so the copy button stays to the right of the id
    // in every language.
    auto& id = ui::Row(parent, 8).Justify(Align::Center).LeftToRight();
    card.userIDText = ui::Note(id).FontSize(26);
    card.userIDText->format.direction = TextDirection::LeftToRight;
    return ui::IconButton(id, "content_copy", 56).Named("Copy Id");
}

void BuildProfilePage(GarageLayout& garage) {
    AddCornerWidget(garage);
    // This component gets a scene object of its own, so hiding the profile page does not switch it
    // off.
    scene::NewObject("Daily Login").Add<DailyLoginSteak>();

    auto& page = garage.AddHubPage(Tr("profile.title")).Named("Profile Page");
    garage.hub.profilePanel = page.GetObject();
    auto& switcher = page.GetObject().Add<ProfileTabSwitcher>();
    auto& strip = ui::TabStrip(page).AlignSelf(Align::Start);
    const char* tabs[] = {"profile.tab_profile", "profile.tab_statistics"};
    // A tab's index has to match its panel's place in tabsPanels below: 0 is the profile, 1 the
    // statistics. The lambda copies i, which no longer exists when the tab is clicked.
    for (int i = 0; i < 2; ++i) {
        auto& tab = ui::Tab(strip, Tr(tabs[i])).Width(300);
        tab.OnClick(switcher, [&switcher, i] { switcher.SwitchToTab(i); });
        switcher.allTabsActive.push_back(tab.background);
    }
    auto& profile = ui::Column(page, theme::kGap).Grow().Justify(Align::Start).Named("Profile Tab");
    BuildProfileTab(garage, profile);
    auto& statistics = ui::Column(page, theme::kGap).Grow().Justify(Align::Start).Named("Statistics Tab");
    // The component goes on the tab's own column, and its labels are passed on to be filled in
    // place. This is why BuildStatistics needs the labels and not the component.
    BuildStatistics(statistics, statistics.GetObject().Add<PlayerStatsShower>().labels, 150);
    // Set last, because both columns must exist by then, and in the same order as the tabs above.
    switcher.tabsPanels = {profile.GetObject(), statistics.GetObject()};
}
