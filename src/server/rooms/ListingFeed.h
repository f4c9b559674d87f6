#pragma once

#include <deque>

#include "net/wire/Messages.h"

namespace rooms {

/// The lobby's listings that one connection has yet to get, in order. A newer listing of a room that still waits takes
/// the older one's place, so that the feed never holds more than one listing a room.
class ListingFeed {
public:
    void Add(const Listing& listing);
    void Clear();
    bool IsEmpty() const { return order.empty(); }

    /// Takes up to `count` listings from the front.
    std::vector<Listing> Take(std::size_t count);

private:
    std::deque<std::string> order;
    std::map<std::string, Listing, std::less<>> waiting;
};

}  // namespace rooms
