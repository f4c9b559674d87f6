/*
 * Lays out the leaderboard page and hands the widgets that change at run time to a
 * LeaderboardManager on the page's object. The three podium places are built at once, while the
 * list gets just a parent object and a prefab, from which rows can be made once records are there.
 * A podium place and a list row look different but fill the same LeaderboardRowUI fields, with
 * GiveMedals, NameLabel and AddOwnMarks doing what they have in common. No records are read here,
 * so the texts start as "0" or dashes.
 */
#include "content/screens/garage/LeaderboardPage.h"

#include "content/screens/Currency.h"
#include "content/screens/garage/GarageLayout.h"
#include "content/screens/garage/SocialArt.h"
#include "engine/ui/Ui.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/shell/hub/GarageManager.h"
#include "game/social/leaderboard/LeaderboardManager.h"
#include "game/social/leaderboard/LeaderboardRowUI.h"

namespace {

constexpr float kRowHeight = 76;
// Three places and two gaps of 16 take 3 * 200 + 2 * 16 = 632, which fits the side column's 680.
constexpr float kPodiumWidth = 200;
/// How much higher each better place stands.
constexpr float kPodiumStep = 36;

// Runs before AddPodiumPlace picks its medal, since the pick reads these three fields back from
// the row.
void GiveMedals(LeaderboardRowUI& row) {
    row.GoldSprite = social_art::GoldMedal();
    row.SilverSprite = social_art::SilverMedal();
    row.BronzeSprite = social_art::BronzeMedal();
}

// A player's name can be longer than its column, so the label ends in an ellipsis and is marked as
// one that may be cut.
Ref<Label> NameLabel(Object& parent) {
    auto& name = ui::Heading(parent).Named("Name").Ellipsis();
    name.mayBeCut = true;
    name.GetObject().Add<LocaleNoSwitch>();
    return name;
}

/// The player's own record stands out with a border, and a mark beside the name.
void AddOwnMarks(Box& row, LeaderboardRowUI& ui, Object& nameParent) {
    // The fill is only 14% opaque, so the row's texts stay readable together with the highlight.
    ui.meHighlight =
        ui::Shape(row, theme::kAccent.WithAlpha(0.14f), theme::kCorner).Border(theme::kAccent, 3).Stretch().GetObject();
    // The highlight and the mark both start inactive, so a row shows neither until it is known to
    // be the player's own.
    ui.meHighlight->SetActive(false);
    ui.meShare = ui::Icon(nameParent, "person_pin", 30, theme::kAccent).Named("Own Mark").GetObject();
    ui.meShare->SetActive(false);
}

// The root arrives bare, so its transform and box are added here. The widths 120, 110 and 240, the
// gap of 16 and the side padding of 18 repeat those of the header in BuildLeaderboardPage; change
// them together, or the captions no longer stand over their columns.
void BuildRow(Object& root) {
    root.Add<RectTransform>();
    auto& row = root.Add<Box>();
    row.flow = Flow::Row;
    row.Gap(16).Pad({18, 0}).Height(kRowHeight).Background(theme::kCard).AlignItems(Align::Center);
    auto& ui = root.Add<LeaderboardRowUI>();
    GiveMedals(ui);
    auto& rank = ui::Row(row, 6).Width(120);
    // The picture starts as a circle in theme::kClear and keeps its size of 44, so the rank beside
    // it has the same position with or without a medal.
    ui.rankImage = ui::Picture(rank, Sprite::Icon("circle", theme::kClear)).Size(44);
    ui.rankText = ui::Title(rank, "0").FontSize(40);
    auto& name = ui::Row(row, 8).Grow();
    ui.nameText = NameLabel(name);
    auto& level = ui::Row(row, 6).Width(110);
    ui::Picture(level, currency::Xp()).Size(28);
    ui.levelText = ui::Label(level, "0").Bold();
    auto& score = ui::Row(row, 8).Width(240).Justify(Align::End);
    // The score can also count tires, drift or XP, so the row keeps hold of this icon. The XP icon
    // by the level fits any board and is not kept.
    ui.GoldSpendIcon = ui::Picture(score, currency::Gold()).Size(30);
    ui.scoreText = ui::Title(score, "0").FontSize(40);
    AddOwnMarks(row, ui, name);
}

// Takes a place from 1 to 3; any number but 1 and 2 gets the bronze medal. The column is packed
// towards its end, so the medal, name and score rest on the block whatever its height.
Ref<LeaderboardRowUI> AddPodiumPlace(Box& podium, int place) {
    auto& column =
        ui::Column(podium, 6).Width(kPodiumWidth).Justify(Align::End).Named("Place " + std::to_string(place));
    auto& ui = column.GetObject().Add<LeaderboardRowUI>();
    GiveMedals(ui);
    // A place keeps its medal while no record stands on it, as for a guest or before the list arrives.
    const Sprite medal = place == 1 ? ui.GoldSprite : place == 2 ? ui.SilverSprite : ui.BronzeSprite;
    ui.rankImage = ui::Picture(column, medal).Size(84);
    auto& name = ui::Row(column, 4).Justify(Align::Center);
    ui.nameText = NameLabel(name);
    ui.nameText->align = Align::Center;
    auto& score = ui::Row(column, 6).Justify(Align::Center);
    ui.GoldSpendIcon = ui::Picture(score, currency::Gold()).Size(26);
    ui.scoreText = ui::Title(score, "0").Named("Points").FontSize(36);
    // First place gets 120 + 2 * 36 = 192, second 156 and third 120. The podium aligns the columns
    // at their ends, so the difference shows at the top.
    auto& block = ui::Column(column, 2).Height(120 + (3 - place) * kPodiumStep).Justify(Align::Center);
    block.Background(place == 1 ? theme::kControl : theme::kCard).Border(theme::kLine);
    ui.rankText = ui::Title(block, "0").Named("Rank").FontSize(56).Centered();
    auto& level = ui::Row(block, 6).Justify(Align::Center);
    ui::Picture(level, currency::Xp()).Size(24);
    ui.levelText = ui::Label(level, "0").Named("Level").Bold();
    AddOwnMarks(block, ui, name);
    return ui;
}

// The label is returned through `timer`, so the caller can pass the manager's own field.
void AddCountdown(Box& parent, const char* key, const char* name, Ref<Label>& timer) {
    auto& row = ui::CardRow(parent).Gap(14);
    ui::Icon(row, "schedule", 36, theme::kAccent);
    ui::Label(row, Tr(key)).Grow();
    timer = ui::Label(row, "--d : --h : --m").Named(name).FontSize(36).Bold().LeftToRight();
    // Days, hours and minutes must keep this order in a right-to-left language too, so the
    // direction is fixed on the text format as well as on the label.
    timer->format.direction = TextDirection::LeftToRight;
}

}  // namespace

void BuildLeaderboardPage(GarageLayout& garage) {
    garage.AddShortcut("leaderboard", Tr("leaderboard.title"))
        .Named("Leaderboards")
        .OnClick(garage.hub, &GarageManager::ShowLeads);

    auto& page = garage.AddHubPage(Tr("leaderboard.title")).Named("Leaderboard Page");
    // The shortcut above calls the hub, which needs this reference to reach the page.
    garage.hub.leadsPanel = page.GetObject();
    auto& panel = page.GetObject().Add<LeaderboardManager>();
    auto& body = ui::Row(page, 24).Grow().AlignItems(Align::Stretch);

    auto& side = ui::Column(body, 14).Width(680).Justify(Align::Start);
    auto& periods = ui::TabStrip(side);
    // The order of the keys gives the index in TabsButtons: weekly 0, monthly 1.
    for (const char* key : {"leaderboard.weekly", "leaderboard.monthly"}) {
        panel.TabsButtons.push_back(ui::Tab(periods, Tr(key)).Grow());
    }
    auto& categories = ui::TabStrip(side);
    // Here too the position is the index, from Tires at 0 to XP at 4. A name put in the middle
    // shifts those after it.
    for (const char* name : {"Tires", "Drift", "Gold", "Score", "XP"}) {
        panel.CategoryButtons.push_back(ui::Tab(categories, name).Named(name).Grow());
    }
    AddCountdown(side, "leaderboard.weekly_reset", "Weekly Countdown", panel.WeeklyTimerText);
    AddCountdown(side, "leaderboard.monthly_reset", "Monthly Countdown", panel.MonthlyTimerText);
    auto& podium = ui::Row(side, 16).Grow().Justify(Align::Center).AlignItems(Align::End).Named("Podium");
    // Second, first, third: the row keeps the order of creation, which puts the winner in the
    // middle.
    panel.rank2UI = AddPodiumPlace(podium, 2);
    panel.rank1UI = AddPodiumPlace(podium, 1);
    panel.rank3UI = AddPodiumPlace(podium, 3);

    auto& board = ui::Column(body, 10).Grow();
    auto& head = ui::Row(board, 16).Pad({18, 0});
    ui::Note(head, Tr("leaderboard.rank")).Width(120);
    ui::Note(head, Tr("leaderboard.player")).Grow();
    ui::Note(head, Tr("leaderboard.level")).Width(110);
    // Starts with the first category's name. The label is kept because the caption depends on the
    // chosen category.
    panel.scoreLabelText = ui::Note(head, "Tires").Width(240).Aligned(Align::End);
    auto& guest = ui::CardRow(board).Named("Guest Note").Gap(14).Hidden();
    ui::Icon(guest, "info", 36, theme::kAccent);
    ui::Paragraph(guest, Tr("leaderboard.guest_note")).Grow();
    panel.guestNote = guest.GetObject();
    auto& list = ui::List(board, 8).Grow();
    panel.scrollContent = list.content->GetObject();
    // A prefab is a name and a builder, so BuildRow runs for a row when one is made, not here.
    panel.rowPrefab = {"Record", BuildRow};
}
