#pragma once

#include "game/social/chat/moderation/Severity.h"

/// Maps a score to its action. The thresholds are strict: 9 mutes, 10 bans.
struct ModerationLogic {
    static constexpr int kBanScore = 10;

    static ModerationAction Decide(int score) {
        if (score > 9) return ModerationAction::Ban;
        if (score > 6) return ModerationAction::Mute;
        if (score > 3) return ModerationAction::Warn;
        if (score > 1) return ModerationAction::Censor;
        return ModerationAction::Allow;
    }
};
