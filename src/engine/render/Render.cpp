#include "engine/render/Render.h"

#include "engine/core/RunLocal.h"

namespace render {

Event<DrawList&>& OnOverlay() {
    static RunLocal<Event<DrawList&>> overlay;
    return *overlay;
}

}  // namespace render
