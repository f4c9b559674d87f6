#include "net/rooms/ViewTable.h"

#include "engine/math/Rotation.h"
#include "engine/scene/BuildScope.h"
#include "net/rooms/Client.h"
#include "net/rooms/TemplatePool.h"
#include "net/rooms/View.h"

namespace rooms {

namespace {

constexpr float kMaxCoordinate = 1e6f;  ///< m

bool IsSound(const request::Spawn& spawn) {
    const bool isNear = glm::length(spawn.position) < kMaxCoordinate;
    return isNear && std::abs(glm::length(spawn.rotation) - 1) < 0.1f;
}

}  // namespace

void ViewTable::Add(View& view) {
    if (!Find(view.id)) views[view.id] = view;
}

void ViewTable::Remove(View& view) {
    if (Find(view.id) != &view) return;
    views.erase(view.id);
    if (CreatorOf(view.id) != 0 && view.IsMine()) client.SendToRoom(request::Despawn{view.id});
}

View* ViewTable::Find(ViewId id) const {
    const auto found = views.find(id);
    return found == views.end() ? nullptr : found->second.Get();
}

Object* ViewTable::InstantiateOwn(const std::string& templateName, const Pose& pose) {
    for (ViewId tries = 1; tries < kViewsPerActor; ++tries) {
        lastOwnNumber = lastOwnNumber % (kViewsPerActor - 1) + 1;
        const ViewId id = client.LocalPlayer().actor * kViewsPerActor + lastOwnNumber;
        if (!Find(id)) return Build({id, templateName, pose.position, pose.rotation}, true);
    }
    return nullptr;
}

void ViewTable::DestroyObjectsOf(Actor creator) {
    for (const auto& [id, view] : std::map(views)) {
        if (CreatorOf(id) == creator) DestroyObject(id);
    }
}

void ViewTable::LeaveRoom() {
    for (const auto& [id, view] : std::map(views)) {
        if (CreatorOf(id) == 0) continue;
        if (view && CreatorOf(id) == client.LocalPlayer().actor) {
            view->id = 0;
            views.erase(id);
        } else {
            DestroyObject(id);
        }
    }
}

void ViewTable::Handle(const notice::Spawned& spawned) {
    const Player* creator = client.CurrentRoom()->FindPlayer(CreatorOf(spawned.view));
    if (creator && !creator->isLocal && !Find(spawned.view) && IsSound(spawned)) Build(spawned, false);
}

void ViewTable::Handle(const notice::Despawned& despawned) {
    if (CreatorOf(despawned.view) != 0) DestroyObject(despawned.view);
}

void ViewTable::Handle(const notice::Called& call) {
    if (View* view = Find(call.view)) view->Receive(call);
}

void ViewTable::Handle(const notice::Streamed& stream) {
    View* view = Find(stream.view);
    Player* owner = view ? view->Owner() : nullptr;
    if (owner && !owner->isLocal && owner->actor == stream.sender) view->Receive(stream, *owner);
}

Object* ViewTable::Build(const request::Spawn& spawn, bool announce) {
    if (!client.pool) {
        Log::Warning("[Rooms] No template pool is installed; view {} gets no object.", spawn.view);
        return nullptr;
    }
    Ref<Object> object;
    {
        // The hooks wait for the end of this scope, so they see the id and their calls follow the announcement.
        BuildScope scope;
        const Quat rotation = math::Normalize(spawn.rotation);
        object = client.pool->Instantiate(spawn.templateName, {spawn.position, rotation});
        if (!object) return nullptr;
        View* view = object->Get<View>();
        if (!view) {
            Log::Error("[Rooms] The template '{}' has no view.", spawn.templateName);
            client.pool->Destroy(*object);
            return nullptr;
        }
        view->client = client;
        view->id = spawn.view;
        Add(*view);
        // Every other player refuses a rotation that is not a unit one.
        if (announce) client.SendToRoom(request::Spawn{spawn.view, spawn.templateName, spawn.position, rotation});
    }
    return object;
}

void ViewTable::DestroyObject(ViewId id) {
    View* view = Find(id);
    views.erase(id);
    if (!view) return;
    if (client.pool) {
        client.pool->Destroy(view->GetObject());
    } else {
        view->GetObject().Destroy();
    }
}

}  // namespace rooms
