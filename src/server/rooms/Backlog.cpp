/*
 * Keeps the packets that a late joiner is replayed, and bounds the bytes that buffered calls may
 * take. Spawns cost nothing here, so they are never dropped for space. Add counts a call in and
 * then drops calls until the total fits; removals go through RemoveIf, which keeps both byte
 * totals in step with the list.
 */
#include "server/rooms/Backlog.h"

#include <algorithm>

namespace rooms {

namespace {

// Calls of 872 bytes count 1,000 each: 262 of them fit into 262,144 bytes, and the 263rd pushes
// one out.
constexpr std::size_t kMaxCallBytes = 256 * 1024;
constexpr std::size_t kEntryOverhead = 128;  ///< bytes

std::size_t CallBytesOf(const Backlog::Entry& entry) {
    return entry.isSpawn ? 0 : entry.packet.size() + kEntryOverhead;
}

}  // namespace

void Backlog::RemoveIf(auto condition) {
    std::erase_if(entries, [&](const Entry& entry) {
        if (!condition(entry)) return false;
        callBytes -= CallBytesOf(entry);
        // A call costs at least kEntryOverhead, so a sum of zero means that the sender has no
        // calls left. Erasing it keeps DropOneCall from picking such a sender.
        if ((callBytesBySender[entry.sender] -= CallBytesOf(entry)) == 0) callBytesBySender.erase(entry.sender);
        return true;
    });
}

void Backlog::Add(Entry entry) {
    if (!entry.isSpawn) {
        callBytes += CallBytesOf(entry);
        callBytesBySender[entry.sender] += CallBytesOf(entry);
    }
    entries.push_back(std::move(entry));
    while (callBytes > kMaxCallBytes) DropOneCall();
}

void Backlog::RemoveView(ViewId view) {
    RemoveIf([&](const Entry& entry) { return entry.view == view; });
}

void Backlog::RemoveViewsOf(Actor creator) {
    RemoveIf([&](const Entry& entry) { return CreatorOf(entry.view) == creator; });
}

// Calls on fixed views tell a joiner which scene to load, so they go only when the sender has no others left.
void Backlog::DropOneCall() {
    const Actor sender = std::ranges::max_element(callBytesBySender, {}, [](auto& use) { return use.second; })->first;
    const auto isOwnCall = [&](const Entry& entry) { return !entry.isSpawn && entry.sender == sender; };
    auto oldest = std::ranges::find_if(entries, [&](auto& entry) { return isOwnCall(entry) && CreatorOf(entry.view); });
    if (oldest == entries.end()) oldest = std::ranges::find_if(entries, isOwnCall);
    RemoveIf([doomed = &*oldest](const Entry& entry) { return &entry == doomed; });
}

}  // namespace rooms
