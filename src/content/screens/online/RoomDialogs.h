#pragma once

#include <functional>

class Box;
class Object;
class RoomCreator;

/// Both start hidden. With `addRoleRow`, the dialog is the roleplay one: its map is fixed, and the row that it adds
/// above the create button picks the player's side.
Box& BuildCreateRoomDialog(Object& parent, RoomCreator& creator, const std::function<void(Box&)>& addRoleRow = {});
void BuildCodePrompt(Object& parent, RoomCreator& creator);
