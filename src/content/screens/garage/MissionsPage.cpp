/*
 * Builds the contents of a missions page inside a box the caller provides, and returns the
 * MissionsPanel that runs it. From top to bottom come the tabs with the remaining time, a strip
 * with the milestones and the set reward, and the list of missions. Mission rows are not created
 * here; the panel gets BuildRow as a prefab and the parent for the rows. Claim buttons are built
 * with the icons for all their states, and the component that owns them gets a reference to each.
 */
#include "content/screens/garage/MissionsPage.h"

#include "content/screens/Currency.h"
#include "engine/ui/Ui.h"
#include "game/economy/missions/MissionsPanel.h"

namespace {

constexpr float kRowHeight = 96;
// These three looks go to the mission rows and to the set reward alike, so both show a state in
// the same colours.
const MissionButtonLook kLocked{theme::kControl, theme::kMuted};
const MissionButtonLook kClaimable{theme::kAccent, theme::kOnAccent};
const MissionButtonLook kClaimed{theme::kCard, theme::kGood};

/// A mission's row: what to do, how far the player is, the coins, and the claim button.
void BuildRow(Object& root) {
    auto& bar = root.Add<Missionsbar>();
    root.Add<RectTransform>();
    root.Add<Box>().flow = Flow::Column;
    auto& row = ui::CardRow(root).Gap(24).Height(kRowHeight);
    // The caption changes with the mission's state, so the row gets both texts in both languages
    // instead of one fixed caption.
    bar.claimTextEnglish = "Claim";
    bar.claimedTextEnglish = "Claimed";
    bar.claimTextArabic = "استلم";
    bar.claimedTextArabic = "تم الاستلام";
    bar.lockButtonUI = kLocked;
    bar.claimButtonUI = kClaimable;
    bar.claimedButtonUI = kClaimed;

    auto& text = ui::Column(row, 6).Grow();
    bar.missionDetails = ui::Label(text).Aligned(Align::Start, Align::Center);
    auto& progress = ui::Row(text, 12);
    // The column's fixed width of 420 makes the bars equally long in all rows, however long the
    // text beside them is.
    bar.fillerBar = ui::ProgressBar(ui::Column(progress).Width(420));
    bar.progressText = ui::Note(progress, "0/1");

    auto& coins = ui::Row(row, 8).Width(150);
    ui::Picture(coins, currency::Coins()).Size(theme::kIconSize);
    bar.missionPointsText = ui::Heading(coins, "0");

    // Starts without a caption; its label is passed on as claimButtonText and filled from there.
    auto& button = ui::Button(row, "").Named("Claim").Size(220, theme::kTouchSize);
    bar.claimButton = button;
    bar.claimButtonText = button.label;
    // The lock, gift and check icons have the same anchor and offset, so they cover one another
    // and only one may be active at a time.
    bar.lockObject = ui::Icon(button, "lock", 28, theme::kMuted).At(Anchor::Left, {16, 0}).GetObject();
    bar.claimObject = ui::Icon(button, "redeem", 28, theme::kOnAccent).At(Anchor::Left, {16, 0}).GetObject();
    bar.claimedObject = ui::Icon(button, "check_circle", 28, theme::kGood).At(Anchor::Left, {16, 0}).GetObject();
    bar.notificationDot = ui::Dot(button).Named("NotificationDot").GetObject();
}

void AddMilestones(Box& strip, MissionsPanel& panel) {
    auto& milestones = ui::Row(strip, 12).Named("Milestones").Grow();
    panel.milestonesRoot = milestones.GetObject();
    panel.milestonesText = ui::Heading(milestones, "0/5").Width(90);
    auto& track = ui::Stack(milestones).Grow().Height(theme::kTouchSize);
    // The bar is created before the row of buttons in the same stack, so it is drawn behind them.
    panel.milestonesFill = ui::ProgressBar(ui::Column(track).Stretch(Anchor::Left, Anchor::Right), theme::kAccent, 12);
    auto& buttons = ui::Row(track, 0).Stretch().Justify(Align::Stretch);
    // The names count from 1, while milestoneButtons counts from 0: "Milestone 1" is entry 0.
    for (int i = 0; i < 5; ++i) {
        MissionsPanel::MilestoneButtonUI milestone;
        // The track runs behind the buttons; a locked or claimed one is dimmed, so it stands on the window's colour.
        auto& slot = ui::Stack(buttons).Size(170, theme::kTouchSize);
        ui::Shape(slot, theme::kDialog, theme::kCorner).Stretch();
        auto& button = ui::Button(slot, "").Named("Milestone " + std::to_string(i + 1)).Stretch();
        button.GetBox().Gap(6);
        milestone.milestoneButton = button;
        milestone.locked = ui::Icon(button, "lock", 26, theme::kMuted).GetObject();
        milestone.claimable = ui::Icon(button, "redeem", 26, theme::kAccent).GetObject();
        milestone.claimed = ui::Icon(button, "check_circle", 26, theme::kGood).GetObject();
        // The label came with the button and the picture is made after it. Taking over the label's
        // index moves the gold icon to just before the amount.
        ui::Picture(button, currency::Gold())
            .Size(26)
            .GetObject()
            .SetSiblingIndex(button.label->GetObject().SiblingIndex());
        milestone.milestoneRewardText = button.label;
        button.label->FontSize(34);
        milestone.notificationDot = ui::Dot(button).GetObject();
        // push_back stores a copy, so the fields must be filled in before this line; later changes
        // to `milestone` would not reach the panel.
        panel.milestoneButtons.push_back(milestone);
    }
}

// The reward for the whole set has one button, so its widgets go straight into the panel's fields
// rather than into a list.
void AddSetReward(Box& strip, MissionsPanel& panel) {
    auto& mega = ui::CardRow(strip).Named("Set Reward").Gap(12);
    panel.megaRoot = mega.GetObject();
    ui::Icon(mega, "emoji_events", 44, theme::kAccent);
    panel.megaProgressText = ui::Heading(mega, "0/5");
    auto& button = ui::Button(mega, "").Named("Claim Set Reward").Size(200, theme::kTouchSize);
    button.GetBox().Gap(8);
    panel.megaClaimButton = button;
    panel.megaLockObject = ui::Icon(button, "lock", 26, theme::kMuted).GetObject();
    panel.megaClaimObject = ui::Icon(button, "redeem", 26, theme::kOnAccent).GetObject();
    panel.megaClaimedObject = ui::Icon(button, "check_circle", 26, theme::kGood).GetObject();
    // As with the milestones, the icon takes the label's index to stand before the amount.
    ui::Picture(button, currency::Gold())
        .Size(26)
        .GetObject()
        .SetSiblingIndex(button.label->GetObject().SiblingIndex());
    panel.megaRewardText = button.label;
    panel.megaDot = ui::Dot(button).GetObject();
    panel.lockButtonUI = kLocked;
    panel.claimButtonUI = kClaimable;
    panel.claimedButtonUI = kClaimed;
}

// Hands back two things: the tab through `button` and its dot as the result. The tab must be
// assigned first, because the dot is attached to it.
Ref<Object> AddTab(Box& tabs, const char* key, Ref<Button>& button) {
    button = ui::Tab(tabs, Tr(key));
    return ui::Dot(*button).GetObject();
}

}  // namespace

MissionsPanel& BuildMissionsPage(Box& page) {
    auto& panel = page.GetObject().Add<MissionsPanel>();
    auto& head = ui::Row(page, 16);
    auto& tabs = ui::TabStrip(head).Grow();
    panel.dailyTabDot = AddTab(tabs, "missions.daily", panel.dailyMissionsTabBtn);
    panel.weeklyTabDot = AddTab(tabs, "missions.weekly", panel.weeklyMissionsTabBtn);
    panel.allTabDot = AddTab(tabs, "missions.all_time", panel.allMissionsTabBtn);
    // The fixed width keeps the tabs, which take the rest of the row, from shifting as the time's
    // text changes.
    panel.missionsDurationText = ui::Label(head, "").Width(320).LeftToRight();

    auto& strip = ui::Row(page, 16).Height(96);
    AddMilestones(strip, panel);
    AddSetReward(strip, panel);

    // Shows three rows at once: 3 * 96 plus two gaps of 8 makes 304. Further missions are reached
    // by scrolling.
    auto& list = ui::List(page, 8).Height(3 * kRowHeight + 16);
    panel.missionsBarsParent = list.content->GetObject();
    panel.missionsBarPrefab = {"Mission", BuildRow};
    return panel;
}
