#include <cstdlib>

#include <fuzzer/FuzzedDataProvider.h>

#include "server/rooms/RoomService.h"

namespace {

using namespace rooms;

constexpr PeerId kPeerCount = 4;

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

void Seat(RoomService& service, PeerId peer) {
    service.Connected(peer);
    service.Received(peer, EncodeRequest(request::Hello{}));
    const RoomOptions options{.capacity = 3, .playerTtlMs = 5000, .emptyRoomTtlMs = 9000, .listedProperties = {"a"}};
    const Applicant applicant{std::string(1, static_cast<char>(peer)), "s"};
    service.Received(peer, EncodeRequest(request::CreateRoom{"r", options, true, applicant}));
    service.Received(peer, EncodeRequest(request::Spawn{static_cast<ViewId>(peer) * kViewsPerActor + 1}));
    service.Received(peer, EncodeRequest(request::JoinVoice{}));
}

}  // namespace

/// Plays the input as a series of packets from four players, three of whom start in a room.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckingOutbox outbox;
    RoomService service(outbox);
    for (PeerId peer = 1; peer <= kPeerCount; ++peer) Seat(service, peer);

    FuzzedDataProvider input(data, size);
    for (double now = 0; input.remaining_bytes() > 0; service.Advance(++now)) {
        const auto peer = input.ConsumeIntegralInRange<PeerId>(1, kPeerCount);
        const std::string text = input.ConsumeRandomLengthString();
        const Bytes packet(text.begin(), text.end());
        CheckRoundTrip(packet, DecodeRequest, EncodeRequest);
        CheckRoundTrip(packet, DecodeNotice, EncodeNotice);
        service.Received(peer, packet);
        if (packet.empty()) Seat(service, peer);
    }
    return 0;
}
