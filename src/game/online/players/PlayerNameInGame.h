#pragma once

#include "net/rooms/Behaviour.h"

class Button;
class Label;

/// One row of the drive's player list: the name with the host's mark, the live score and, for the master, a kick.
class PlayerNameInGame : public rooms::Behaviour {
public:
    static constexpr const char* PROP_NAME = "PlayerName";
    static constexpr const char* PROP_SCORE = "Score";

    Ref<Label> playerNameText;
    Ref<Label> scoreText;
    Ref<Button> kickButton;

    void SetPlayerInfo(rooms::Player& player, bool isThisPlayerMaster, bool localIsMaster);
    void RefreshName(bool isThisPlayerMaster);
    /// The text form of the player's "Score", as it came.
    void RefreshScore();
    void UpdateScore(int newScore);
    void KickPlayer();

    const rooms::Player* Player() const { return playerRef.Get(); }

private:
    void OnPlayerPropertiesChanged(rooms::Player& target, const rooms::Table& changes) override;
    void OnMasterChanged(rooms::Player& newMaster) override;

    Ref<rooms::Player> playerRef;
};
