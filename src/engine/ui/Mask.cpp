/*
 * Narrows the painter's clip to the element's own rounded rectangle.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/draw/UiPainter.h"

void Mask::BeginSubtree(UiPainter& painter) {
    painter.ClipTo(GetRect().LocalRect(), cornerRadius);
}
