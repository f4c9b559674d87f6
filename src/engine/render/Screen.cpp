/*
 * Holds the picture's size and the last requested resolution; a request does not alter the size.
 */
#include "engine/render/Screen.h"

#include "engine/core/RunLocal.h"

namespace {

RunLocal<Vec2i> size{Vec2i(1280, 720)};
RunLocal<Screen::Resolution> requested;

}  // namespace

namespace Screen {

int Width() {
    return size->x;
}

int Height() {
    return size->y;
}

Vec2 Size() {
    return Vec2(*size);
}

float Aspect() {
    return Size().x / Size().y;
}

// Kept to at least 1 each way, so that `Aspect` does not divide by zero: 800 by 0 becomes 800 by
// 1.
void SetSize(int width, int height) {
    size = glm::max(Vec2i(width, height), 1);
}

void RequestResolution(Resolution wanted) {
    requested = wanted;
}

Resolution RequestedResolution() {
    return requested;
}

}  // namespace Screen
