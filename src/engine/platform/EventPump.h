#pragma once

namespace platform {

/// Hands the operating system's events to the input, the application and the link event. Needs an open window.
void PumpEvents();

}  // namespace platform
