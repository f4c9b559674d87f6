/*
 * Decides who may sit in a room, and relays what its members send. CheckEntry must pass before
 * Enter, which gives out a kept seat or a new actor number, sends the newcomer the room's state
 * and backlog, and then tells the others. A seat with peer 0 is only kept: it counts towards the
 * capacity but receives nothing. Handlers broadcast a request only once it has passed its checks,
 * and put spawns and buffered calls into the backlog. Leave removes a player's objects and passes
 * on the master role, so the master is a connected player as long as there is one.
 */
#include "server/rooms/HostedRoom.h"

#include <algorithm>
#include <ranges>

#include <fmt/format.h>
#include <sodium/utils.h>

namespace rooms {

namespace {

constexpr std::int32_t kMaxTtlMs = 600'000;
constexpr std::size_t kMaxViewsPerPlayer = 32;

// The lengths are compared first because sodium_memcmp reads the same number of bytes from both;
// its time does not depend on where they differ. Two empty strings count as equal, so callers must
// rule them out.
bool SameSecret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0);
}

/// Merges the changes unless the result would be too large.
bool TryMerge(Table& table, const Table& changes) {
    Table merged = table;
    Merge(merged, changes);
    if (EncodedSize(merged) > kMaxPropertiesSize) return false;
    table = std::move(merged);
    return true;
}

}  // namespace

HostedRoom::HostedRoom(Outbox& outbox, std::string name, std::string lobby, RoomOptions wanted,
                       std::size_t listedBytesLimit)
    : outbox(outbox),
      name(std::move(name)),
      lobby(std::move(lobby)),
      options(std::move(wanted)),
      listedBytesLimit(listedBytesLimit) {
    options.capacity = std::clamp<std::uint8_t>(options.capacity, 1, kMaxCapacity);
    options.playerTtlMs = std::clamp(options.playerTtlMs, 0, kMaxTtlMs);
    options.emptyRoomTtlMs = std::clamp(options.emptyRoomTtlMs, 0, kMaxTtlMs);
}

Listing HostedRoom::AsListing() const {
    return {.name = name,
            .playerCount = static_cast<std::uint8_t>(seats.size()),
            .capacity = options.capacity,
            .visible = options.visible,
            .open = options.open,
            .properties = ListedProperties()};
}

Table HostedRoom::ListedProperties() const {
    Table listed;
    for (const std::string& key : options.listedProperties) {
        const auto entry = options.properties.find(key);
        if (entry == options.properties.end()) continue;
        // The lobby learns only whether there is a code, not the code itself.
        listed[key] = key != kCodeProperty ? entry->second : Value(HasCode() ? kCodeMarker : "");
    }
    return listed;
}

bool HostedRoom::HasListingTooLarge() const {
    return EncodedSize(ListedProperties()) > listedBytesLimit;
}

// A code that is no text is a code all the same: a number is typed as its digits, and anything else opens nothing.
bool HostedRoom::HasCode() const {
    const auto entry = options.properties.find(kCodeProperty);
    if (entry == options.properties.end() || entry->second.IsNone()) return false;
    const auto* text = entry->second.As<std::string>();
    return !text || !text->empty();
}

bool HostedRoom::CodeOpens(std::string_view code) const {
    if (!HasCode()) return true;
    const Value& value = options.properties.find(kCodeProperty)->second;
    // A stored 42 is opened by "42". Types without a text form here give an empty string, which
    // the last line refuses even when the code offered is empty too.
    const std::string expected = std::visit(
        [](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<Held, std::uint8_t> || std::is_same_v<Held, std::int32_t> ||
                                 std::is_same_v<Held, std::int64_t>) {
                return std::to_string(held);
            } else {
                return {};
            }
        },
        value.data);
    return !expected.empty() && SameSecret(code, expected);
}

bool HostedRoom::Matches(const Table& filter) const {
    // Filters see only what the lobby shows, so a key that is not listed never matches. An empty
    // filter matches every room.
    const Table listed = ListedProperties();
    return std::ranges::all_of(filter, [&](const auto& wanted) {
        const auto entry = listed.find(wanted.first);
        return entry != listed.end() && entry->second == wanted.second;
    });
}

bool HostedRoom::HasExpired(double now) const {
    // A room that emptied at 20 s with 1500 ms to live expires at 21.5 s. One that nobody has
    // entered yet has no emptySince and does not expire.
    return emptySince && now >= *emptySince + options.emptyRoomTtlMs / 1000.0;
}

Verdict HostedRoom::CheckEntry(const Applicant& applicant, std::string_view code, bool keptSeatOnly,
                               const std::optional<std::string>& account) const {
    // The account test comes first and binds returning players too: another connected seat of the
    // same account refuses them. After it, the applicant's own seat is enough, so a returning
    // player gets into a closed or full room and needs no code.
    const Seat* own = SeatOf(applicant);
    if (account) {
        for (const auto& [actor, seat] : seats) {
            if (&seat != own && seat.peer && seat.knownAs == *account) return Refusal::SeatTaken;
        }
    }
    if (own) return std::nullopt;
    if (keptSeatOnly) return Refusal::NoSeat;
    // Actor numbers are not reused, so no new player gets in once the last one is given out.
    if (!options.open || lastActor == kLastActor) return Refusal::RoomClosed;
    if (!CodeOpens(code)) return Refusal::WrongCode;
    if (seats.size() >= options.capacity) return Refusal::RoomFull;
    return std::nullopt;
}

std::optional<HostedRoom::Occupant> HostedRoom::LiveSeatOf(const Applicant& applicant) const {
    const Seat* seat = SeatOf(applicant);
    if (!seat || !seat->peer) return std::nullopt;
    return Occupant{seat->member.actor, seat->knownAs};
}

PeerId HostedRoom::OccupantOfSeat(const Applicant& applicant) const {
    const Seat* seat = SeatOf(applicant);
    return seat ? seat->peer : 0;
}

void HostedRoom::Enter(PeerId peer, const Applicant& applicant, const std::optional<std::string>& account) {
    // Must be read before lastActor moves, as only the first to enter finds 0.
    const bool created = lastActor == 0;
    const Seat* kept = SeatOf(applicant);
    if (account) {
        // Erasing from a std::map leaves pointers to its other entries valid, so kept can still be
        // used below.
        std::erase_if(seats, [&](const auto& entry) {
            return &entry.second != kept && !entry.second.peer && entry.second.knownAs == *account;
        });
    }
    const Actor actor = kept ? kept->member.actor : ++lastActor;
    Seat& seat = seats[actor];
    // The secret proves a kept seat as well as a ticket does; a ticket makes an anonymous seat the account's.
    if (account) {
        seat.knownAs = *account;
    } else if (!kept) {
        seat.knownAs = fmt::format("room-{}", actor);
    }
    seat.member.actor = actor;
    seat.member.nickname = applicant.nickname;
    // Properties of a kept seat stay unless new ones overwrite them; if both together are too
    // large, only the new ones remain.
    if (!TryMerge(seat.member.properties, applicant.properties)) seat.member.properties = applicant.properties;
    seat.userId = applicant.userId;
    seat.secret = applicant.secret;
    seat.peer = peer;
    if (master == 0) master = actor;
    emptySince.reset();
    listingChanged = true;

    // The seat's peer is set by now, so the member list includes the newcomer, but not players
    // whose seats are only kept.
    notice::JoinedRoom joined{name, created, options.capacity, actor, master, options.properties, {}, seat.knownAs};
    for (const auto& [number, other] : seats) {
        if (other.peer) joined.members.push_back(other.member);
    }
    outbox.Tell(peer, joined);
    for (const auto& entry : backlog.Entries()) outbox.Send(peer, entry.packet, Delivery::Reliable);
    Broadcast(notice::PlayerEntered{seat.member}, peer);
}

void HostedRoom::Leave(PeerId peer, bool keepSeat, double now) {
    Seat& seat = SeatOf(peer);
    const Actor actor = seat.member.actor;
    seat.peer = 0;
    seat.inVoice = false;
    seat.keptUntil = now + options.playerTtlMs / 1000.0;
    seat.views.clear();
    // Takes away the calls on views that this player created. Its calls on fixed views or on those
    // of others stay for later joiners.
    backlog.RemoveViewsOf(actor);
    if (!keepSeat || options.playerTtlMs == 0) seats.erase(actor);
    listingChanged = true;

    const auto first = std::ranges::find_if(seats, [](const auto& entry) { return entry.second.peer != 0; });
    if (first == seats.end()) emptySince = now;
    // The map is ordered by actor number, so the lowest connected one takes over: with 2, 5 and 7
    // present, 5 follows 2. An empty room has master 0, which makes the next to enter the master.
    if (master == actor) master = first == seats.end() ? 0 : first->first;
    Broadcast(notice::PlayerLeft{actor, master});
}

void HostedRoom::ReleaseExpiredSeats(double now) {
    const auto expired = [&](const auto& entry) { return !entry.second.peer && now >= entry.second.keptUntil; };
    if (std::erase_if(seats, expired) > 0) listingChanged = true;
}

PeerId HostedRoom::KickTarget(PeerId sender, Actor actor) const {
    return sender == PeerOf(master) && actor != master ? PeerOf(actor) : 0;
}

Verdict HostedRoom::Handle(PeerId sender, request::SetRoomProperties& message) {
    if (sender != PeerOf(master)) return Refusal::NotAllowed;
    const Table listed = ListedProperties();
    const Table before = options.properties;
    if (!TryMerge(options.properties, message.changes)) return Refusal::TooLarge;
    // The lobby's limit can only be tested on the merged table, so the old one is put back when
    // the test fails.
    if (HasListingTooLarge()) {
        options.properties = before;
        return Refusal::TooLarge;
    }
    if (listed != ListedProperties()) listingChanged = true;
    Broadcast(notice::RoomChanged{std::move(message.changes)});
    return std::nullopt;
}

Verdict HostedRoom::Handle(PeerId sender, request::SetPlayer& message) {
    Member& member = SeatOf(sender).member;
    if (message.nickname.size() > kMaxNameSize) return Refusal::TooLarge;
    if (!TryMerge(member.properties, message.changes)) return Refusal::TooLarge;
    member.nickname = message.nickname;
    Broadcast(notice::PlayerChanged{member.actor, member.nickname, std::move(message.changes)});
    return std::nullopt;
}

Verdict HostedRoom::Handle(PeerId sender, request::Spawn& message) {
    Seat& seat = SeatOf(sender);
    // Fixed views have creator 0 and actor numbers start at 1, so a fixed view cannot be spawned.
    if (CreatorOf(message.view) != seat.member.actor) return Refusal::NotAllowed;
    if (!Value(message.position).IsFinite() || !Value(message.rotation).IsFinite()) return Refusal::Invalid;
    if (message.templateName.size() > kMaxNameSize || seat.views.size() >= kMaxViewsPerPlayer) return Refusal::TooLarge;
    if (!seat.views.insert(message.view).second) return Refusal::Invalid;
    backlog.Add({true, seat.member.actor, message.view, Broadcast(message, sender)});
    return std::nullopt;
}

Verdict HostedRoom::Handle(PeerId sender, request::Despawn& message) {
    if (SeatOf(sender).views.erase(message.view) == 0) return Refusal::NotAllowed;
    backlog.RemoveView(message.view);
    Broadcast(message, sender);
    return std::nullopt;
}

Verdict HostedRoom::Handle(PeerId sender, request::Call& message) {
    // The object may have gone while the call was on its way, which is nobody's fault.
    if (!HasView(message.view)) return std::nullopt;
    const Actor actor = SeatOf(sender).member.actor;
    // Whether the caller is master is settled here, so a replayed call tells what held when it was
    // made.
    const Notice called =
        notice::Called{message.view, actor, actor == master, std::move(message.name), std::move(message.arguments)};
    const Target target = message.target;
    if (target == Target::Master) {
        outbox.Tell(PeerOf(master), called);
        return std::nullopt;
    }
    // No connected seat has peer 0, so an exception of 0 sends to everyone, the caller included.
    Bytes packet = Broadcast(called, target == Target::Others || target == Target::OthersBuffered ? sender : 0);
    if (target == Target::AllBuffered || target == Target::OthersBuffered) {
        backlog.Add({false, actor, message.view, std::move(packet)});
    }
    return std::nullopt;
}

// A refused stream gets no answer, as its sender would get ten a second.
Verdict HostedRoom::Handle(PeerId sender, request::Stream& message) {
    const Seat& seat = SeatOf(sender);
    const bool isOwner = CreatorOf(message.view) == 0 ? seat.member.actor == master : seat.views.contains(message.view);
    if (isOwner) Broadcast(notice::Streamed{message.view, seat.member.actor, std::move(message.slices)}, sender);
    return std::nullopt;
}

Verdict HostedRoom::Handle(PeerId sender, request::JoinVoice&) {
    SeatOf(sender).inVoice = true;
    return std::nullopt;
}

Verdict HostedRoom::Handle(PeerId sender, request::LeaveVoice&) {
    SeatOf(sender).inVoice = false;
    return std::nullopt;
}

void HostedRoom::Speak(PeerId sender, request::Speak& message, double now) {
    Seat& seat = SeatOf(sender);
    if (!seat.inVoice || message.frame.size() > kMaxVoiceFrame) return;
    // The frame that went out sixty frames ago must be a second old.
    double& oldest = seat.voiceFramesAt[seat.voiceFramesRelayed % seat.voiceFramesAt.size()];
    // The first frames skip the test, as their slots hold no time yet. With sixty frames out, the
    // first of them at 5.0 s, the next is dropped at 5.9 s and passes at 6.0 s. A dropped frame
    // does not move the ring, so its successor meets the same slot.
    if (seat.voiceFramesRelayed >= seat.voiceFramesAt.size() && now - oldest < 1) return;
    oldest = now;
    ++seat.voiceFramesRelayed;

    const Bytes packet = EncodeNotice(notice::Spoken{seat.member.actor, message.sequence, std::move(message.frame)});
    for (const auto& [actor, other] : seats) {
        if (other.peer && other.peer != sender && other.inVoice) outbox.Send(other.peer, packet, Delivery::Voice);
    }
}

const HostedRoom::Seat* HostedRoom::SeatOf(const Applicant& applicant) const {
    // SameSecret finds two empty secrets equal, so they must not get that far.
    if (applicant.userId.empty() || applicant.secret.empty()) return nullptr;
    for (const auto& [actor, seat] : seats) {
        if (seat.userId == applicant.userId && SameSecret(seat.secret, applicant.secret)) return &seat;
    }
    return nullptr;
}

// The peer must sit in this room and must not be 0, which marks kept seats.
HostedRoom::Seat& HostedRoom::SeatOf(PeerId peer) {
    return std::ranges::find(seats, peer, [](const auto& entry) { return entry.second.peer; })->second;
}

PeerId HostedRoom::PeerOf(Actor actor) const {
    const auto seat = seats.find(actor);
    return seat == seats.end() ? 0 : seat->second.peer;
}

bool HostedRoom::HasView(ViewId view) const {
    if (CreatorOf(view) == 0) return view > 0;
    const auto seat = seats.find(CreatorOf(view));
    return seat != seats.end() && seat->second.views.contains(view);
}

Bytes HostedRoom::Broadcast(const Notice& notice, PeerId except) {
    // Encoded once for all receivers, and returned even if there were none, so that the caller can
    // buffer it.
    Bytes packet = EncodeNotice(notice);
    for (const auto& [actor, seat] : seats) {
        if (seat.peer && seat.peer != except) outbox.Send(seat.peer, packet, DeliveryOf(notice));
    }
    return packet;
}

}  // namespace rooms
