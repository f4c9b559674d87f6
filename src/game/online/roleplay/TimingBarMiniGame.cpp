/*
 * Lays out a red, an orange and a green zone by the ratios of the active preset, and tells which
 * of them a needle position falls in. StartGame draws a preset and InitGame keeps the present one;
 * both go through Begin, which resets the state and lays the zones out. GetCurrentZone answers
 * None until a layout has succeeded, which needs a barContainer.
 */
#include "game/online/roleplay/TimingBarMiniGame.h"

#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"

namespace {

/// The container's size as laid out, or as asked for before its first layout.
Vec2 SizeOf(const RectTransform& rect) {
    const Vec2 laidOut = rect.Size();
    return {laidOut.x > 0.f ? laidOut.x : rect.width.value_or(0.f),
            laidOut.y > 0.f ? laidOut.y : rect.height.value_or(0.f)};
}

}  // namespace

std::vector<TimingBarMiniGame::DifficultyPreset> TimingBarMiniGame::DefaultPresets() {
    return {{"Beginner", 0.75f, 0.12f, 0.3f}, {"Easy", 0.6f, 0.1f, 0.5f},          {"Normal", 0.48f, 0.09f, 0.68f},
            {"Medium", 0.38f, 0.08f, 0.85f},  {"Challenging", 0.28f, 0.07f, 1.1f}, {"Hard", 0.2f, 0.06f, 1.3f},
            {"Expert", 0.09f, 0.04f, 2.f},    {"Nightmare", 0.05f, 0.03f, 3.2f}};
}

void TimingBarMiniGame::StartGame() {
    if (!difficultyPresets.empty())
        _active = difficultyPresets[Random::Shared().Range(0, static_cast<int>(difficultyPresets.size()))];
    Begin();
}

void TimingBarMiniGame::InitGame() {
    Begin();
}

// Takes x from the container's centre. Edges count as inside and the gaps give None; with a
// zoneGap of 0, a shared edge belongs to the zone on its left.
TimingBarMiniGame::HitZone TimingBarMiniGame::GetCurrentZone(float anchoredX) const {
    if (!_layoutReady) {
        Log::Warning("[TimingBarMiniGame] Layout not ready. Call StartGame() first.");
        return HitZone::None;
    }
    const auto within = [anchoredX](float start, float end) { return anchoredX >= start && anchoredX <= end; };
    if (within(_redStart, _redEnd)) return HitZone::Red;
    if (within(_orangeStart, _orangeEnd)) return HitZone::Orange;
    if (within(_greenStart, _greenEnd)) return HitZone::Green;
    return HitZone::None;
}

void TimingBarMiniGame::RefreshZoneLayout() {
    if (!barContainer) return;
    const Vec2 size = SizeOf(*barContainer);
    // With a width of 400, the default paddings and gaps leave 364. Normal then gives green
    // 174.72, orange 32.76 and red 156.52; red starts at -190 and green ends at 190, 10 short of
    // each side.
    const float usable = size.x - leftPadding - rightPadding - 2 * zoneGap;
    const float green = _active.greenZoneRatio * usable;
    const float orange = _active.orangeZoneRatio * usable;
    const float red = usable - green - orange;
    const float height = size.y - topPadding - bottomPadding;
    const float y = (bottomPadding - topPadding) / 2;

    _redStart = leftPadding - size.x / 2;
    _redEnd = _redStart + red;
    _orangeStart = _redEnd + zoneGap;
    _orangeEnd = _orangeStart + orange;
    _greenStart = _orangeEnd + zoneGap;
    _greenEnd = _greenStart + green;
    // A rect is placed by its centre, hence the start plus half the width.
    SetRect(redZone, red, height, _redStart + red / 2, y);
    SetRect(orangeZone, orange, height, _orangeStart + orange / 2, y);
    SetRect(greenZone, green, height, _greenStart + green / 2, y);
    _layoutReady = true;
}

void TimingBarMiniGame::SetRect(RectTransform* rect, float width, float height, float x, float y) {
    if (!rect) return;
    rect->width = width;
    rect->height = height;
    rect->anchoredPosition = {x, y};
}

void TimingBarMiniGame::Begin() {
    LastHitZone = HitZone::None;
    _needleNormalized = 0.f;
    _needleDirection = 1;
    RefreshZoneLayout();
    _isActive = true;
}
