#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

/// Lines in the world that show what a simulation is doing. They are drawn over everything, for one frame.
namespace debug {

/// Off until a tool switches it on; while it is off, `Line` does nothing.
void ShowLines(bool shown);
bool AreLinesShown();

/// A line from a fixed step stays until the next step.
void Line(Vec3 from, Vec3 to, const Color& color = Color::White());

}  // namespace debug
