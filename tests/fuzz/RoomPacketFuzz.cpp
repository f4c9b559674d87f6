#include <cstdlib>

#include <fuzzer/FuzzedDataProvider.h>

#include "net/wire/RoomTicket.h"
#include "server/rooms/RoomService.h"

namespace {

using namespace rooms;

constexpr PeerId kPeerCount = 4;
constexpr PeerId kKeeper = kPeerCount + 1;  ///< made the room with a code, then left it keeping the seat
constexpr std::int64_t kStartUnix = 2'000'000'000;
constexpr char kService[] = "rooms.fuzz:7351";

/// A packet that starts with this byte, which no request has, stands for a join of the form below.
constexpr std::uint8_t kJoinMarker = 0xFE;

/// Whatever the server sends must be something that a client can read.
class CheckingOutbox : public Outbox {
    void Send(PeerId peer, std::span<const std::uint8_t> packet, Delivery) override {
        if (peer == 0 || !DecodeNotice(packet)) std::abort();
    }

    void Close(PeerId) override {}
};

void CheckRoundTrip(const Bytes& packet, auto decode, auto encode) {
    const auto message = decode(packet);
    if (!message) return;
    const Bytes encoded = encode(*message);
    const auto again = decode(encoded);
    if (!again || encode(*again) != encoded) std::abort();
}

const TicketKeys& Keys() {
    static const TicketKeys keys = TicketKeys::Generate();
    return keys;
}

/// A ticket that is good, has expired, names another service, or none.
std::string TicketFor(const std::string& userId, std::uint8_t kind, double now) {
    const auto unixNow = kStartUnix + static_cast<std::int64_t>(now);
    switch (kind % 4) {
        case 1: return SignTicket({userId, kService, unixNow + 600}, Keys().secretKey);
        case 2: return SignTicket({userId, kService, unixNow - 1}, Keys().secretKey);
        case 3: return SignTicket({userId, "elsewhere:7351", unixNow + 600}, Keys().secretKey);
        default: return {};
    }
}

Applicant ApplicantOf(PeerId peer, std::uint8_t who, std::uint8_t ticket, bool wrongSecret, double now) {
    const char* const ids[] = {"keeper", "stranger"};
    Applicant applicant{who % 3 == 2 ? std::string(1, static_cast<char>(peer)) : ids[who % 3], "s"};
    if (wrongSecret) applicant.secret = "not-the-secret";
    applicant.ticket = TicketFor(applicant.userId, ticket, now);
    return applicant;
}

/// Bytes after the marker: the operation, whose account the applicant claims, its ticket, the room, flags (1: a
/// kept seat only or kept on leaving, 2: a wrong secret), and then the code.
Bytes JoinPacket(PeerId peer, const std::string& text, double now) {
    const auto at = [&](std::size_t i) { return i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0; };
    const std::uint8_t flags = at(5);
    const std::string room = at(4) % 2 ? "c" : "r";
    const std::string code = text.size() > 6 ? text.substr(6) : "";
    const Applicant applicant = ApplicantOf(peer, at(2), at(3), flags & 2, now);
    switch (at(1) % 4) {
        case 0: return EncodeRequest(request::JoinRoom{room, code, (flags & 1) != 0, applicant});
        case 1: return EncodeRequest(request::CreateRoom{room, {.capacity = 3}, true, applicant});
        case 2: return EncodeRequest(request::JoinRandomRoom{"", {}, applicant});
        default: return EncodeRequest(request::LeaveRoom{(flags & 1) != 0});
    }
}

void Seat(RoomService& service, PeerId peer) {
    service.Connected(peer);
    service.Received(peer, EncodeRequest(request::Hello{}));
    const RoomOptions options{.capacity = 3, .playerTtlMs = 5000, .emptyRoomTtlMs = 9000, .listedProperties = {"a"}};
    Applicant applicant{std::string(1, static_cast<char>(peer)), "s"};
    // One of the players proves the account.
    if (peer == 1) applicant.ticket = TicketFor(applicant.userId, 1, 0);
    service.Received(peer, EncodeRequest(request::CreateRoom{"r", options, true, applicant}));
    service.Received(peer, EncodeRequest(request::Spawn{static_cast<ViewId>(peer) * kViewsPerActor + 1}));
    service.Received(peer, EncodeRequest(request::JoinVoice{}));
}

/// A room with a code, whose maker left keeping an account's seat.
void KeepSeat(RoomService& service) {
    service.Connected(kKeeper);
    service.Received(kKeeper, EncodeRequest(request::Hello{}));
    const RoomOptions options{.capacity = 4,
                              .playerTtlMs = 60000,
                              .emptyRoomTtlMs = 60000,
                              .properties = {{std::string(kCodeProperty), Value("1234")}}};
    const Applicant applicant{"keeper", "s", "", {}, TicketFor("keeper", 1, 0)};
    service.Received(kKeeper, EncodeRequest(request::CreateRoom{"c", options, false, applicant}));
    service.Received(kKeeper, EncodeRequest(request::LeaveRoom{true}));
}

}  // namespace

/// Plays the input as a series of packets from four players, three of whom start in a room; a fifth has left a room
/// with a code, keeping its seat.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckingOutbox outbox;
    double now = 0;
    SeatTickets tickets{.publicKeys = {Keys().publicKey}, .serviceNames = {kService}, .unixNow = [&now] {
                            return kStartUnix + static_cast<std::int64_t>(now);
                        }};
    RoomService service(outbox, {}, std::move(tickets));
    for (PeerId peer = 1; peer <= kPeerCount; ++peer) Seat(service, peer);
    KeepSeat(service);

    FuzzedDataProvider input(data, size);
    for (; input.remaining_bytes() > 0; service.Advance(++now)) {
        const auto peer = input.ConsumeIntegralInRange<PeerId>(1, kPeerCount);
        const std::string text = input.ConsumeRandomLengthString();
        const bool join = !text.empty() && static_cast<std::uint8_t>(text[0]) == kJoinMarker;
        const Bytes packet = join ? JoinPacket(peer, text, now) : Bytes(text.begin(), text.end());
        CheckRoundTrip(packet, DecodeRequest, EncodeRequest);
        CheckRoundTrip(packet, DecodeNotice, EncodeNotice);
        service.Received(peer, packet);
        if (packet.empty()) Seat(service, peer);
    }
    return 0;
}
