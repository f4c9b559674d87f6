#pragma once

#include "engine/ui/Sprite.h"
#include "net/rooms/Behaviour.h"

class Label;
class Picture;

/// The waiting room: the room's map, code and head count, and the countdown that all members share.
class LobbyPanel : public rooms::Behaviour {
public:
    Ref<Label> playerCountText;
    Ref<Label> timerTxtText;
    Ref<Label> newPlayerName;
    Ref<Label> roomCodeText;
    Ref<Label> mapNameText;
    Ref<Object> newPlayerEnterMsg;
    Ref<Object> roomCodeBox;
    Ref<Object> startButton;
    Ref<Picture> mapImage;
    std::vector<Sprite> mapSprites;  ///< by map index

    /// The master's start button.
    void StartGameWithTimer();
    void BTN_CopyRoomCode() const;

    /// On the master, loads the room's map for everybody.
    static void StartGame();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnRoomPropertiesChanged(const rooms::Table& changes) override;
    void OnMasterChanged(rooms::Player& newMaster) override;

    void PlayerEnter(rooms::Player& player);
    void UpdateCount();
    void ShowMap(const std::string& mapName);
    void FollowEndTime(const rooms::Table& properties);
    Routine CountDown(double endTime);
    Routine Announce(std::string nickname);

    Job playerMsgRoutine;
    Job timerRoutine;
    std::string roomPassword;
};
