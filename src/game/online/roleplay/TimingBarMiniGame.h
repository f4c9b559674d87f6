#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

class RectTransform;

/// A bar of a red, an orange and a green zone, left to right, over which a needle sweeps: stopping it in the green is a
/// hit. Each start draws one of the presets. Coordinates are the container's, from its centre.
class TimingBarMiniGame : public Component {
public:
    enum class HitZone { None, Red, Orange, Green };

    struct DifficultyPreset {
        std::string label = "Easy";
        float greenZoneRatio = 0.55f;   ///< of the usable width
        float orangeZoneRatio = 0.08f;  ///< of the usable width
        float needleSpeed = 0.6f;       ///< carried with the preset; the needle's sweep sets its own pace
    };

    static std::vector<DifficultyPreset> DefaultPresets();

    Ref<RectTransform> barContainer;
    Ref<RectTransform> redZone;
    Ref<RectTransform> orangeZone;
    Ref<RectTransform> greenZone;
    float zoneGap = 8.f;
    float topPadding = 10.f;
    float bottomPadding = 10.f;
    float leftPadding = 10.f;
    float rightPadding = 10.f;
    std::vector<DifficultyPreset> difficultyPresets = DefaultPresets();
    float freezeDurationOnHit = 0.4f;  ///< s
    HitZone LastHitZone = HitZone::None;

    /// Draws a preset at random and lays the zones out for it.
    void StartGame();
    /// The same, with the preset already in use.
    void InitGame();
    HitZone GetCurrentZone(float anchoredX) const;
    void RefreshZoneLayout();
    bool IsActive() const { return _isActive; }
    const DifficultyPreset& ActivePreset() const { return _active; }
    /// For a test or a tour that wants one preset.
    void UsePreset(const DifficultyPreset& preset) { _active = preset; }

    /// Sets the size and the position of `rect`, when there is one.
    static void SetRect(RectTransform* rect, float width, float height, float x, float y);

private:
    void Begin();

    float _redStart = 0.f;
    float _redEnd = 0.f;
    float _orangeStart = 0.f;
    float _orangeEnd = 0.f;
    float _greenStart = 0.f;
    float _greenEnd = 0.f;
    bool _layoutReady = false;
    bool _isActive = false;
    float _needleNormalized = 0.f;
    int _needleDirection = 1;
    DifficultyPreset _active;
};
