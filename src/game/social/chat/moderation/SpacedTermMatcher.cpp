#include "game/social/chat/moderation/SpacedTermMatcher.h"

#include "engine/core/Text.h"

SpacedTermMatcher::SpacedTermMatcher(const std::vector<std::u32string>& pieces) {
    for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
        if (piece > 0) steps.push_back({});
        for (const char32_t letter : pieces[piece]) steps.push_back({letter});
    }
}

bool SpacedTermMatcher::Matches(std::string_view text) const {
    if (steps.empty()) return false;
    const std::u32string codePoints = Text::Decode(text);
    // active[k]: the first k steps have matched, ending at the current position, and step k may go on.
    std::vector<char> active(steps.size() + 1, 0);
    std::vector<char> next(steps.size() + 1, 0);
    for (std::size_t at = 0;; ++at) {
        // A match may start at the beginning of the text or after a blank.
        active[0] = at == 0 || Text::IsWhiteSpace(codePoints[at - 1]);
        const bool atWordEnd = at == codePoints.size() || Text::IsWhiteSpace(codePoints[at]);
        if (active[steps.size()] && atWordEnd) return true;
        if (at == codePoints.size()) return false;

        const char32_t c = codePoints[at];
        const bool blank = Text::IsWhiteSpace(c);
        std::fill(next.begin(), next.end(), 0);
        for (std::size_t k = 0; k <= steps.size(); ++k) {
            if (!active[k]) continue;
            // Staying in step k: a letter takes blanks or itself again; the gap between words takes blanks.
            if (k > 0 && (blank || c == steps[k - 1].letter)) next[k] = 1;
            // Entering step k + 1.
            if (k < steps.size()) {
                const char32_t wanted = steps[k].letter;
                if (wanted == 0 ? blank : c == wanted) next[k + 1] = 1;
            }
        }
        active.swap(next);
    }
}
