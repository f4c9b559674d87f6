#pragma once

#include <string_view>

/// A player's side in the roleplay mode. The number travels as the "Role" player property.
enum class PlayerRole { None, Police, Drifter };

/// A number from a peer: anything but a known role reads as `None`.
constexpr PlayerRole RoleFromNumber(int number) {
    return number == static_cast<int>(PlayerRole::Police) || number == static_cast<int>(PlayerRole::Drifter)
               ? static_cast<PlayerRole>(number)
               : PlayerRole::None;
}

constexpr std::string_view NameOf(PlayerRole role) {
    switch (role) {
        case PlayerRole::Police: return "Police";
        case PlayerRole::Drifter: return "Drifter";
        default: return "None";
    }
}
