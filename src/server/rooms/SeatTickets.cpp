#include "server/rooms/SeatTickets.h"

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "net/wire/RoomTicket.h"

namespace rooms {

std::optional<std::string> SeatTickets::UserIdOf(const std::string& ticket) const {
    if (ticket.empty()) return std::nullopt;
    auto claims = ReadTicket(ticket, publicKeys);
    if (!claims) return std::nullopt;
    // A signed ticket that is refused all the same is worth an operator's look: the names or the clocks are off. Any
    // player can have one signed for any name, so such news comes at most once a minute.
    if (!serviceNames.contains(claims->service)) {
        Log::Limited(Log::Level::Warning, "rooms.ticket-name", 60,
                     "[RoomServer] A ticket for \"{}\" is not for this server; --rooms-name names it.",
                     claims->service);
        return std::nullopt;
    }
    if (unixNow() >= claims->expiresAt) {
        Log::Limited(Log::Level::Warning, "rooms.ticket-clock", 60,
                     "[RoomServer] A ticket expired {} s ago: is this machine's clock right?",
                     unixNow() - claims->expiresAt);
        return std::nullopt;
    }
    return std::move(claims->userId);
}

std::int64_t SeatTickets::DeviceUnixNow() {
    return DateTime{Clock::UtcTicks()}.UnixSeconds();
}

}  // namespace rooms
