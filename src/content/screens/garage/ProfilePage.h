#pragma once

struct GarageLayout;
class ProfilePanel;
class FriendsStatsShower;
class Box;

/// The player's profile: the widget in the main menu's corner, the profile page with its statistics, and the editor.
void BuildProfilePage(GarageLayout& garage);

/// A profile card in `parent`: avatar in its frame, name, flag, id and level. The friends page shows another player's
/// on the same card.
void BuildProfileCard(Box& parent, ProfilePanel& card);
