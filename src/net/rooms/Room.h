#pragma once

#include "engine/core/Ref.h"
#include "net/wire/Messages.h"

class Component;

namespace rooms {

/// A member of the room. Another player lasts while present, the local one as long as the client; keep a `Ref`.
/// What others set is unchecked: read properties with `Property`, and never show their texts as markup.
struct Player : Referable {
    Actor actor = 0;  ///< 0 outside a room
    std::string nickname;
    Table properties;
    bool isLocal = false;
    bool isMaster = false;

    /// Free for the game to use; it stays on this device.
    Ref<Component> tag;

    /// Null when absent or of another type.
    template <class T>
    const T* Property(std::string_view key) const {
        return Find<T>(properties, key);
    }
};

/// The room that the client is in.
struct Room {
    std::string name;
    int capacity = 0;
    Table properties;

    /// Those present, the local player included, by actor number.
    std::vector<Player*> players;

    Player* FindPlayer(Actor actor) const;
    Player* Master() const;
    int PlayerCount() const { return static_cast<int>(players.size()); }

    /// Null when absent or of another type.
    template <class T>
    const T* Property(std::string_view key) const {
        return Find<T>(properties, key);
    }
};

}  // namespace rooms
