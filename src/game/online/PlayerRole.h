#pragma once

/// A player's side in the roleplay mode. The number travels as the "Role" player property.
enum class PlayerRole { None, Police, Drifter };
