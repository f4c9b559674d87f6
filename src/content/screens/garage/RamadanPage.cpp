/*
 * Builds the Ramadan calendar: a manager with the reward list read from JSON, a page with a card
 * for each reward, and the panels for the welcome gift and a missed day. The manager sits on a
 * scene object of its own and keeps the configuration, the day and timer labels and both panels.
 * On the page, one component holds the claim button and the cards, and another holds the week tabs
 * with their rows. The configuration has to be loaded first, since its length decides how many
 * weeks and cards are made.
 */
#include "content/screens/garage/RamadanPage.h"

#include "content/cars/CarPlates.h"
#include "content/screens/Currency.h"
#include "content/screens/garage/GarageLayout.h"
#include "engine/platform/Assets.h"
#include "engine/scene/Scene.h"
#include "game/economy/catalogue/NumberPlatesSO.h"
#include "game/economy/ramadan/RamadanRewards.h"
#include "game/economy/rewards/RewardPlateView.h"
#include "game/economy/rewards/RewardsPanelController.h"
#include "game/shell/hub/GarageManager.h"

using namespace RamadanDailyRewardSystem;

namespace {

constexpr int kDaysAWeek = 7;
constexpr Vec2 kCardSize{172, 250};

// Gold leaves the switch and reaches the return at the end, which also covers a value outside the
// enum. As there is no default case, a compiler can warn when a new reward type is not handled.
Sprite RewardSign(RewardType type) {
    switch (type) {
        case RewardType::Coins: return currency::Coins();
        case RewardType::Rim: return Sprite::Icon("album", Color::Hex(0xD4AF6A));
        case RewardType::Plate: return Sprite::Icon("badge", Color::Hex(0x3DDC84));
        case RewardType::Gold: break;
    }
    return currency::Gold();
}

/// The plate itself, small: its Arabic line above its Latin one.
void AddPlatePicture(Object& card, int plateIndex) {
    auto& plate = ui::Column(card, 0).Named("Plate").Size(150, 64).Pad({6, 2});
    plate.Background(theme::kWhite, 6).Border(Color::Hex(0x1A1D22), 3);
    auto& view = plate.GetObject().Add<RewardPlateView>();
    // The view receives the plate's index together with the whole catalogue. The labels made below
    // hold just a space until they are filled.
    view.plateIndex = plateIndex;
    view.carPlates = cars::Plates()->catalogue;
    // Makes one line of the plate and writes its two labels into the fields passed in. The row
    // always runs left to right, so the numbers stay on the left in both scripts.
    const auto line = [&plate](Ref<Label>& numbers, Ref<Label>& text) {
        auto& row = ui::Row(plate, 8).Justify(Align::Center).LeftToRight();
        numbers = ui::Heading(row, " ").FontSize(26).Tint(Color::Hex(0x14171C));
        text = ui::Heading(row, " ").FontSize(26).Tint(Color::Hex(0x14171C));
    };
    line(view.arabicNumbers, view.arabicText);
    line(view.englishNumbers, view.englishText);
}

// `day` counts from 1 and is used here for the object's name alone; the visible label starts as
// "0".
DailyRewardItemUI& AddDayCard(Object& row, const RewardData& reward, int day) {
    auto& card = ui::CardButton(row, "Day " + std::to_string(day)).Size(kCardSize.x, kCardSize.y);
    card.GetBox().Justify(Align::Center).Gap(6);
    auto& item = card.GetObject().Add<DailyRewardItemUI>();
    item.button = card;
    item.HighlightedImage = ui::Outline(card).GetObject();
    item.dayIndexText = ui::Heading(card, "0").FontSize(40);
    // A plate reward gets a drawn plate instead of a sign, and its rewardIcon is left unset. Code
    // that uses rewardIcon has to allow for that.
    if (reward.rewardType == RewardType::Plate) {
        AddPlatePicture(card.GetObject(), reward.plateId);
    } else {
        item.rewardIcon = ui::Picture(card, RewardSign(reward.rewardType)).Size(64);
    }
    item.rewardCountText = ui::Heading(card, "0").FontSize(40);
    item.rewardNameText = ui::Note(card).Centered();
    // The shade, the lock and the tick are added to every card, whatever state its day is in, and
    // lie over the content. The item keeps a reference to each so that they can be switched
    // separately.
    item.grayImage = ui::Shape(card, theme::kScrim.WithAlpha(0.45f), theme::kCorner).Stretch().GetObject();
    item.lockImage = ui::Icon(card, "lock", 40, theme::kMuted).At(Anchor::TopRight, {12, 12}).GetObject();
    item.claimedImage = ui::Icon(card, "check_circle", 72, theme::kGood).At(Anchor::Center).GetObject();
    return item;
}

// Both buttons are handed to MissedRewardPopup without a click handler from this function.
void AddMissedDayPopup(GarageLayout& garage, DailyRewardManager& calendar) {
    auto& dialog = ui::Dialog(*garage.popups, Tr("ramadan.missed_title"), 760).Named("Missed Day Popup").Hidden();
    auto& popup = dialog.GetObject().Add<MissedRewardPopup>();
    popup.messageText = ui::Paragraph(dialog).Centered();
    auto& buttons = ui::Row(dialog);
    popup.cancelButton = ui::Button(buttons, Tr("ramadan.missed_cancel")).Grow().Cancels();
    popup.confirmButton = ui::PrimaryButton(buttons, Tr("ramadan.missed_confirm")).Grow();
    calendar.missedRewardPopup = popup;
}

void AddWelcomePanel(Box& page, DailyRewardManager& calendar) {
    auto& panel = ui::Group(page, "Welcome Gift");
    panel.GetObject().SetActive(false);
    ui::Shape(panel, theme::kDialog.WithAlpha(0.96f), theme::kCorner).Stretch();
    auto& column = ui::Column(panel, 20).At(Anchor::Center).Width(720);
    ui::Icon(column, "nightlight", 96, theme::kAccent).AlignSelf(Align::Center);
    ui::Title(column, Tr("ramadan.welcome_title")).Centered();
    ui::Paragraph(column, Tr("ramadan.welcome_note")).Centered();
    auto& amount = ui::Row(column, 12).Justify(Align::Center);
    ui::Picture(amount, currency::Gold()).Size(64);
    // The amount is turned into text once, while building. Changing ramadanWelcomeGoldAmount
    // afterwards would not alter this label.
    ui::Title(amount, std::to_string(calendar.ramadanWelcomeGoldAmount));
    calendar.ramadanWelcomeClaimButton = ui::PrimaryButton(column, Tr("ramadan.welcome_claim")).Named("Take Gift");
    calendar.ramadanWelcomePanel = panel.GetObject();
}

}  // namespace

void BuildRamadanPage(Box& page, GarageLayout& garage) {
    auto& calendar = scene::NewObject("Ramadan Calendar").Add<DailyRewardManager>();
    calendar.rewardConfig = std::make_shared<const DailyRewardConfig>(
        DailyRewardConfig::FromJson(platform::LoadData("economy/ramadan_rewards.json")));
    // Copied from the hub here, so the overlay panel must be set before this page is built.
    calendar.rewardCanvas = garage.hub.overlayPanel;

    // The page is the calendar's own view of its days; the manager keeps the day and timer labels.
    auto& view = page.GetObject().Add<DailyRewardPanelView>();
    auto& head = ui::Row(page, 20).Named("Today").LeftToRight();
    calendar.dayText = ui::Heading(head, "Day 1").Width(200);
    calendar.timerText = ui::Label(head, "").Grow();
    view.claimButton = ui::PrimaryButton(head, Tr("rewards.claim")).Named("Claim Day").MinSize(260, 0);

    auto& weeks = ui::TabStrip(page);
    auto& pages = page.GetObject().Add<RewardsPanelController>();
    // The rows of all weeks lie on top of each other in this stack, so one week should be shown at
    // a time.
    auto& body = ui::Stack(page).Height(kCardSize.y + 8);
    const auto& rewards = calendar.rewardConfig->rewards;
    // Steps through the rewards a week at a time, and `last` stops at the end of the list. With 30
    // rewards the fifth pass has first = 28 and last = 30, which gives the tab "29 - 30" and two
    // cards. An empty list gives no tabs and no cards.
    for (int first = 0; first < static_cast<int>(rewards.size()); first += kDaysAWeek) {
        const int last = std::min(first + kDaysAWeek, static_cast<int>(rewards.size()));
        pages.WeekButtons.push_back(ui::Tab(weeks, std::to_string(first + 1) + " - " + std::to_string(last)));
        // The name is made before the row is pushed, so the first row, with WeeksTabs still empty,
        // becomes "Week 1". Button and row are added in the same pass and share an index.
        auto& row =
            ui::Row(body, 12).Named("Week " + std::to_string(pages.WeeksTabs.size() + 1)).Justify(Align::Center);
        pages.WeeksTabs.push_back(row.GetObject());
        // The cards go into one flat list across all weeks, so rewardItems[day] belongs to
        // rewards[day]. The card itself is given the day counted from 1.
        for (int day = first; day < last; ++day) view.rewardItems.push_back(AddDayCard(row, rewards[day], day + 1));
    }
    AddWelcomePanel(page, calendar);
    AddMissedDayPopup(garage, calendar);
}
