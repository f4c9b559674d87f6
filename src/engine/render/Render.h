#pragma once

#include "engine/core/Event.h"

class DrawList;

namespace render {

/// Raised each time the screen is drawn: listeners add what goes over the 3D picture, in window pixels.
Event<DrawList&>& OnOverlay();

}  // namespace render
