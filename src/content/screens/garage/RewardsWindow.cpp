/*
 * Builds the hidden rewards dialog of the main menu and the shortcuts that open it. One table of
 * reward weeks is read from JSON and shared by the Firebase loader and the daily page. For each of
 * the three tabs the code makes a tab button and a column, hands both to the RewardMissionsManager
 * and fills the column. Order matters: the hub must know the window before the daily page is
 * built, and the close button comes last because it calls the manager that the daily page creates.
 */
#include "content/screens/garage/RewardsWindow.h"

#include "content/screens/Currency.h"
#include "content/screens/garage/GarageLayout.h"
#include "content/screens/garage/MissionsPage.h"
#include "content/screens/garage/RamadanPage.h"
#include "engine/platform/Assets.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "game/economy/dailyreward/DailyRewardLoaders.h"
#include "game/economy/dailyreward/DailyRewardsManager.h"
#include "game/economy/dailyreward/FirebaseDailyRewardsService.h"
#include "game/economy/rewards/RewardMissionsManager.h"
#include "game/shell/hub/GarageManager.h"

namespace {

// Seven cards of 180 with six gaps of 12 take 1332, which leaves 108 of the window's 1440 for its
// sides. A wider card or gap has to stay within that.
constexpr Vec2 kCardSize{180, 300};
/// Clear of the side columns of the main menu, whose labels it would cut: 1920 less both margins, columns and gaps.
constexpr float kWindowWidth = 1440;
constexpr Color kStampColor = theme::kGood;

/// The stamp across a claimed day, in one language.
Sprite ClaimedStamp(std::string text) {
    // The text is captured by copy, because the painting can run long after ClaimedStamp has
    // returned.
    const auto paint = [text] {
        Painter painter(320, 128);
        // With the origin moved to the middle of the 320 by 128 canvas, the tilt turns the stamp
        // about its own centre. The rectangles below are therefore symmetric about zero, such as
        // -148 to 148 across.
        painter.Push().Translate({160, 64}).Rotate(-12);
        painter.Box(-148, -44, 296, 88, 18).Stroke(kStampColor, 8);
        painter.Text(text, {-128, -34, 256, 68}, kStampColor);
        painter.Pop();
        return painter.ToImage();
    };
    return {Texture::Lazy(paint), "Claimed stamp: " + text};
}

// A reward type that is not listed here has no entry in the table, so a new type that needs a
// picture gets its line here.
std::shared_ptr<RewardIcon> RewardIcons() {
    auto icons = std::make_shared<RewardIcon>();
    icons->images = {{RewardTypes::Coins, currency::Coins()},
                     {RewardTypes::Key, currency::Keys()},
                     {RewardTypes::CrateKey, Sprite::Icon("inventory_2", Color::Hex(0x5AC8FA))},
                     {RewardTypes::Gold, currency::Gold()},
                     {RewardTypes::ExclusivePaint, Sprite::Icon("format_paint", Color::Hex(0xFF7AB6))}};
    return icons;
}

// Builds one day's card and returns the handles through which the manager changes it later. `day`
// counts from zero, so day 0 reads as day 1. The reward picture and the claimed picture start
// without a sprite.
DailyRewardsManager::DayUI AddDayCard(Object& row, int day) {
    DailyRewardsManager::DayUI card;
    auto& box = ui::Card(row).Named("Day " + std::to_string(day + 1)).Size(kCardSize.x, kCardSize.y);
    box.Justify(Align::Center).Gap(8);
    card.highlightBackground = ui::Outline(box);
    card.rewardLabel = ui::Label(box, Tr("rewards.day", day + 1)).Centered();
    card.rewardImage = ui::Picture(box).Named("Reward Image").Size(80);
    card.rewardText = ui::Heading(box, "0").FontSize(44).Centered();

    // Button, lock and stamp share one foot of fixed height, so the lines above keep their place
    // whichever of them shows.
    auto& foot = ui::Stack(box).Height(72);
    card.claimButton = ui::PrimaryButton(foot, Tr("rewards.claim")).Width(kCardSize.x - 32);
    card.lockImage = ui::Icon(foot, "lock", 48, theme::kMuted);
    // Nearly the shape of the stamp's canvas: 168 by 68 is 2.47 to 1, and 320 by 128 is 2.5 to 1.
    card.tickImage = ui::Picture(foot).Named("Claimed").Size(168, 68);
    card.tickIcon = card.tickImage->GetObject();
    card.orangeDot = ui::Dot(box);
    return card;
}

DailyRewardsManager& AddDailyRewardPage(Box& page, GarageLayout& garage, std::shared_ptr<const RewardsData> weeks) {
    auto& rewards = page.GetObject().Add<DailyRewardsManager>();
    rewards.weeklyRewardsData = std::move(weeks);
    rewards.rewardIcon = RewardIcons();
    rewards.claimedEnglish = ClaimedStamp("CLAIMED");
    rewards.claimedArabic = ClaimedStamp("تم الاستلام");
    rewards.popupRoot = garage.hub.overlayPanel;

    auto& days = ui::Row(page, 12).Justify(Align::Center);
    for (int day = 0; day < 7; ++day) rewards.week[day] = AddDayCard(days, day);

    auto& footer = ui::Row(page, 16).Height(theme::kTouchSize + 16);
    rewards.rewardRedyTxt = ui::Heading(footer, "Reward Available!").GetObject();
    // The countdown reads in English, the same way round in both languages.
    auto& countdown = ui::Row(footer, 8).Named("Countdown").LeftToRight();
    rewards.rewardNotReadyTxt = ui::Label(countdown, "Next reward in").GetObject();
    rewards.nextRewardTimer = ui::Heading(countdown, "").Width(320);
    ui::Spacer(footer);
    auto& claimNow = ui::PrimaryButton(footer, Tr("rewards.claim_now")).Named("Claim Now").MinSize(300, 0);
    rewards.claimNowButton = claimNow;
    rewards.orangeDot = ui::Dot(claimNow);
    return rewards;
}

}  // namespace

void BuildRewardsWindow(GarageLayout& garage) {
    // Parsed once and shared as const, so the loader and the page read the same weeks and neither
    // can change them for the other.
    const auto weeks =
        std::make_shared<const RewardsData>(RewardsData::FromJson(platform::LoadData("economy/reward_weeks.json")));
    scene::NewObject("Daily Rewards Service").Add<FirebaseDailyRewardsService>();
    scene::NewObject("Daily Reward Loader").Add<FirebaseDailyRewardLoader>().rewardsData = weeks;
    scene::NewObject("Backend Reward Weeks").Add<NakamaDailyRewardLoader>();

    auto& window = ui::Dialog(*garage.pages, Tr("rewards.title"), kWindowWidth).Named("Rewards Window").Hidden();
    // Set before AddDailyRewardPage runs, which reads it.
    garage.hub.overlayPanel = window.GetObject();
    auto& content = ui::ContentOf(window);

    auto& tabs = ui::TabStrip(content);
    auto& pages = window.GetObject().Add<RewardMissionsManager>();
    pages.DailyRewardTabBtn = ui::Tab(tabs, Tr("rewards.daily"));
    auto& daily = ui::Column(content, 20).Named("Daily Reward");
    pages.tabDailyReward = daily.GetObject();
    garage.hub.overlayTabController = pages;
    DailyRewardsManager& rewards = AddDailyRewardPage(daily, garage, weeks);

    pages.MissionsTabBtn = ui::Tab(tabs, Tr("missions.title"));
    auto& missions = ui::Column(content, 16).Named("Missions");
    pages.tabMissions = missions.GetObject();
    BuildMissionsPage(missions);

    pages.RamadanRewardsTabBtn = ui::Tab(tabs, Tr("ramadan.title"));
    auto& ramadan = ui::Column(content, 16).Named("Ramadan");
    pages.tabRamadanRewards = ramadan.GetObject();
    BuildRamadanPage(ramadan, garage);
    auto& close = ui::CloseButton(window);
    close.OnClick(rewards, &DailyRewardsManager::OnCloseClick);
    rewards.closeButtonRoot = close.GetObject();

    // The shortcuts call the hub and not the window, each through a method of its own. The dot
    // sits on this one, and the hub keeps it.
    auto& shortcut = garage.AddShortcut("redeem", Tr("rewards.title")).Named("Rewards");
    shortcut.OnClick(garage.hub, &GarageManager::ShowDailyRewards);
    garage.hub.rewardsNotificationDot = ui::Dot(shortcut).GetObject();
    garage.AddShortcut("task_alt", Tr("missions.title"))
        .Named("Missions")
        .OnClick(garage.hub, &GarageManager::ShowMissionsRewards);
}
