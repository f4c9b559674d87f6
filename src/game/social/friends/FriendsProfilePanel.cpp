/*
 * Shows a friend's profile card together with their favourite car, achievements and statistics.
 * FriendsProfilePanel takes the profile and hands it on to FriendsStatsShower, which redraws its
 * parts from that one record.
 */
#include "game/social/friends/FriendsProfilePanel.h"

#include "engine/platform/Desktop.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/common/language/LocaleFontSwitcher.h"
#include "game/economy/catalogue/GarageDatabase.h"
#include "game/social/profile/AchievementList.h"

void FriendsProfilePanel::Setup(const ProfileData& user) {
    // Kept for CopyFriendUserID, which runs on a later click and takes the id from here.
    shown = user;
    // Showing runs the card's first draw at once, with the local player; the friend's draw comes after it.
    GetObject().SetActive(true);
    ShowProfileData(user);
    if (friendsStatsShower) friendsStatsShower->Setup(user);
}

void FriendsProfilePanel::CopyFriendUserID() {
    // Leaves the clipboard untouched while no friend has been shown.
    if (shown.playerID.empty()) return;
    platform::SetClipboard(shown.playerID);
    Log::Info("[FriendsProfilePanel] Copied user ID to clipboard: {}", shown.playerID);
}

void FriendsStatsShower::Setup(const ProfileData& friendData) {
    // Without a database or a matching car this is null, and the picture and the name are then
    // emptied, so the previous friend's car doesn't remain.
    const CarDefinition* car = cardatabase ? cardatabase->Find(friendData.favouriteCar) : nullptr;
    if (favCarImage) favCarImage->sprite = car ? car->thumbnail : Sprite();
    LocaleFontSwitcher::ApplyLocalizedText(carNameTxt, car ? car->displayName : std::string());
    if (car) Log::Info("FavCar name = {}", car->displayName);
    // Hiding has to come before UpdateAchievementsVisuals, or it would hide the rows just shown.
    AchievementList{achienementsTxts,    achivemnetRows, noresentAchivemnetTxt,
                    achiemnetRootObject, englishFont,    arabicFont}
        .HideRows();
    UpdateAchievementsVisuals(friendData);
    ShowPlayerStats(friendData);
}

void FriendsStatsShower::UpdateAchievementsVisuals(const ProfileData& friendData) {
    AchievementList{achienementsTxts,    achivemnetRows, noresentAchivemnetTxt,
                    achiemnetRootObject, englishFont,    arabicFont}
        .Show(friendData.recentAchievements);
}

void FriendsStatsShower::ShowPlayerStats(const ProfileData& friendData) {
    labels.ShowPlayerStats(friendData.playerStats, friendData.playerStats.carsCollected);
    labels.SetFiller(friendData.currentLevel, static_cast<float>(friendData.XP));
}
