#pragma once

#include <string>
#include <string_view>

#include "game/social/chat/moderation/ProfanityDetector.h"
#include "game/social/chat/moderation/Severity.h"

/// Moderates a chat text on the device: normalizes it, scores it and decides.
class ChatFilterService {
public:
    explicit ChatFilterService(const ChatProfanityConfigSO* config = nullptr) : detector(config) {}

    /// Gives the normalized text back through `normalized`.
    ModerationAction ProcessMessage(std::string_view message, std::string& normalized) const;

private:
    ProfanityDetector detector;
};
