/*
 * Paints a full ring, then a coloured arc of the same ring over it.
 */
#include "engine/ui/widgets/Spinner.h"

#include "engine/scene/Time.h"
#include "engine/ui/draw/UiPainter.h"

void Spinner::Paint(UiPainter& painter) {
    constexpr float kSweep = 110.f;  // degrees
    const Rect area = GetRect().LocalRect();
    DrawList::Box ring{.rect = area, .color = theme::kLine, .cornerRadius = area.width, .outline = area.width * 0.1f};
    painter.Shape(ring);

    const UiPainter::Scope scope(painter);
    // Turns once a second: at 3.25 s the arc runs from 90 to 200 degrees.
    painter.KeepToArc(area, static_cast<float>(std::fmod(Time::Unscaled(), 1.0)) * 360.f, kSweep);
    ring.color = color;
    painter.Shape(ring);
}
