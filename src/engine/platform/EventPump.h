#pragma once

#include <string>
#include <vector>

namespace platform {

/// Hands the operating system's events to the input, the application and the link event. Needs an open window.
void PumpEvents();

/// The connected game controllers; none until events have been pumped.
std::vector<std::string> ControllerNames();

}  // namespace platform
