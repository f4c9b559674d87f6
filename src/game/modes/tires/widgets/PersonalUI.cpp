/*
 * Polls the scoreboard at a fixed interval and touches the labels only when their text differs
 * from the last one.
 */
#include "game/modes/tires/widgets/PersonalUI.h"

#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "game/modes/tires/scoring/Scoreboard.h"

void PersonalUI::SetSafe(const std::string& rank, const std::string& score) {
    if (rankText && rank != _lastRankText) rankText->SetText(rank);
    if (scoreText && score != _lastScoreText) scoreText->SetText(score);
    _lastRankText = rank;
    _lastScoreText = score;
}

void PersonalUI::OnUpdate() {
    _acc += Time::UnscaledDelta();
    if (_acc < refreshSeconds) return;
    // Time beyond the interval is dropped, so a long frame causes one refresh, not several.
    _acc = 0.f;
    if (!Scoreboard::HasLocalPlayer()) return SetSafe("#-", "--");
    const int rank = Scoreboard::GetMyRank();
    // A rank of 0 or less shows as "#-".
    SetSafe(rank > 0 ? fmt::format("#{}", rank) : "#-", std::to_string(Scoreboard::GetMyScore()));
}
