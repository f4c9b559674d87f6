#pragma once

#include "content/showroom/Showroom.h"
#include "engine/ui/Ui.h"

class GarageManager;
class LobbyManager;
class ModeManager;

/// The garage's managers, and the places on its screens where features put their buttons and panels.
/// A feature has one builder, `void BuildStore(GarageLayout& garage)`, which content/scenes/GarageScene.cpp calls;
/// buttons and cards stand in the order of those calls.
struct GarageLayout {
    GarageManager& hub;
    ModeManager& modes;
    LobbyManager& lobby;
    Showroom showroom;

    /// Layers, from back to front: pages lie under the top bar, dialogs over it.
    Ref<Box> pages;
    Ref<Box> popups;

    /// The main menu, and the slots in it.
    Ref<Box> mainPanel;
    Ref<Box> corner;     ///< a row in the top corner, after the wordmark: for the player's profile
    Ref<Box> menu;       ///< the column of large buttons down the reading side
    Ref<Box> shortcuts;  ///< the column of small buttons down the other side
    Ref<Box> footer;     ///< a row along the bottom, between the menu and Play

    /// The top bar's counters, each a row.
    Ref<Box> xpChip;
    Ref<Box> coinsChip;
    Ref<Box> goldChip;
    Ref<Box> keysChip;

    /// The rows of cards on the mode screen and on its challenges screen.
    Ref<Box> modeCards;
    Ref<Box> challengeCards;

    /// The daily, weekly and long-term lists of `hub.challengesPanel`.
    std::vector<Ref<ScrollView>> challengeLists;

    Button& AddMenuButton(std::string icon, Caption text) const;
    Button& AddShortcut(std::string icon, Caption text) const;

    /// A hidden page whose Back returns to the main menu. Hand it to the hub: `hub.storePanel = page.GetObject()`.
    Box& AddHubPage(Caption title, ui::Backdrop backdrop = ui::Backdrop::Solid) const;
};

/// A tall picture card for `modeCards` or `challengeCards`; see `MapArt` for pictures.
Button& AddModeCard(Object& cards, Sprite art, std::string icon, Caption title, Caption description);
