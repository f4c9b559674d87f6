/*
 * Queues the listings one connection still has to get; each name in order has its newest listing
 * in waiting.
 */
#include "server/rooms/ListingFeed.h"

namespace rooms {

void ListingFeed::Add(const Listing& listing) {
    // After A1, B1 and A2, the feed gives A2 and then B1, as an update leaves the order alone.
    const auto [entry, added] = waiting.insert_or_assign(listing.name, listing);
    if (added) order.push_back(listing.name);
}

void ListingFeed::Clear() {
    order.clear();
    waiting.clear();
}

std::vector<Listing> ListingFeed::Take(std::size_t count) {
    std::vector<Listing> taken;
    for (; !order.empty() && taken.size() < count; order.pop_front()) {
        const auto entry = waiting.find(order.front());
        taken.push_back(std::move(entry->second));
        waiting.erase(entry);
    }
    return taken;
}

}  // namespace rooms
