#pragma once

#include "net/wire/Host.h"

namespace rooms {

/// Where the room service puts what it has to say. Neither call may call back into the service.
class Outbox {
public:
    virtual ~Outbox() = default;

    virtual void Send(PeerId peer, std::span<const std::uint8_t> packet, Delivery delivery) = 0;
    virtual void Close(PeerId peer) = 0;

    /// Bytes sent to the peer that it has not yet acknowledged.
    virtual std::size_t Backlog(PeerId) const { return 0; }

    void Tell(PeerId peer, const Notice& notice) { Send(peer, EncodeNotice(notice), DeliveryOf(notice)); }
};

}  // namespace rooms
