#pragma once

enum class MyLobbyTypes { Freeroam, Roleplay };

/// The lobby's name on the room service.
inline const char* NameOf(MyLobbyTypes lobby) {
    return lobby == MyLobbyTypes::Roleplay ? "Roleplay" : "Freeroam";
}
