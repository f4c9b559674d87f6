#pragma once

#include "engine/render/Material.h"

namespace Durvane {
class SplineTool;
}

/// What the proving ground's scenes are set in.
namespace grounds {

MaterialPtr Grey();
MaterialPtr Checker();

/// A flat pad, four kilometres across, with a 10 % slope and a row of kerbs beside the origin.
void BuildPad();

/// A closed circuit that starts at the origin, heading along z.
Durvane::SplineTool& BuildCircuit();

}  // namespace grounds
