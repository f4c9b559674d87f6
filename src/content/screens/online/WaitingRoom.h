#pragma once

class Object;
class RoomCreator;

/// The page on which a room's members wait for the start. It starts hidden.
void BuildWaitingRoom(Object& parent, RoomCreator& creator);
