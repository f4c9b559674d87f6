/*
 * Checks a weekly countdown, a number plate shown in two scripts, and the upload of two reward
 * weeks to a JSON tree. The fixture sets the clock to a fixed instant and supplies the timer,
 * whose start is kept as text in Preferences, so tests can plant bad values there. The plate view
 * and the uploader are set up field by field and then do their work once activated or stepped. The
 * uploader writes to a tree in a temporary folder, which the test reads back by path.
 */
#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "game/economy/catalogue/NumberPlatesSO.h"
#include "game/economy/dailyreward/RewardUploader.h"
#include "game/economy/dailyreward/RewardsData.h"
#include "game/economy/rewards/RewardPlateView.h"
#include "game/economy/rewards/WeeklyTimer.h"
#include "support/EngineTest.h"
#include "support/LogWatcher.h"
#include "support/TempFolder.h"

namespace {

constexpr double kHour = 3600.0;

class RewardViews : public EngineTest {
protected:
    RewardViews() { Clock::SetUtcTicks(DateTime::Parse("2031-03-01T10:00:00Z")->ticks); }

    WeeklyTimer& timer = scene::NewObject("Weekly").Add<WeeklyTimer>();
};

TEST_F(RewardViews, AWeekIsDoneAfter168HoursAndNotAMinuteBefore) {
    // No start has been saved yet, which counts as a finished week with no time left.
    EXPECT_TRUE(timer.IsWeeklyCompleted());
    EXPECT_EQ(timer.GetRemainingTime(), 0.0);
    timer.SaveWeeklyStartTime();
    // 167 hours and 59 minutes leave 60 seconds of the 168 hours.
    Clock::Advance(167 * kHour + 59 * 60);
    EXPECT_FALSE(timer.IsWeeklyCompleted());
    EXPECT_NEAR(timer.GetRemainingTime(), 60.0, 1e-3);
    Clock::Advance(60);
    EXPECT_TRUE(timer.IsWeeklyCompleted());
    EXPECT_EQ(timer.GetRemainingTime(), 0.0);
    timer.ResetWeekly();
    // A reset begins a new week at once; it does not return to the state without a start.
    EXPECT_NEAR(timer.GetRemainingTime(), 168 * kHour, 1e-3);
}

TEST_F(RewardViews, AnUnreadableWeekStartIsDeletedAtTheFirstReadAndCountsAsDone) {
    // In turn: no number, a number with a tail, nothing, a negative one, one too large for 64
    // bits, and one that fits in 64 bits but is still refused.
    for (const char* stored : {"soon", "12x", "", "-5", "99999999999999999999", "3155378976000000000"}) {
        Preferences::SetString(WeeklyTimer::WEEKLY_TIME_KEY, stored);
        // Counted before the read, so that each round can ask for exactly one more warning.
        const int warnings = LogWatcher::Count("[WeeklyTimer] Stored timer value is invalid. Resetting timer.");
        EXPECT_TRUE(timer.IsWeeklyCompleted()) << stored;
        EXPECT_FALSE(Preferences::Has(WeeklyTimer::WEEKLY_TIME_KEY)) << stored;
        EXPECT_EQ(LogWatcher::Count("[WeeklyTimer] Stored timer value is invalid. Resetting timer."), warnings + 1);
        EXPECT_EQ(timer.GetRemainingTime(), 0.0);
    }
}

TEST_F(RewardViews, APlateShowsItsNumbersInBothScriptsAndAnIndexOutsideTheCatalogueChangesNothing) {
    auto plates = std::make_shared<CarPlateScriptable>();
    plates->plates = {{.plateEnglishNumbers = "55", .plateEnglishText = "RMD"},
                      {.plateEnglishNumbers = "1234", .plateEnglishText = "SKR", .plateArabicText = "سكر"}};
    Object& canvas = ui::ScreenCanvas("Canvas");
    Object& object = canvas.AddChild("Plate");
    // Kept inactive until the fields are set. Activation then fills the labels without a call to
    // SetupPlateUI.
    object.SetActive(false);
    auto& view = object.Add<RewardPlateView>();
    view.carPlates = plates;
    view.plateIndex = 1;
    view.englishNumbers = ui::Label(canvas);
    view.englishText = ui::Label(canvas);
    view.arabicNumbers = ui::Label(canvas);
    view.arabicText = ui::Label(canvas);
    object.SetActive(true);
    EXPECT_EQ(view.englishNumbers->GetText(), "1234");
    EXPECT_EQ(view.englishText->GetText(), "SKR");
    // The entry gives its digits in English form, and the view converts them for this label.
    EXPECT_EQ(view.arabicNumbers->GetText(), "١٢٣٤");
    EXPECT_EQ(view.arabicText->GetText(), "سكر");
    EXPECT_EQ(view.arabicNumbers->format.font, Font::Arabic);
    // Only the digits change; letters, hyphen and space pass through.
    EXPECT_EQ(RewardPlateView::ConvertEnglishToArabicDigits("A-09 b"), "A-٠٩ b");

    // With two plates, 2 is just past the end and -1 just before the start. The labels keep plate
    // 1's text.
    for (const int outside : {2, -1}) {
        view.plateIndex = outside;
        view.SetupPlateUI();
        EXPECT_EQ(view.englishNumbers->GetText(), "1234");
    }
}

// The first week has seven coin days paying 100 to 700. The second pays day + 1 gold and marks its
// seventh day as exclusive paint, so with fewer than seven days no day is marked.
std::shared_ptr<const RewardsData> Weeks(int daysInSecondWeek) {
    RewardsData data;
    data.dailyRewrdsWeek.resize(2);
    for (int day = 0; day < 7; ++day)
        data.dailyRewrdsWeek[0].rewards.push_back(RewardsData::WeekData{RewardTypes::Coins, 100 * (day + 1)});
    for (int day = 0; day < daysInSecondWeek; ++day)
        data.dailyRewrdsWeek[1].rewards.push_back(RewardsData::WeekData{RewardTypes::Gold, day + 1, day == 6});
    return std::make_shared<RewardsData>(data);
}

TEST_F(RewardViews, TheUploaderCopiesBothWeeksAndNamesTheActiveOne) {
    TempFolder folder;
    auto& uploader = scene::NewObject("Uploader").Add<RewardUploader>();
    uploader.database = JsonTreeStore(folder.Path() / "tree.json");
    uploader.rewardsData = Weeks(7);
    // The uploader starts by itself within these frames, so its database and data have to be set
    // before them.
    Step(3);
    const JsonNode cycles = uploader.database->ReadAsync("RewardCycles").Result();
    EXPECT_EQ(cycles["WeekA"]["0"]["type"].String(), "Coins");
    // Days are keyed from zero, so "6" is the seventh day: 100 * (6 + 1) = 700.
    EXPECT_EQ(cycles["WeekA"]["6"]["amount"].Int(), 700);
    EXPECT_EQ(cycles["WeekB"]["6"]["type"].String(), "Gold");
    EXPECT_TRUE(cycles["WeekB"]["6"]["isExclusivePaint"].Bool());
    EXPECT_EQ(uploader.database->ReadAsync("DailyRewardConfig/ActiveWeek").Result().String(), "WeekA");
    EXPECT_EQ(LogWatcher::Count("Uploaded OK"), 1);

    // A short week writes nothing over what is there.
    uploader.rewardsData = Weeks(6);
    LogWatcher::ExpectError("[RewardUploader] Both reward weeks need seven days; nothing was uploaded.");
    uploader.UploadToFirebase();
    EXPECT_EQ(uploader.database->ReadAsync("RewardCycles/WeekA/6/amount").Result().Int(), 700);
    // The first week was complete this time too, but one short week is enough to refuse the whole
    // upload, so the count stays at one.
    EXPECT_EQ(LogWatcher::Count("Uploaded OK"), 1);
}

}  // namespace
