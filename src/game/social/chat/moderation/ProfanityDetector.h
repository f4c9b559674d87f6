#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/social/chat/moderation/ChatProfanityConfigSO.h"
#include "game/social/chat/moderation/SpacedTermMatcher.h"

/// One term to look for.
struct ProfanityPattern {
    std::string Name;           ///< the normalized term
    std::string Regex;          ///< its pattern, as text
    SpacedTermMatcher matcher;  ///< what matches that pattern
    ::Severity Severity = ::Severity::High;
    bool RequiresTarget = false;
};

/// Scores a normalized text by the terms it holds. The pattern list is built once and read-only afterwards.
class ProfanityDetector {
public:
    explicit ProfanityDetector(const ChatProfanityConfigSO* config = nullptr);

    int Evaluate(std::string_view normalizedText) const;

    void AddWordList(const ChatProfanityConfigSO::WordList* list);
    void AddSingleTerm(std::string_view term, Severity severity, bool requiresTarget);
    void AddFallbackPatterns();
    static std::string BuildSpacedPattern(std::string_view normalizedTerm);

    const std::vector<ProfanityPattern>& Patterns() const { return _patterns; }

private:
    std::vector<ProfanityPattern> _patterns;
};
