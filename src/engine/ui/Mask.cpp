#include "engine/ui/Mask.h"

#include "engine/ui/draw/Painter.h"

void Mask::BeginSubtree(Painter& painter) {
    painter.ClipTo(GetRect().LocalRect(), cornerRadius);
}
