/*
 * Ties the components of an object to their counterparts on other devices, through named calls and
 * a periodic stream. `OnCreate` collects the observed components and registers the view with the
 * client, whose `SendToRoom` carries both kinds out. `OnLateUpdate` streams only where the view is
 * owned, and values that stay the same are repeated less often. On arrival, calls find their
 * handler by name and slices their component by position.
 */
#include "net/rooms/View.h"

#include "engine/scene/Time.h"
#include "net/rooms/Client.h"

namespace rooms {

namespace {

constexpr int kTicksAfterChange = 3;  ///< a change is sent this often, in case a packet is lost
constexpr int kTicksPerRefresh = 10;  ///< and then this seldom, for late joiners
/// A slice with more text than this, such as a car's stickers, is repeated only every `kTicksPerLargeRefresh`.
constexpr std::size_t kLargeSlice = 256;
constexpr int kTicksPerLargeRefresh = 40;

std::size_t TextBytes(const Values& values) {
    std::size_t bytes = 0;
    for (const Value& value : values) {
        if (const auto* text = std::get_if<std::string>(&value.data)) bytes += text->size();
    }
    return bytes;
}

}  // namespace

View::View() : View(0) {}

View::View(ViewId fixedId) : client(Client::Get()), id(fixedId) {}

// A view without an id counts as the local player's; one with an id is nobody's outside a room.
bool View::IsMine() const {
    const Player* owner = Owner();
    return id == 0 || (owner && owner->isLocal);
}

Player* View::Owner() const {
    const Room* room = client ? client->CurrentRoom() : nullptr;
    if (!room || id == 0) return nullptr;
    // Creator 0 marks a view that belongs to whoever is master, so it changes hands with that
    // role.
    return CreatorOf(id) == 0 ? room->Master() : room->FindPlayer(CreatorOf(id));
}

void View::OnCreate() {
    // The position in `sources` is the slice index that peers use, so the order must match on all
    // devices. Inactive components count too, or switching one off would shift the rest.
    for (Observed* component : GetObject().GetAllInChildren<Observed>(Search::IncludeInactive)) {
        sources.push_back({component});
    }
    if (id != 0) client->views.Add(*this);
}

void View::OnLateUpdate() {
    if (sources.empty() || id == 0 || Time::Unscaled() < nextStreamAt || !IsMine()) return;
    const double interval = 1.0 / std::max(1, std::min(client->streamRate, client->sendRate));
    // Counting from the due time keeps the rate even: at 0.1 s, a stream due at 5.00 and sent at
    // 5.02 is next due at 5.10. After a longer stall, say until 5.25, it restarts from now, at
    // 5.35, instead of catching up in a burst.
    const bool onSchedule = Time::Unscaled() - nextStreamAt < interval;
    nextStreamAt = (onSchedule ? nextStreamAt : Time::Unscaled()) + interval;
    SendStream();
}

void View::OnDestroy() {
    if (client) client->views.Remove(*this);
}

void View::AddHandler(std::string name, Component& component, Invoker invoke) {
    handlers.insert_or_assign(std::move(name), Handler{component, std::move(invoke)});
}

void View::Send(std::string name, Target target, Values arguments) {
    if (id != 0 && client) client->SendToRoom(request::Call{id, target, std::move(name), std::move(arguments)});
}

void View::SendStream() {
    request::Stream stream{id};
    for (std::size_t index = 0; index < sources.size(); ++index) {
        Source& source = sources[index];
        Values values;
        if (source.component) Log::Guard("Stream", [&] { source.component->WriteStream(values); });
        source.ticksUnchanged = values == source.lastWritten ? source.ticksUnchanged + 1 : 0;
        source.lastWritten = values;
        const int refresh = TextBytes(values) > kLargeSlice ? kTicksPerLargeRefresh : kTicksPerRefresh;
        // A change resets the count to 0, so it is sent at ticks 0, 1 and 2, then at 10, 20 and so
        // on, or at 40 and 80 with much text.
        const bool isDue = source.ticksUnchanged < kTicksAfterChange || source.ticksUnchanged % refresh == 0;
        if (isDue && !values.empty()) stream.slices.push_back({static_cast<std::uint8_t>(index), std::move(values)});
    }
    if (!stream.slices.empty()) client->SendToRoom(std::move(stream));
}

void View::Receive(const notice::Called& call) {
    const auto found = handlers.find(call.name);
    if (found == handlers.end() || !found->second.component) {
        return Log::Limited(Log::Level::Warning, "rooms.unknown-call", 1,
                            "[Rooms] Player {} made a call that view {} does not have.", call.sender, id);
    }
    // Goes by the sender's role as the notice records it, since the master may have changed before
    // a held call is delivered.
    const bool ownsView = CreatorOf(id) == 0 ? call.senderWasMaster : CreatorOf(id) == call.sender;
    ValueReader reader(call.arguments);
    // A copy, because the handler may replace its own entry in `handlers` while it runs.
    const Invoker invoke = found->second.invoke;
    if (!invoke(reader, {call.sender, call.senderWasMaster, ownsView})) {
        // A peer can send these at any rate: each call's refusals reach the log at most once a second.
        Log::Limited(Log::Level::Warning, "rooms.bad-arguments." + call.name, 1,
                     "[Rooms] Dropped '{}' from player {}: wrong arguments.", call.name, call.sender);
    }
}

void View::Receive(const notice::Streamed& stream, Player& sender) {
    for (const Slice& slice : stream.slices) {
        if (slice.index >= sources.size() || !sources[slice.index].component) continue;
        // Each slice gets its own reader, so a component that reads too little or too much cannot
        // shift the values of the next.
        ValueReader reader(slice.values);
        Log::Guard("Stream", [&] { sources[slice.index].component->ReadStream(reader, sender); });
    }
}

}  // namespace rooms
