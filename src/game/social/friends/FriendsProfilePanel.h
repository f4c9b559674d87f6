#pragma once

#include <memory>
#include <vector>

#include "engine/text/Font.h"
#include "game/playerdata/records/ProfileData.h"
#include "game/social/profile/ProfilePanel.h"
#include "game/social/profile/StatisticsLabels.h"

struct GarageDatabase;

/// Another player's statistics, favourite car and recent achievements, from their public profile.
class FriendsStatsShower : public Component {
public:
    Ref<Picture> favCarImage;
    std::shared_ptr<GarageDatabase> cardatabase;
    Ref<Label> carNameTxt;
    std::vector<Ref<Label>> achienementsTxts;
    Ref<Object> noresentAchivemnetTxt;
    Ref<Object> achiemnetRootObject;
    std::vector<Ref<Object>> achivemnetRows;
    Font englishFont = Font::Latin;
    Font arabicFont = Font::Arabic;
    StatisticsLabels labels;

    void Setup(const ProfileData& friendData);
    void UpdateAchievementsVisuals(const ProfileData& friendData);
    void ShowPlayerStats(const ProfileData& friendData);
};

/// Another player's profile card, drawn from their public profile; it never touches the local record.
class FriendsProfilePanel : public ProfilePanel {
public:
    Ref<FriendsStatsShower> friendsStatsShower;

    void Setup(const ProfileData& user);
    /// Copies the id of the player shown, whole, so that it can be searched for.
    void CopyFriendUserID();

private:
    ProfileData shown;
};
