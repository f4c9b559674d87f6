/*
 * Fills one leaderboard row from plain values. SetData writes to each label and picture that the
 * row has and skips the ones that are not set. The name goes through OnEnterText, which picks the
 * font and direction from the script of the text, and the score through GroupThousands.
 */
#include "game/social/leaderboard/LeaderboardRowUI.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/common/language/LocaleFontSwitcher.h"

using SkarvelMirvo::Leaderboard::LeaderboardType;

// Builds the text from the last digit to the first, with a comma put in front before the fourth,
// seventh and later digits: 12345 grows as 5, 45, 345, 2,345 and 12,345.
std::string GroupThousands(int64_t score) {
    const bool negative = score < 0;
    // The magnitude of the smallest 64-bit value does not fit a signed one.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(score) : static_cast<uint64_t>(score);
    std::string digits;
    // The test for count == 0 runs the loop once for a score of 0, which gives "0" and not an
    // empty text.
    for (int count = 0; magnitude > 0 || count == 0; ++count) {
        if (count > 0 && count % 3 == 0) digits.insert(digits.begin(), ',');
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    }
    return negative ? "-" + digits : digits;
}

bool LeaderboardRowUI::ContainsArabic(const std::string& text) {
    return !text.empty() && LocaleFontSwitcher::ContainsArabic(text);
}

void LeaderboardRowUI::OnEnterText(const std::string& message) {
    if (!nameText) return;
    const bool arabic = ContainsArabic(message);
    nameText->format.font = arabic ? arabicFont : englishFont;
    nameText->format.direction = arabic ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    nameText->SetText(message);
}

void LeaderboardRowUI::SetData(int32_t rank, const std::string& playerName, int64_t score, int32_t playerLevel,
                               bool hasStar, bool isMe, LeaderboardType leaderboardType, const Sprite* avatar,
                               const Sprite* starSprite) {
    if (rankText) rankText->SetText(std::to_string(rank));
    OnEnterText(playerName);
    if (scoreText) scoreText->SetText(GroupThousands(score));
    if (levelText) levelText->SetText(std::to_string(playerLevel));
    // Without an avatar the picture keeps what it showed before.
    if (avatarImage && avatar) avatarImage->sprite = *avatar;
    if (starIcon) {
        if (starSprite) starIcon->sprite = *starSprite;
        starIcon->GetObject().SetActive(hasStar);
    }
    SetActive(meHighlight, isMe);
    SetActive(meShare, isMe);
    const Sprite* medals[] = {&GoldSprite, &SilverSprite, &BronzeSprite};
    // Ranks 1 to 3 pick medals 0 to 2; any other rank leaves rankImage as it is.
    if (rankImage && rank >= 1 && rank <= 3 && *medals[rank - 1]) rankImage->sprite = *medals[rank - 1];
    if (GoldSpendIcon) GoldSpendIcon->GetObject().SetActive(leaderboardType == LeaderboardType::TopSpender);
    if (nameText && scoreText) {
        nameText->color = theme::kWhite;
        scoreText->color = theme::kWhite;
    }
}
