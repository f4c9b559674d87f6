#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Pose.h"
#include "net/wire/Messages.h"

class Object;

namespace rooms {

class Client;
class View;

/// A client's views by id, and the making and unmaking of the objects that players instantiate.
class ViewTable {
public:
    explicit ViewTable(Client& client) : client(client) {}

    void Add(View& view);
    void Remove(View& view);
    View* Find(ViewId id) const;

    Object* InstantiateOwn(const std::string& templateName, const Pose& pose);
    void DestroyObjectsOf(Actor creator);

    /// Destroys the other players' objects. The local player's stay, as objects of this device alone.
    void LeaveRoom();

    void Handle(const notice::Spawned& spawned);
    void Handle(const notice::Despawned& despawned);
    void Handle(const notice::Called& call);
    void Handle(const notice::Streamed& stream);

private:
    Object* Build(const request::Spawn& spawn, bool announce);
    void DestroyObject(ViewId id);

    Client& client;
    std::map<ViewId, Ref<View>> views;
    ViewId lastOwnNumber = 0;
};

}  // namespace rooms
