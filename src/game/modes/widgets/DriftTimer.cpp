#include "game/modes/widgets/DriftTimer.h"

#include <fmt/format.h>

#include "engine/math/Scalar.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"

std::string DriftTimer::FormatTime(float seconds) {
    const float clamped = std::max(seconds, 0.f);
    const int minutes = math::FloorToInt(clamped / 60.f);
    const int rest = math::FloorToInt(std::fmod(clamped, 60.f));
    return fmt::format("{:02}:{:02}", minutes, rest);
}

// The timer is built with its scene, so its creation marks the load.
void DriftTimer::OnCreate() {
    loadedAt = Time::Now();
}

void DriftTimer::OnUpdate() {
    if (durationText) durationText->SetText(FormatTime(static_cast<float>(Time::Now() - loadedAt)));
}
