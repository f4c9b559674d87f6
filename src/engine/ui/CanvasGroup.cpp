#include "engine/ui/CanvasGroup.h"

#include "engine/ui/draw/Painter.h"

void CanvasGroup::BeginSubtree(Painter& painter) {
    painter.Fade(alpha);
}
