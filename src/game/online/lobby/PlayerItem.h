#pragma once

#include "engine/scene/Component.h"
#include "net/rooms/Room.h"

class Button;
class Label;
class Picture;

/// One member of the waiting room.
class PlayerItem : public Component {
public:
    Ref<Label> playerNameText;
    Ref<Label> playerLvlText;
    Ref<Button> kickButton;
    Ref<Button> leaveButton;  ///< on the local player's row
    Ref<Object> crown;
    Ref<Picture> flagImage;

    void SetPlayerInfo(rooms::Player& player, bool isThisPlayerMaster, bool localIsMaster);
    void KickPlayer() const;
    static void LeaveRoom();

    /// Reads a number of any type, or a decimal text, from another player. What is too large is clamped.
    static std::optional<int> TryGetInt(const rooms::Value& value);
    static std::optional<int> TryGetInt(const rooms::Player& player, std::string_view property);

private:
    Ref<rooms::Player> playerRef;
};
