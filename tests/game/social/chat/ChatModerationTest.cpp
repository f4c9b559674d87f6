/*
 * Runs chat texts through the filter and its parts: normalizing, matching a term whose letters are
 * spread out, scoring, and turning the score into an action. Most tests walk a table of rows and
 * print the text of a row that fails. The parts are also checked by themselves, so that a wrong
 * action can be traced to one of them. The last test uses sizes that would bring out slow matching
 * and overflow.
 */
#include <gmock/gmock.h>

#include "game/social/chat/moderation/ChatFilterService.h"
#include "game/social/chat/moderation/ModerationLogic.h"
#include "game/social/chat/moderation/TextNormalizer.h"

using namespace testing;

namespace {

// The action is what the tests compare, so the text that `ProcessMessage` writes through its
// second argument is dropped.
ModerationAction Decide(const ChatFilterService& filter, std::string_view text) {
    std::string normalized;
    return filter.ProcessMessage(text, normalized);
}

// A run of three is cut to two, as "KKKYYYSSS" gives "kkyyss", so the matcher still has to accept
// doubled letters. A dot parts letters like a space does, but the zero-width U+200B goes without a
// trace and its neighbours join up.
TEST(ChatModeration, NormalizingFoldsCaseMarksArabicVariantsLookAlikesAndRepeats) {
    const struct {
        const char* text;
        const char* normalized;
    } cases[] = {
        {"K Y S", "k y s"},
        {"k.y.s", "k y s"},
        {"KKKYYYSSS", "kkyyss"},
        {"café", "cafe"},
        {"\uFEE3\uFEAE\uFEA3\uFE92\uFE8E", "مرحبا"},  // presentation forms
        {"\u0623\u0646\u062A\u064E \u0629\u0640\u0649", "انت هي"},
        {"\u0663 \u06F7", "e h"},  // Arabic-Indic three, extended seven
        {"h@ck3r!! 2 9", "hackerii"},
        {"a\u200Bb  \t c", "ab c"},
        {"", ""},
        {"\xFF\xFEok", "ok"},  // invalid bytes read as U+FFFD, which becomes a space
    };
    for (const auto& [text, normalized] : cases) EXPECT_EQ(TextNormalizer::Normalize(text), normalized) << text;
}

TEST(ChatModeration, TheSpacedPatternReadsAsTheWholeWordWithItsLettersSpreadOrDoubled) {
    EXPECT_EQ(ProfanityDetector::BuildSpacedPattern("kys"), R"((^|\s)(?:k\s*)+(?:y\s*)+(?:s\s*)+(?=\s|$))");
    EXPECT_EQ(ProfanityDetector::BuildSpacedPattern(" ab  c "), R"((^|\s)(?:a\s*)+(?:b\s*)+\s+(?:c\s*)+(?=\s|$))");
    // A term is given word by word. Gaps are optional inside a word and required between words: "a
    // b   c" fits `ab`, `c`, while "abc" does not.
    const SpacedTermMatcher kys({U"kys"});
    const SpacedTermMatcher twoWords({U"ab", U"c"});
    const struct {
        const SpacedTermMatcher& matcher;
        const char* text;
        bool matches;
    } cases[] = {
        {kys, "kys", true},      {kys, "so kys now", true}, {kys, "k y s", true},     {kys, "kkyyss", true},
        {kys, "akys", false},    {kys, "kysa", false},      {kys, "ky", false},       {kys, "", false},
        {kys, "k y s ", true},   {twoWords, "ab c", true},  {twoWords, "abc", false}, {twoWords, "a b   c", true},
        {twoWords, "ab", false},
    };
    for (const auto& [matcher, text, matches] : cases) EXPECT_EQ(matcher.Matches(text), matches) << text;
}

TEST(ChatModeration, TheFallbackListGivesThePartsWorkedResults) {
    // With no config the service works from its fallback terms. The Arabic term passes by itself
    // and earns a warning once a word that addresses someone stands before it.
    const ChatFilterService filter;
    const struct {
        const char* text;
        ModerationAction action;
    } cases[] = {
        {"7mar", ModerationAction::Censor},  {"shit", ModerationAction::Warn},
        {"fuck", ModerationAction::Mute},  // its "u" addresses someone: 5, then 7
        {"K.Y.S", ModerationAction::Ban},    {"غبي", ModerationAction::Allow},
        {"انت غبي", ModerationAction::Warn}, {"hello there", ModerationAction::Allow},
        {"skys", ModerationAction::Allow},
    };
    for (const auto& [text, action] : cases) EXPECT_EQ(Decide(filter, text), action) << text;
}

TEST(ChatModeration, DecisionsAreStrictAtTheirThresholds) {
    // A score equal to a limit still gets the milder action: 9 mutes while 10 bans.
    EXPECT_EQ(ModerationLogic::Decide(10), ModerationAction::Ban);
    EXPECT_EQ(ModerationLogic::Decide(9), ModerationAction::Mute);
    EXPECT_EQ(ModerationLogic::Decide(6), ModerationAction::Warn);
    EXPECT_EQ(ModerationLogic::Decide(3), ModerationAction::Censor);
    EXPECT_EQ(ModerationLogic::Decide(1), ModerationAction::Allow);
}

TEST(ChatModeration, AWordListReplacesTheFallbackAndSkipsCommentsAndBlankLines) {
    ChatProfanityConfigSO config;
    config.lists.push_back({.file = "# a comment\r\n\r\n  badword  \nworse\n", .severity = Severity::Medium});
    config.lists.push_back({.name = "no file"});
    const ProfanityDetector detector(&config);
    std::vector<std::string> names;
    for (const ProfanityPattern& pattern : detector.Patterns()) names.push_back(pattern.Name);
    // "kys" stands in neither list, so the detector adds it to the words it is given.
    EXPECT_THAT(names, ElementsAre("badword", "worse", "kys"));
    EXPECT_EQ(detector.Evaluate("a badword"), 3);
}

TEST(ChatModeration, ALongTextOrALongListNeitherOverflowsNorTakesLong) {
    // A peer's message of a million letters, spaced as the pattern's repeats like best.
    std::string flood;
    for (int i = 0; i < 500'000; ++i) flood += "k ";
    const ChatFilterService filter;
    EXPECT_EQ(Decide(filter, flood + "y s"), ModerationAction::Ban);
    // Without the closing "y s" no start can succeed, which is the costly case: a search that
    // backtracks from each blank would take time quadratic in the length.
    EXPECT_EQ(Decide(filter, flood), ModerationAction::Allow);

    // Every term matches a text that addresses someone: the running product saturates instead of wrapping.
    ChatProfanityConfigSO config;
    std::string terms;
    for (int i = 0; i < 80; ++i) terms += "you\n";
    config.lists.push_back({.file = terms, .severity = Severity::Low});
    EXPECT_EQ(ProfanityDetector(&config).Evaluate("you"), ModerationLogic::kBanScore);
}

}  // namespace
