/*
 * Covers the profile screens: level bars, the name editor, the daily streak, the favourite car and
 * the shortened ids. The fixture makes one DataHandler and one canvas; each test adds the
 * component it needs, changes the player's data in the store, calls the component directly and
 * reads the widgets or the stored record. Most of the cases sit at a limit, such as a level
 * outside the table or an id one character too long.
 */
#include "engine/core/Clock.h"
#include "engine/platform/Desktop.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"
#include "engine/ui/widgets/InputField.h"
#include "game/common/EventHandler.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/economy/levels/LevelsScriptable.h"
#include "game/playerdata/DataHandler.h"
#include "game/social/friends/FriendsProfilePanel.h"
#include "game/social/profile/DailyLoginSteak.h"
#include "game/social/profile/LevelProgress.h"
#include "game/social/profile/PlayerFavCar.h"
#include "game/social/profile/PlayerProfileShower.h"
#include "game/social/profile/PlayerStatsShower.h"
#include "game/social/profile/ProfileUpdateHandler.h"
#include "support/EngineTest.h"
#include "support/TestClock.h"

using namespace testing;

namespace {

/// Three levels: 0 from 0 XP, 1 from 100, 2 (the top) from 300.
std::shared_ptr<const LevelsScriptable> ThreeLevels() {
    auto levels = std::make_shared<LevelsScriptable>();
    // Each xpRequired is the step from the level before, not a total: 0 + 100 + 200 puts the top
    // level at 300.
    levels->AllLevels = {{.xpRequired = 0}, {.xpRequired = 100}, {.xpRequired = 200}};
    return levels;
}

class Profile : public EngineTest {
protected:
    Profile() { Step(); }

    PlayerData& Player() { return store.inGameData->playerData; }

    DataHandler& store = scene::NewManager<DataHandler>();
    Canvas& canvas = ui::ScreenCanvas("Canvas");
};

// The text shows the XP gained within the level over the step to the next, and only the fill is
// clamped. At level 1, 350 XP is 350 - 100 = 250 of 200, a full bar. Levels 2 and 40 both count as
// the top, giving 20/0 and a full bar, and -5 counts as level 0.
TEST_F(Profile, TheLevelBarsStayWithinTheTableWhateverTheLevel) {
    struct Case {
        int level;
        float xp;
        float fill;
        const char* text;
    };
    const auto levels = ThreeLevels();
    for (const auto& [level, xp, fill, text] :
         {Case{0, 50, 0.5f, "50/100"}, Case{1, 350, 1.f, "250/200"}, Case{2, 320, 1.f, "20/0"},
          Case{40, 320, 1.f, "20/0"}, Case{-5, -20, 0.f, "-20/100"}}) {
        const LevelProgress progress = LevelProgress::Of(*levels, level, xp);
        EXPECT_EQ(progress.Fill(), fill) << level;
        EXPECT_EQ(progress.BarText(), text) << level;
    }

    auto& stats = canvas.GetObject().AddChild("Stats").Add<PlayerStatsShower>();
    stats.labels.levels = levels;
    stats.labels.ImageFiller = ui::Shape(canvas, theme::kGood);
    auto& bar = canvas.GetObject().AddChild("Bar").Add<PlayerProfileShower>();
    bar.levels = levels;
    bar.levelFiller = ui::Shape(canvas, theme::kGood);
    // A value that no calculation here would give, so that an untouched bar can be told from a
    // redrawn one.
    bar.levelFiller->fillAmount = 0.25f;
    Player().currentLevel = 99;
    Player().XP = 320;
    stats.ShowPlayerStats();
    bar.ShowProfileData();
    EXPECT_EQ(stats.labels.ImageFiller->fillAmount, 1.f);
    EXPECT_EQ(bar.levelFiller->fillAmount, 0.25f) << "the top level keeps the bar as it was";

    auto& friendStats = canvas.GetObject().AddChild("Friend").Add<FriendsStatsShower>();
    friendStats.labels.levels = levels;
    friendStats.labels.ImageFiller = ui::Shape(canvas, theme::kGood);
    friendStats.ShowPlayerStats({.XP = 1'000'000, .currentLevel = 1'000});
    EXPECT_EQ(friendStats.labels.ImageFiller->fillAmount, 1.f);
}

// Spaces alone trim to an empty name, and 4,097 characters are too many. Either way the save
// leaves the stored name alone, raises no update, keeps the editor open and colours the field. An
// accepted save writes the trimmed name to the player, the profile and the field itself, raises
// one update and closes the editor.
TEST_F(Profile, TheEditorSavesATrimmedNameAndRefusesAnEmptyOrOverlongOne) {
    auto& editor = canvas.GetObject().AddChild("Editor").Add<ProfileUpdateHandler>();
    editor.playerNameInputField = ui::InputField(canvas);
    Step();
    int updates = 0;
    EventHandler::OnProfileUpdated.Add([&] { ++updates; });
    Player().playerName = "before";
    for (const std::string& refused : {std::string("   "), std::string(4'097, 'x')}) {
        editor.GetObject().SetActive(true);
        editor.playerNameInputField->SetText(refused);
        editor.Save();
        EXPECT_EQ(Player().playerName, "before");
        EXPECT_TRUE(editor.GetObject().IsActive());
        EXPECT_EQ(editor.playerNameInputField->background->color, ProfileUpdateHandler::UsernameErrorColor);
    }
    EXPECT_EQ(updates, 0);

    editor.playerNameInputField->SetText("  Salem  ");
    editor.SelectAvatar(3);
    editor.SelectCountry(147);
    editor.Save();
    EXPECT_EQ(Player().playerName, "Salem");
    EXPECT_EQ(editor.playerNameInputField->GetText(), "Salem");
    EXPECT_THAT(store.inGameData->profileData,
                AllOf(Field(&ProfileData::playerName, "Salem"), Field(&ProfileData::playerAvatarIndex, 3),
                      Field(&ProfileData::location, 147)));
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(editor.GetObject().IsActiveSelf());
}

// Both zones must give the same streak, because days are counted in UTC. 20:59:50 and 21:00:10 UTC
// fall on either side of midnight in Riyadh, yet the streak stays 1; one second past midnight UTC
// makes it 2. A skipped day, 7 to 9 May, starts again at 1, and a clock set back raises nothing.
TEST_F(Profile, TheStreakCountsConsecutiveUtcDays) {
    struct Case {
        const char* now;
        int streak;
    };
    auto& streak = canvas.GetObject().AddChild("Streak").Add<DailyLoginSteak>();
    // In Riyadh the first two are on one local day, and 21:00 UTC begins the next.
    for (const char* zone : {"UTC", "Asia/Riyadh"}) {
        const TestClock::InZone in(zone);
        // The cases build on each other, so each zone starts from empty stats.
        Player().playerStats = {};
        for (const auto& [now, expected] :
             {Case{"2031-05-06T20:59:50Z", 1}, Case{"2031-05-06T21:00:10Z", 1}, Case{"2031-05-06T23:59:59Z", 1},
              Case{"2031-05-06T08:00:00Z", 1}, Case{"2031-05-07T00:00:01Z", 2}, Case{"2031-05-09T12:00:00Z", 1},
              Case{"2031-05-01T12:00:00Z", 1}}) {
            Clock::SetUtcTicks(DateTime::Parse(now)->ticks);
            streak.CheckDailyLogin();
            EXPECT_EQ(Player().playerStats.consecutiveDailyLogins, expected) << now << " in " << zone;
        }
    }
}

// The catalogue holds 27 cars, with ids 0 to 26. Cars 2 and 7 tie at five drives and the lower id
// wins; car 40 has the most drives but lies outside the catalogue, so car 3 is chosen. The choice
// is also stored in the player's data.
TEST_F(Profile, TheFavouriteCarIsTheMostDrivenOneOfTheCatalogue) {
    auto& favourite = canvas.GetObject().AddChild("Favourite").Add<PlayerFavCar>();
    favourite.cardatabase = std::make_shared<GarageDatabase>();
    favourite.cardatabase->cars.resize(27);
    const auto counts = [&](std::initializer_list<std::pair<int, int>> entries) {
        Player().carPlayCount.clear();
        for (const auto& [car, count] : entries) Player().carPlayCount[car] = count;
        return favourite.GetPlayerFavCar();
    };
    EXPECT_EQ(counts({{0, 0}}), 0);
    EXPECT_EQ(counts({{2, 5}, {7, 5}}), 2);
    EXPECT_EQ(counts({{3, 1}, {40, 9}}), 3);
    EXPECT_EQ(Player().favouriteCar, 3);
}

// The card shows up to 12 characters whole and cuts longer ids there. The bar cuts after 8 and
// adds the dots from 8 characters on, so "abcdefgh" gets them although nothing is missing, while
// the seven letters of "abcdefg" do not.
TEST_F(Profile, IdsAreShortenedOnTheCardAndTheBarButCopiedWhole) {
    struct Case {
        std::string id;
        const char* card;
        const char* bar;
    };
    const std::string owner = Player().playerID;
    auto& card = canvas.GetObject().AddChild("Card").Add<ProfilePanel>();
    card.userIDText = ui::Label(canvas);
    auto& bar = canvas.GetObject().AddChild("Bar").Add<PlayerProfileShower>();
    bar.userIDText = ui::Label(canvas);
    for (const auto& [id, onCard, onBar] :
         {Case{"", "ID : N/A", "ID : "}, Case{"abcdefg", "abcdefg", "ID : abcdefg"},
          Case{"abcdefgh", "abcdefgh", "ID : abcdefgh..."}, Case{"abcdefghijkl", "abcdefghijkl", "ID : abcdefgh..."},
          Case{"abcdefghijklm", "abcdefghijkl...", "ID : abcdefgh..."}}) {
        card.ShowProfileData({.playerID = id});
        Player().playerID = id;
        bar.ShowProfileData();
        EXPECT_EQ(card.userIDText->GetText(), onCard);
        EXPECT_EQ(bar.userIDText->GetText(), onBar);
    }

    // The loop overwrote the player's id. With the real one back, the last check can show that
    // copying a friend's id leaves it alone.
    Player().playerID = owner;
    auto& friendCard = canvas.GetObject().AddChild("Friend").Add<FriendsProfilePanel>();
    friendCard.Setup({.playerName = "badr", .playerID = "6f1c2d3e-4b5a-4c6d-8e7f-90a1b2c3d4e5"});
    friendCard.CopyFriendUserID();
    EXPECT_EQ(platform::Clipboard(), "6f1c2d3e-4b5a-4c6d-8e7f-90a1b2c3d4e5");
    EXPECT_EQ(Player().playerID, owner);
}

}  // namespace
