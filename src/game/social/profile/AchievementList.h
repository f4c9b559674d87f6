#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/text/Font.h"

class Label;
class Object;
struct RecentAchievement;

/// The recent achievements of a profile, as rows of labels. English shows only where the stored language is "en".
struct AchievementList {
    std::vector<Ref<Label>>& labels;
    std::vector<Ref<Object>>& rows;
    Object* noneText;  ///< shown when there is none
    Object* root;      ///< holds the rows
    Font englishFont;
    Font arabicFont;

    void HideRows() const;
    void Show(const std::vector<RecentAchievement>& achievements) const;
};
