#pragma once

#include "engine/scene/Template.h"
#include "net/rooms/Behaviour.h"

class Button;
class InputField;
class Label;
class ModeManager;
class RoleSelector;
class UpdateMapName;

/// Runs the create-room panel and the code prompt, and decides where a player goes after joining a room.
/// Exactly one is active while a lobby is shown, whichever of its panels are, and none otherwise.
class RoomCreator : public rooms::Behaviour {
public:
    static inline Ref<RoomCreator> instance;
    static inline Event<rooms::Player&> onPlayerEnter;
    static inline Event<rooms::Player&> onPlayerExit;

    Ref<InputField> roomNameInput;
    Ref<InputField> passwordInput;
    Ref<Object> roomNameAlertIcon;
    Ref<Object> roomPasswordAlertIcon;
    Ref<Label> roomTypeText;
    Ref<Label> playerCountText;
    Ref<Object> passwordLabel;  ///< the whole row of the room code
    std::vector<Ref<Button>> countChangeButtons;
    Ref<UpdateMapName> updateMapName;

    Ref<Object> EnterPasswordPanel;
    Ref<InputField> passwordInputForClint;
    Ref<Button> confirmJoinButton;

    std::vector<std::string> roomTypes{"Private", "Public"};
    std::vector<std::string> roomTypesArabic{"Private", "Public"};
    std::vector<int> playerCounts{2, 3, 4};
    std::vector<std::string> maps;

    Ref<ModeManager> modeManager;
    Ref<RoleSelector> selectRolePanel;  ///< the roleplay lobby's
    Ref<Object> playerListParent;
    Template playerItemPrefab;  ///< carries a `PlayerItem`
    Ref<Object> PlayerRoomPanel;
    Ref<Object> quickJoinPanel;
    Ref<Object> startButton;

    /// The selectors' arrows; `direction` is +1 or -1.
    void OnRoomTypeArrow(int direction);
    void OnPlayerCountArrow(int direction);
    void OnMapSelectArrow(int direction);
    virtual void OnClickCreateRoom();

    /// Opens the code prompt for a private room. The server compares the code.
    void AskForCode(const std::string& roomName);

    /// Also writes the chosen map into the data store.
    void UpdateUI();

    /// Opens the waiting room.
    void AfterJoinedRoomFunction();

    /// Starts the drive at once, on the scene "FreeRoam".
    static void StartGame();

protected:
    void OnStart() override;

    int currentRoomTypeIndex = 0;
    int currentPlayerCountIndex = 1;
    int currentMapCountIndex = 0;

    /// This player asked to create the room that is being joined.
    bool roomCreated = false;

private:
    void OnCreate() override { instance = this; }
    void OnEnable() override;
    void OnDisable() override;

    void OnCreatedRoom() override;
    void OnCreateRoomFailed(const rooms::Failure& failure) override;
    void OnJoinRoomFailed(const rooms::Failure& failure) override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnPlayerEntered(rooms::Player& player) override;
    void OnPlayerLeft(rooms::Player& player) override;
    void OnMasterChanged(rooms::Player& newMaster) override;

    bool IsPrivate() const { return roomTypes.at(currentRoomTypeIndex) == "Private"; }
    void VerifyPassword() const;
    void UpdatePlayerList();

    std::string promptedRoom;
};
