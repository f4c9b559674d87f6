#pragma once

#include <string_view>

namespace platform {

/// How a phone holds the picture. The game never turns to portrait, and a window only records the request.
enum class Orientation { AutoRotation, LandscapeLeft, LandscapeRight };

Orientation ScreenOrientation();
void SetScreenOrientation(Orientation orientation);
std::string_view NameOf(Orientation orientation);

}  // namespace platform
