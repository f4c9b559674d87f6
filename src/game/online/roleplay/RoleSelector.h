#pragma once

#include <functional>

#include "net/rooms/Behaviour.h"

class Button;
class RolePlayRoomCreator;
enum class PlayerRole;

/// The panel on which a player of a roleplay room picks police or drifter, two players at most to a role. Picking runs
/// what the join was waiting for; the panel's own Continue also closes it, and its Back leaves the room.
class RoleSelector : public rooms::Behaviour {
public:
    static constexpr int kRoleCapacity = 2;

    Ref<Button> policeButton;
    Ref<Button> drifterButton;
    Ref<Button> continueButton;  ///< shown once the player holds a role
    Ref<Object> policeChosenMark;
    Ref<Object> drifterChosenMark;
    Ref<RolePlayRoomCreator> rolePlayRoomCreator;

    /// Shows the panel. `onContinue` runs at each pick and at Continue, until the player leaves the room.
    void ShowRoleSelectPanel(std::function<void()> onContinue);

    bool TrySelectRole(PlayerRole role);
    bool CanSelectRole(PlayerRole role) const;
    void RefreshButtons();
    void Continue();

    /// Leaves the room, and with it the panel.
    void Back();

    /// For role buttons outside the panel, such as the create dialog's: they also tell the room creator.
    void SelectPoliceRole();
    void SelectDrifterRole();

    /// A join that was waiting for a role no longer goes on.
    void ForgetContinuation() { _onContinue = nullptr; }

    /// Players in the room whose "Role" is `role`.
    static int CountRole(PlayerRole role);
    static PlayerRole GetLocalRole();
    /// The "Role" of a member of the room; `None` for one who is not there.
    static PlayerRole RoleOf(int actor);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnPlayerPropertiesChanged(rooms::Player& player, const rooms::Table& changes) override;
    void OnLeftRoom() override { ForgetContinuation(); }

    std::function<void()> _onContinue;
};
