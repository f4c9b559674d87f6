#pragma once

class Object;

/// Builds the controls of a player on foot, hidden: a stick at the bottom left, jump and sprint at the bottom right,
/// and the free screen between them to look around. Its object carries the `OnFootControls`.
Object& BuildOnFootControls();
