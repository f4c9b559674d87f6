/*
 * Normalizes a message, lets the detector judge that form instead of the raw text, and maps the
 * result to an action.
 */
#include "game/social/chat/moderation/ChatFilterService.h"

#include "game/social/chat/moderation/ModerationLogic.h"
#include "game/social/chat/moderation/TextNormalizer.h"

ModerationAction ChatFilterService::ProcessMessage(std::string_view message, std::string& normalized) const {
    normalized = TextNormalizer::Normalize(message);
    return ModerationLogic::Decide(detector.Evaluate(normalized));
}
