#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/social/chat/moderation/Severity.h"

/// The word lists that chat moderation matches. With none, a short built-in list applies; a list replaces it
/// entirely, so it has to repeat those terms.
struct ChatProfanityConfigSO {
    struct WordList {
        std::string name = "English";
        std::optional<std::string> file;  ///< the list's text, one term a line; "#" starts a comment
        Severity severity = Severity::High;
        bool requiresTarget = false;  ///< the terms count only in a text that addresses someone
    };

    std::vector<WordList> lists;
};
