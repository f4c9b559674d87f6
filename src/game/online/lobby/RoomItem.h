#pragma once

#include "engine/scene/Component.h"
#include "net/wire/Messages.h"

class ArabicDetector;
class Button;
class Label;

/// One row of the lobby's room list. It joins its room, by way of the code prompt when the room is private.
class RoomItem : public Component {
public:
    Ref<ArabicDetector> roomNameText;
    Ref<Label> playerCountText;
    Ref<Label> roomTypeText;
    Ref<Button> joinButton;

    void SetRoomInfo(const rooms::Listing& info);

private:
    void OnJoinClicked() const;

    std::string roomName;
    bool isPrivate = false;
};
