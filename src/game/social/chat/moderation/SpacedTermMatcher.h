#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Finds a term as a whole word of a text, its letters each repeated or followed by blanks, as the pattern
/// "(^|\s)(?:k\s*)+(?:y\s*)+(?:s\s*)+(?=\s|$)" does. It runs the pattern's automaton over the text once, with a set
/// of states, so its time is linear in the text and its stack flat, whatever the text.
class SpacedTermMatcher {
public:
    SpacedTermMatcher() = default;
    /// `pieces` are the term's words, split at blanks.
    explicit SpacedTermMatcher(const std::vector<std::u32string>& pieces);

    bool Matches(std::string_view text) const;

private:
    /// One step of the pattern: a letter with the blanks after it, once or more, or the blanks between two words.
    struct Step {
        char32_t letter = 0;  ///< 0 for the blanks between words
    };

    std::vector<Step> steps;
};
