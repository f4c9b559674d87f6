/*
 * Passes `alpha` to the painter as the painting of the subtree begins.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/draw/UiPainter.h"

void CanvasGroup::BeginSubtree(UiPainter& painter) {
    painter.Fade(alpha);
}
