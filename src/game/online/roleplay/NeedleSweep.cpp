/*
 * Swings a needle to and fro across a bar at constant speed, starting from the left whenever it is
 * enabled.
 */
#include "game/online/roleplay/NeedleSweep.h"

#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"

void NeedleSweep::OnEnable() {
    progress = 0.f;
}

void NeedleSweep::OnUpdate() {
    if (!needle || !bar || crossingTime <= 0.f) return;
    progress = std::fmod(progress + Time::Delta() / crossingTime, 2.f);
    // Progress runs from 0 to 2, and its second half counts back: 1.5 gives a share of 0.5.
    const float share = progress <= 1.f ? progress : 2.f - progress;
    const float halfSpan = std::max(0.f, bar->Size().x / 2 - inset);
    needle->anchoredPosition.x = math::Lerp(-halfSpan, halfSpan, share);
}
