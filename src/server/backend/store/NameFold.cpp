#include "server/backend/store/NameFold.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Text.h"

namespace backend {
namespace {

/// Characters that show nothing of their own: zero-width spaces and joiners, direction marks, the soft hyphen, the
/// byte order mark, variation selectors, fillers, and the Arabic tatweel, which only stretches a word.
bool ShowsNothing(char32_t c) {
    return c == 0x00AD || c == 0x034F || c == 0x061C || c == 0x0640 || c == 0x115F || c == 0x1160 || c == 0x180E ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           c == 0x3164 || c == 0xFEFF || c == 0xFFA0 || (c >= 0xFE00 && c <= 0xFE0F);
}

/// Letters that look like a lower-case Latin letter or an Arabic one, after case folding. Sorted by code point.
constexpr auto kLookAlikes = std::to_array<std::pair<char32_t, char32_t>>({
    {0x0131, U'i'},    // dotless i
    {0x01C0, U'l'},    // dental click
    {0x0251, U'a'},    // Latin alpha
    {0x0261, U'g'},    // script g
    {0x0269, U'i'},    // Latin iota
    {0x03B1, U'a'},    // Greek alpha
    {0x03B2, U'b'},    // beta
    {0x03B5, U'e'},    // epsilon
    {0x03B7, U'n'},    // eta
    {0x03B9, U'i'},    // iota
    {0x03BA, U'k'},    // kappa
    {0x03BD, U'v'},    // nu
    {0x03BF, U'o'},    // omicron
    {0x03C1, U'p'},    // rho
    {0x03C2, U'c'},    // final sigma
    {0x03C4, U't'},    // tau
    {0x03C5, U'u'},    // upsilon
    {0x03C7, U'x'},    // chi
    {0x03C9, U'w'},    // omega
    {0x03F2, U'c'},    // lunate sigma
    {0x03F3, U'j'},    // yot
    {0x0430, U'a'},    // Cyrillic a
    {0x0432, U'b'},    // ve, as its capital reads
    {0x0435, U'e'},    // ie
    {0x043A, U'k'},    // ka
    {0x043C, U'm'},    // em
    {0x043D, U'h'},    // en, as its capital reads
    {0x043E, U'o'},    // o
    {0x0440, U'p'},    // er
    {0x0441, U'c'},    // es
    {0x0442, U't'},    // te
    {0x0443, U'y'},    // u
    {0x0445, U'x'},    // ha
    {0x0455, U's'},    // dze
    {0x0456, U'i'},    // Byelorussian-Ukrainian i
    {0x0458, U'j'},    // je
    {0x04BB, U'h'},    // shha
    {0x04CF, U'l'},    // palochka
    {0x0501, U'd'},    // komi de
    {0x051B, U'q'},    // qa
    {0x051D, U'w'},    // we
    {0x0570, U'h'},    // Armenian ho
    {0x0578, U'n'},    // vo
    {0x057D, U'u'},    // seh
    {0x0585, U'o'},    // oh
    {0x0622, 0x0627},  // alef with madda above, as plain alef
    {0x0623, 0x0627},  // alef with hamza above
    {0x0625, 0x0627},  // alef with hamza below
    {0x0649, 0x064A},  // alef maksura, as yeh
    {0x0671, 0x0627},  // alef wasla
    {0x06A9, 0x0643},  // keheh, as kaf
    {0x06AA, 0x0643},  // swash kaf
    {0x06BE, 0x0647},  // heh doachashmee
    {0x06C1, 0x0647},  // heh goal
    {0x06CC, 0x064A},  // Farsi yeh
    {0x06D2, 0x064A},  // yeh barree
    {0x06D5, 0x0647},  // ae
    {0x1D00, U'a'},    // small capital a
    {0x1D0F, U'o'},    // small capital o
    {0x1D1C, U'u'},    // small capital u
    {0x1D20, U'v'},    // small capital v
});
static_assert(std::ranges::is_sorted(kLookAlikes));

/// Ranges of capitals that each sit just before their small letter, every second code point from `first`.
struct CasePairs {
    char32_t first;
    char32_t last;
};
constexpr CasePairs kCasePairs[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177}, {0x0179, 0x017E},
    {0x0460, 0x0481}, {0x048A, 0x04BF}, {0x04C1, 0x04CE}, {0x04D0, 0x052F},
};

/// Lower case for the Latin, Greek, Cyrillic and Armenian letters.
char32_t LowerCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return c + 32;  // Greek
    if (c >= 0x0410 && c <= 0x042F) return c + 32;                 // Cyrillic
    if (c >= 0x0400 && c <= 0x040F) return c + 80;
    if (c >= 0x0531 && c <= 0x0556) return c + 48;  // Armenian
    if (c == 0x0130) return U'i';                   // dotted capital I
    if (c == 0x0178) return 0xFF;                   // capital y with diaeresis
    if (c == 0x04C0) return 0x04CF;                 // palochka
    for (const CasePairs& pairs : kCasePairs) {
        if (c >= pairs.first && c <= pairs.last && (c - pairs.first) % 2 == 0) return c + 1;
    }
    return c;
}

char32_t Fold(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;              // full-width forms of ASCII
    if (c >= 0x0660 && c <= 0x0669) c = U'0' + (c - 0x0660);  // Arabic-Indic digits
    if (c >= 0x06F0 && c <= 0x06F9) c = U'0' + (c - 0x06F0);  // Eastern Arabic-Indic digits
    c = LowerCase(c);
    const auto found = std::ranges::lower_bound(kLookAlikes, c, {}, &std::pair<char32_t, char32_t>::first);
    return found != kLookAlikes.end() && found->first == c ? found->second : c;
}

}  // namespace

std::string FoldName(std::string_view name) {
    std::string folded;
    while (!name.empty()) {
        const char32_t c = Text::TakeCodePoint(name);
        if (!ShowsNothing(c)) Text::Append(folded, Fold(c));
    }
    return folded;
}

}  // namespace backend
