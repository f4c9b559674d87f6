#pragma once

#include <list>

#include "net/wire/Messages.h"

namespace rooms {

/// What a room replays to a late joiner: its live objects and buffered calls, in the order they happened.
class Backlog {
public:
    struct Entry {
        bool isSpawn = false;
        Actor sender = 0;
        ViewId view = 0;
        Bytes packet;
    };

    /// When the backlog is full, calls of the player who fills most of it make way.
    void Add(Entry entry);

    /// These forget objects together with the calls made on them.
    void RemoveView(ViewId view);
    void RemoveViewsOf(Actor creator);

    const std::list<Entry>& Entries() const { return entries; }

private:
    void RemoveIf(auto condition);
    void DropOneCall();

    std::list<Entry> entries;
    std::map<Actor, std::size_t> callBytesBySender;
    std::size_t callBytes = 0;
};

}  // namespace rooms
