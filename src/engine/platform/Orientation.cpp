/*
 * Remembers the orientation last asked for and hands it back; nothing is turned here.
 */
#include "engine/platform/Orientation.h"

#include <array>

#include "engine/core/RunLocal.h"

namespace platform {

namespace {

RunLocal<Orientation> requested;

}  // namespace

Orientation ScreenOrientation() {
    return requested;
}

void SetScreenOrientation(Orientation orientation) {
    requested = orientation;
}

std::string_view NameOf(Orientation orientation) {
    // Indexed by the enum's value, so both must keep the same order: LandscapeRight is 2 and finds
    // the third name.
    constexpr std::array kNames{"AutoRotation", "LandscapeLeft", "LandscapeRight"};
    return kNames[static_cast<size_t>(orientation)];
}

}  // namespace platform
