/*
 * Draws the recent achievements into prepared rows, or the "none" text in place of their root. The
 * widgets belong to the caller, and the list only refers to them.
 */
#include "game/social/profile/AchievementList.h"

#include "engine/core/Text.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/playerdata/records/ProfileData.h"

void AchievementList::HideRows() const {
    for (Object* row : rows) SetActive(row, false);
}

void AchievementList::Show(const std::vector<RecentAchievement>& achievements) const {
    const std::string language = Text::ToLower(Preferences::GetString("lang"));
    if (achievements.empty()) {
        SetActive(noneText, true);
        SetActive(root, false);
        return;
    }
    SetActive(noneText, false);
    SetActive(root, true);
    const bool english = language == "en";
    // Stops at the shorter of the two lists. Rows past the last achievement are not hidden here,
    // so HideRows has to run first when an earlier showing may have filled more.
    for (size_t i = 0; i < achievements.size() && i < rows.size(); ++i) {
        SetActive(rows[i], true);
        if (i >= labels.size() || !labels[i]) continue;
        Label& label = *labels[i];
        label.format.font = english ? englishFont : arabicFont;
        label.SetText(english ? achievements[i].descriptionEN : achievements[i].descriptionAR);
    }
}
