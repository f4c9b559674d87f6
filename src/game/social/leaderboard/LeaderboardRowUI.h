#pragma once

#include "engine/scene/Component.h"
#include "engine/text/Font.h"
#include "engine/ui/Sprite.h"
#include "game/social/leaderboard/LeaderboardTypes.h"

class Label;
class Picture;

/// One record of the leaderboard panel, in the list or on the podium.
class LeaderboardRowUI : public Component {
public:
    Ref<Label> rankText;
    Ref<Label> nameText;
    Ref<Label> scoreText;
    Ref<Label> levelText;
    Ref<Picture> avatarImage;
    Ref<Picture> starIcon;
    Ref<Picture> GoldSpendIcon;
    Ref<Object> meHighlight;
    Ref<Object> meShare;  ///< a mark only
    Sprite GoldSprite;
    Sprite SilverSprite;
    Sprite BronzeSprite;
    Ref<Picture> rankImage;
    Font englishFont = Font::Latin;
    Font arabicFont = Font::Arabic;

    void SetData(int32_t rank, const std::string& playerName, int64_t score, int32_t playerLevel, bool hasStar,
                 bool isMe, SkarvelMirvo::Leaderboard::LeaderboardType leaderboardType, const Sprite* avatar,
                 const Sprite* starSprite);
    /// Writes the name in the font and direction of its script.
    void OnEnterText(const std::string& message);
    static bool ContainsArabic(const std::string& text);
};

/// "12,345": the score with thousands grouped.
std::string GroupThousands(int64_t score);
