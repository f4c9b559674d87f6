#pragma once

#include "game/playerdata/legacy/NrbfGraph.h"

/// Gives a binary save the shape that its JSON would have. A type that is no part of a progress record, a dangling
/// or circular reference, or a graph that unfolds beyond any real save throws InvalidDataError.
SaveValue NrbfToValue(const NrbfGraph& graph);
