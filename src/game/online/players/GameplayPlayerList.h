#pragma once

#include "engine/scene/Template.h"
#include "net/rooms/Behaviour.h"

class Button;
class PlayerNameInGame;

/// The drive's list of the room's players behind a toggle, the banners of who came, went or was removed, and the end
/// of the drive when the local player leaves the room.
class GameplayPlayerList : public rooms::Behaviour {
public:
    Ref<Object> playerListParent;
    Template playerNamePrefab;  ///< carries a `PlayerNameInGame`
    Ref<Object> MainPlayerListParent;
    Ref<Button> playerListButton;

    /// Each has the label of the player's name as its first child.
    Ref<Object> playerEnterMsg;
    Ref<Object> playerExitMsg;
    Ref<Object> playerKickMsg;

    static constexpr double kBannerTime = 2;  ///< s of game time

    void TogglePlayersPanel();
    void BuildPlayerList();

    static std::string GetPlayerDisplayName(const rooms::Player& player);

    void ShowEnterMsg(const rooms::Player& player) { ShowBanner(playerEnterMsg, player); }
    void ShowExitMsg(const rooms::Player& player) { ShowBanner(playerExitMsg, player); }
    void ShowKickMsg(const rooms::Player& player) { ShowBanner(playerKickMsg, player); }
    void HideAllPlayerMsgs();

    /// The row of an actor number; null when it has none.
    PlayerNameInGame* RowOf(rooms::Actor actor) const;

private:
    void OnStart() override;
    void OnEnable() override;

    void OnPlayerEntered(rooms::Player& player) override;
    void OnPlayerLeft(rooms::Player& player) override;
    void OnMasterChanged(rooms::Player& newMaster) override;
    void OnPlayerPropertiesChanged(rooms::Player& player, const rooms::Table& changes) override;
    void OnLeftRoom() override;

    void ShowBanner(const Ref<Object>& banner, const rooms::Player& player);

    std::map<rooms::Actor, Ref<PlayerNameInGame>> playerNameObjects;
    Job pendingHide;
};
