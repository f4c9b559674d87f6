#pragma once

struct GarageLayout;

/// The friends page and its shortcut: the friends list with the search, the requests, and a friend's profile.
void BuildFriendsPage(GarageLayout& garage);
