#pragma once

class Box;
class Object;
class RoomCreator;

/// Both start hidden.
Box& BuildCreateRoomDialog(Object& parent, RoomCreator& creator);
void BuildCodePrompt(Object& parent, RoomCreator& creator);
