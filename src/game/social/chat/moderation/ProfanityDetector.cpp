/*
 * Turns word lists into patterns and adds up the weights of those found in a message. The
 * constructor fills the pattern list from the config, or from the built-in terms when the config
 * yields none. Terms pass through the same TextNormalizer as messages, so both sides are compared
 * in one folded form, and Evaluate must be given text that is already normalized.
 */
#include "game/social/chat/moderation/ProfanityDetector.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "game/social/chat/moderation/ModerationLogic.h"
#include "game/social/chat/moderation/TargetDetector.h"
#include "game/social/chat/moderation/TextNormalizer.h"

namespace {

/// Characters that a regular expression would read as syntax.
constexpr std::u32string_view kSyntax = U"\\*+?|{[()^$.#";

// Empty pieces are dropped, as each remaining piece becomes one word of the matcher and of the
// pattern text.
std::vector<std::u32string> PiecesOf(std::string_view normalizedTerm) {
    std::vector<std::u32string> pieces;
    for (const std::string& piece : Text::Split(normalizedTerm, ' ')) {
        if (!piece.empty()) pieces.push_back(Text::Decode(piece));
    }
    return pieces;
}

}  // namespace

ProfanityDetector::ProfanityDetector(const ChatProfanityConfigSO* config) {
    if (config) {
        for (const ChatProfanityConfigSO::WordList& list : config->lists) AddWordList(&list);
    }
    // Tests the patterns, not the config: lists without a file, or holding just comments and blank
    // lines, also lead to the built-in terms.
    if (_patterns.empty()) AddFallbackPatterns();
    // Added after the emptiness test, which it would otherwise defeat. Its Extreme weight of 10
    // reaches the ban score alone.
    const std::string kys = TextNormalizer::Normalize("kys");
    _patterns.push_back({kys, BuildSpacedPattern(kys), SpacedTermMatcher(PiecesOf(kys)), Severity::Extreme, false});
}

void ProfanityDetector::AddWordList(const ChatProfanityConfigSO::WordList* list) {
    if (!list || !list->file) return;
    std::string lines = *list->file;
    // With "\r\n" this leaves an empty line between terms, which the loop skips.
    std::ranges::replace(lines, '\r', '\n');
    for (const std::string& line : Text::Split(lines, '\n')) {
        const std::string term = Text::Trim(line);
        if (term.empty() || term.starts_with('#')) continue;
        AddSingleTerm(term, list->severity, list->requiresTarget);
    }
}

void ProfanityDetector::AddSingleTerm(std::string_view term, Severity severity, bool requiresTarget) {
    const std::string normalized = TextNormalizer::Normalize(term);
    // A term made of punctuation alone normalizes to nothing and is dropped.
    if (Text::IsBlank(normalized)) return;
    _patterns.push_back({normalized, BuildSpacedPattern(normalized), SpacedTermMatcher(PiecesOf(normalized)), severity,
                         requiresTarget});
}

void ProfanityDetector::AddFallbackPatterns() {
    AddSingleTerm("fuck", Severity::High, false);
    AddSingleTerm("shit", Severity::High, false);
    AddSingleTerm("كلب", Severity::High, true);
    AddSingleTerm("غبي", Severity::Medium, true);
    // Digits are folded like those in messages: this is stored as "hmar", and the next as "kra".
    AddSingleTerm("7mar", Severity::Medium, false);
    AddSingleTerm("5ra", Severity::High, false);
}

std::string ProfanityDetector::BuildSpacedPattern(std::string_view normalizedTerm) {
    std::string body;
    const std::vector<std::u32string> pieces = PiecesOf(normalizedTerm);
    for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
        for (const char32_t c : pieces[piece]) {
            body += "(?:";
            if (kSyntax.find(c) != std::u32string_view::npos) body += '\\';
            Text::Append(body, c);
            body += "\\s*)+";
        }
        // Words need at least one blank between them, while the letters of one word need none.
        if (piece + 1 < pieces.size()) body += "\\s+";
    }
    return "(^|\\s)" + body + "(?=\\s|$)";
}

int ProfanityDetector::Evaluate(std::string_view normalizedText) const {
    const bool target = TargetDetector::ContainsTarget(normalizedText);
    int score = 0;
    for (const ProfanityPattern& pattern : _patterns) {
        if (!pattern.matcher.Matches(normalizedText)) continue;
        if (!pattern.RequiresTarget || target) score += static_cast<int>(pattern.Severity);
        // The factor applies to the whole running total at each match, and the cast drops the
        // fraction. High then Low gives 5, 7, 8, 12, capped to 10; Low then High gives 1, 1, 6, 9,
        // so list order can change the result.
        if (target) score = static_cast<int>(static_cast<float>(score) * 1.5f);
        // Past a ban nothing changes, and the running product would overflow on long lists.
        score = std::min(score, ModerationLogic::kBanScore);
    }
    return score;
}
