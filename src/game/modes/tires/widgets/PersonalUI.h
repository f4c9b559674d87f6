#pragma once

#include "engine/scene/Component.h"

class Label;

/// The player's rank and score in the match.
class PersonalUI : public Component {
public:
    Ref<Label> rankText;
    Ref<Label> scoreText;
    float refreshSeconds = 0.5f;  ///< s of unscaled time

    void SetSafe(const std::string& rank, const std::string& score);

private:
    void OnUpdate() override;

    float _acc = 0.f;
    std::string _lastRankText;
    std::string _lastScoreText;
};
