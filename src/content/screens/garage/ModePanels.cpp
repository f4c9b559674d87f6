/*
 * Builds the screens that lead from choosing a mode to starting an offline drive, and wires their
 * buttons to the lobby and the mode manager. A card that settles the mode gives its match type to
 * LobbyManager and has ModeManager open the next panel, and the path ends at the Drive button of
 * the map page. The tandem card skips the map page and starts its scene itself. Each builder
 * stores its page in garage.modes, and the investigation page reads one stored earlier, so the
 * builders depend on their order.
 */
#include "content/screens/garage/ModePanels.h"

#include "content/scenes/TandemScene.h"
#include "content/screens/garage/GarageLayout.h"
#include "content/screens/garage/MapArt.h"
#include "game/common/maps/MapNames.h"
#include "game/common/widgets/HorizontalScrollNavigator.h"
#include "game/online/LobbyManager.h"
#include "game/online/ModeManager.h"
#include "game/shell/hub/GarageManager.h"
#include "game/shell/hub/MapPicker.h"

namespace {

constexpr float kPreviewWidth = 1440;

// Puts two handlers on one click: one records the match type in the lobby, the other has
// ModeManager open the panel given by `next`. The lambda holds the lobby by reference, so the
// lobby must outlive the card; the type is copied into it.
void Choose(Button& card, GarageLayout& garage, LobbyManager::MatchType type, void (ModeManager::*next)()) {
    card.OnClick(garage.lobby, [&lobby = garage.lobby, type] { lobby.BTn_MatchType(type); })
        .OnClick(garage.modes, next);
}

Box& AddCardRow(Box& page) {
    return ui::Row(page, theme::kPadding).Grow().AlignItems(Align::Stretch).Justify(Align::Center);
}

void AddModeSelection(GarageLayout& garage) {
    auto& page = garage.AddHubPage(Tr("mode.title")).Named("Mode Selection");
    // The hub and the mode manager both keep this page. The mode manager's copy is also what the
    // investigation page's back button shows.
    garage.hub.modeSelectionPanel = page.GetObject();
    garage.modes.modeSelectionPanel = page.GetObject();
    garage.modeCards = AddCardRow(page);

    // One key gives both texts of a card: "mode.solo" looks up the title under "mode.solo" and the
    // note under "mode.solo_note". A new mode therefore needs both entries.
    const auto addCard = [&](std::string_view map, std::string icon, const std::string& key) -> Button& {
        return AddModeCard(*garage.modeCards, MapArt(map), std::move(icon), Tr(key), Tr(key + "_note"));
    };
    Choose(addCard("Baramel", "explore", "mode.solo"), garage, LobbyManager::kSolo, &ModeManager::ShowFreeRoam);
    Choose(addCard("Binban", "traffic", "mode.traffic"), garage, LobbyManager::kTraffic, &ModeManager::ShowFreeRoam);
    // No match type is set here, because this card only leads to a second choice. The tire and
    // tandem cards on the challenge page each set their own.
    addCard("AlFurousiya", "emoji_events", "mode.challenges").OnClick(garage.modes, &ModeManager::ShowChallengePanel);
    Choose(addCard("OthaimAlSali", "policy", "mode.najm"), garage, LobbyManager::kNajm, &ModeManager::ShowNajam);
}

void AddChallengeSelection(GarageLayout& garage) {
    auto& page = ui::Page(*garage.pages, Tr("mode.challenges")).Named("Challenge Modes").Hidden();
    ui::BackButton(page).OnClick(garage.modes, &ModeManager::HideChallengePanel);
    garage.modes.ChallengeModePanel = page.GetObject();
    garage.challengeCards = AddCardRow(page);

    auto& tires = AddModeCard(*garage.challengeCards, MapArt("City"), "local_fire_department", Tr("mode.tires"),
                              Tr("mode.tires_note"));
    Choose(tires, garage, LobbyManager::kTireChallenge, &ModeManager::ShpwTireModeScenePanel);

    // One map and a ladder of stages: the card leads straight to the drive, which opens at the ladder. No mode flag
    // names the tandem, so it drives as a solo player.
    auto& tandem = AddModeCard(*garage.challengeCards, MapArt(kTandemMap), "stacked_line_chart", Tr("mode.tandem"),
                               Tr("mode.tandem_note"));
    // Both calls share one handler, so the match type is certain to be set before the drive is
    // asked for.
    tandem.OnClick(garage.lobby, [&lobby = garage.lobby] {
        lobby.BTn_MatchType(LobbyManager::kSolo);
        lobby.BTN_PlayOffline(std::string(kTandemScene));
    });
}

void AddInvestigationPanel(GarageLayout& garage) {
    auto& page = ui::Page(*garage.pages, Tr("mode.najm")).Named("Investigation").Hidden();
    // Going back swaps the two pages directly, without a call to ModeManager. The mode selection
    // page is dereferenced here, so it must have been built already.
    ui::BackButton(page).Hides(page).Shows(*garage.modes.modeSelectionPanel);
    garage.modes.NajamModePanel = page.GetObject();

    auto& row = ui::Row(page, theme::kMargin).Grow().AlignItems(Align::Stretch);
    ui::Picture(row, MapArt("OthaimAlSali")).Fitted(Fit::Cover).Rounded().Grow();
    auto& text = ui::Column(row, theme::kPadding).Width(560).Justify(Align::Center);
    ui::Icon(text, "policy", 112, theme::kAccent).AlignSelf(Align::Start);
    ui::Paragraph(text, Tr("mode.najm_brief")).FontSize(36);
    // The match type was set by the card that led here, so this button only hides the briefing and
    // moves on to the map page.
    ui::PrimaryButton(text, Tr("map.title")).Height(104).Hides(page).OnClick(garage.modes, &ModeManager::ShowFreeRoam);
}

// The picture and the shade are stretched over the column, while the two texts follow its flow and
// settle at the bottom. The shade runs from clear to nearly opaque to keep the texts readable on a
// bright picture.
void AddPreview(Object& list, std::string_view map) {
    auto& preview = ui::Column(list, 0).Named("Preview").Width(kPreviewWidth).Justify(Align::End).Pad(40);
    ui::Picture(preview, MapArt(map)).Fitted(Fit::Cover).Rounded().Stretch();
    auto& shade = ui::Shape(preview, {}, theme::kCorner).Stretch(Anchor::BottomLeft, Anchor::Right);
    shade.Gradient(theme::kBackdrop.WithAlpha(0), theme::kBackdrop.WithAlpha(0.9f));
    ui::Title(preview, MapNames::Display(map)).FontSize(96).Shadow();
    ui::Label(preview, Tr(fmt::format("map.{}", map))).Shadow();
}

Button& AddThumbnail(Object& row, std::string_view map) {
    auto& card = ui::CardButton(row, std::string(map)).Grow();
    card.GetBox().Pad(8).Gap(4);
    ui::Picture(card, MapArt(map)).Fitted(Fit::Cover).Rounded(8).Grow();
    ui::Heading(card, MapNames::Display(map)).FontSize(34).Centered().Height(48);
    return card;
}

void AddMapSelection(GarageLayout& garage) {
    auto& page = ui::Page(*garage.pages, Tr("map.title")).Named("Map Selection").Hidden();
    ui::BackButton(page).OnClick(garage.modes, &ModeManager::HideFreeRoam);
    garage.modes.FreeRoamModePanel = page.GetObject();

    auto& previews = ui::HorizontalList(page, theme::kPadding).Named("Previews");
    auto& navigator = previews.GetObject().Add<HorizontalScrollNavigator>();
    auto& picker = page.GetObject().Add<MapPicker>();
    picker.modes = garage.modes;
    picker.previews = navigator;

    auto& row = ui::Row(page).Height(200).AlignItems(Align::Stretch);
    // One pass adds the preview, the thumbnail and the outline of a map, so all three follow the
    // order of kScenes and share an index.
    for (int index = 0; const std::string_view map : MapNames::kScenes) {
        AddPreview(previews, map);
        auto& thumbnail = AddThumbnail(row, map);
        // `chosen` is a copy of the counter, which is gone once the loop ends: the first thumbnail
        // keeps 0, the second 1. Adding another child to the previews list ahead of these would
        // shift the scroll targets.
        thumbnail.OnClick(navigator, [&navigator, chosen = index++] { navigator.ScrollToIndex(chosen); });
        garage.modes.greenOutlines.push_back(ui::Outline(thumbnail, theme::kGood).Hidden().GetObject());
    }
    // Drive has a fixed width in the thumbnails' row, and the thumbnails grow to share what is
    // left.
    auto& drive = ui::PrimaryButton(row, Tr("map.drive")).Named("Drive").Width(360).WithIcon("sports_score");
    drive.OnClick(garage.lobby, [&lobby = garage.lobby] { lobby.BTN_JoinLobby(); });
    drive.label->FontSize(80);
    drive.icon->Size(72);
}

}  // namespace

// AddModeSelection has to run before AddInvestigationPanel, which dereferences the
// modeSelectionPanel it stores.
void BuildModePanels(GarageLayout& garage) {
    AddModeSelection(garage);
    AddChallengeSelection(garage);
    AddInvestigationPanel(garage);
    AddMapSelection(garage);
}
