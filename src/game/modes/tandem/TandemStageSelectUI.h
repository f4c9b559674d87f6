#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/modes/tandem/TandemStageData.h"

class Button;
class DriveMenu;

namespace TandemMode {

struct TandemStageProgress;

/// The ladder of stages: each row with its name, high score, stars and lock. A stage opens once the one before it was
/// played to its end. Choosing one hands it to the next tandem drive and loads the scene again.
class TandemStageSelectUI : public Component {
public:
    std::shared_ptr<const TandemStageDatabase> stageDatabase;
    Ref<Object> panel;            ///< the list's object, shown and hidden as a whole
    Ref<Object> stageListParent;  ///< holds the rows
    Template stageButtonPrefab;   ///< a row: a `Button` with the parts named below
    Ref<Button> backButton;
    Ref<DriveMenu> menu;  ///< for the way back: to the pause panel, or to the garage
    std::string nameTextPath = "NameText";
    std::string highScoreTextPath = "HighScoreText";
    std::string starsParentPath = "Stars";
    std::string lockIconPath = "LockIcon";

    /// Stops the game's time under it, as the pause panel does.
    void Show();
    void Hide();
    void RefreshStages();
    bool IsStageUnlocked(const TandemStageData& stage) const;
    /// Null without a record or an entry; adds none.
    const TandemStageProgress* GetStageProgress(const std::string& stageId) const;
    void OnStageSelected(const StagePtr& stage);
    /// Back to where the list was opened from.
    void Back();

private:
    void OnCreate() override;
    void OnStart() override;

    bool openedAtStart = false;
};

}  // namespace TandemMode
