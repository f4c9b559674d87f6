/*
 * Builds the list of stages from the database and the player's saved progress, and passes the
 * chosen stage on through two statics of TandemDriftMode. Opening the list rebuilds its rows, so
 * they show the progress saved by then. A pick stores the stage and its replay name, then loads
 * the same scene again, where the start code finds a stage set and leaves the list closed.
 */
#include "game/modes/tandem/TandemStageSelectUI.h"

#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/widgets/Button.h"
#include "game/common/DriveSession.h"
#include "game/common/loading/SceneLoader.h"
#include "game/modes/tandem/TandemDriftMode.h"
#include "game/playerdata/DataHandler.h"
#include "game/playerdata/SavedData.h"

namespace TandemMode {

namespace {

/// A part of a row, by its name anywhere below the row or by its path.
Object* PartOf(Object& row, const std::string& path) {
    return path.find('/') == std::string::npos ? row.FindDescendant(path) : row.Find(path);
}

void SetLabel(Object& row, const std::string& path, Caption text) {
    Object* part = PartOf(row, path);
    // The search takes in inactive objects, so a label that the row keeps hidden still gets its
    // text.
    if (auto* label = part ? part->GetInChildren<Label>(Search::IncludeInactive) : nullptr)
        label->SetText(std::move(text));
}

void ShowStars(Object& row, const std::string& path, int stars) {
    Object* parent = PartOf(row, path);
    if (!parent) return;
    // Two stars turn children 0 and 1 on and child 2 off; children past the third are left as they
    // are.
    for (int index = 0; index < std::min(parent->ChildCount(), 3); ++index)
        parent->Child(index)->SetActive(index < stars);
}

}  // namespace

void TandemStageSelectUI::OnCreate() {
    if (backButton) backButton->onClick.Add(*this, &TandemStageSelectUI::Back);
}

void TandemStageSelectUI::OnStart() {
    // Until a stage is picked in this run of the game, a tandem drive begins at the ladder.
    if (TandemDriftMode::NextStage->get()) return;
    // Remembered for Back: a list opened here has no pause panel behind it, so leaving it goes to
    // the garage.
    openedAtStart = true;
    Show();
}

void TandemStageSelectUI::Show() {
    SetActive(panel, true);
    if (menu) menu->FreezeTime();
    RefreshStages();
}

// Leaves the game's time alone, so it is still stopped when Back brings up the pause panel.
void TandemStageSelectUI::Hide() {
    SetActive(panel, false);
}

void TandemStageSelectUI::Back() {
    Hide();
    if (!menu) return;
    if (openedAtStart) return menu->BackToGarage();
    SetActive(menu->PausePanel(), true);
}

void TandemStageSelectUI::RefreshStages() {
    if (!stageDatabase || !stageListParent || !stageButtonPrefab) return;
    // Old rows go first, or a second Show would list the stages twice.
    stageListParent->DestroyChildren();
    for (const StagePtr& stage : stageDatabase->stages) {
        const bool unlocked = IsStageUnlocked(*stage);
        const TandemStageProgress* progress = GetStageProgress(stage->stageId);
        Object& row = scene::Instantiate(stageButtonPrefab, *stageListParent);
        row.name = stage->stageId;
        row.SetActive(true);
        // The names are the game's own, so an Arabic game shows them in Arabic.
        const bool bilingual = !stage->displayNameArabic.empty();
        SetLabel(row, nameTextPath,
                 bilingual ? Caption::Bilingual(stage->displayName, stage->displayNameArabic) : stage->displayName);
        const bool scored = progress && progress->highScore > 0;
        SetLabel(row, highScoreTextPath, scored ? Format::Grouped(progress->highScore) : "---");
        ShowStars(row, starsParentPath, progress ? progress->starsEarned : 0);
        SetActive(PartOf(row, lockIconPath), !unlocked);
        if (auto* button = row.GetInChildren<Button>(Search::IncludeInactive)) {
            button->interactable = unlocked;
            // The lambda holds its own shared pointer, so the stage outlives a change of database
            // while the row exists.
            button->onClick.Add(*this, [this, stage] { OnStageSelected(stage); });
        }
    }
}

// A stage of order 3 needs the stage of order 2 completed. With no stage at the order before, it
// is open; without a player record, just the default stages and order 0 are.
bool TandemStageSelectUI::IsStageUnlocked(const TandemStageData& stage) const {
    if (stage.unlockedByDefault || stage.stageOrder == 0) return true;
    ::PlayerData* record = SavedData::TryGetPlayerData();
    if (!stageDatabase || !record) return false;
    const StagePtr previous = stageDatabase->GetStageByOrder(stage.stageOrder - 1);
    if (!previous) return true;
    return record->tandemProgress.GetStage(previous->stageId).completed;
}

// The result points into the record's own list, so use it before that list changes.
const TandemStageProgress* TandemStageSelectUI::GetStageProgress(const std::string& stageId) const {
    const ::PlayerData* record = SavedData::TryGetPlayerData();
    if (!record) return nullptr;
    const auto& stages = record->tandemProgress.stages;
    const auto found = std::ranges::find(stages, stageId, &TandemStageProgress::stageId);
    return found != stages.end() ? &*found : nullptr;
}

void TandemStageSelectUI::OnStageSelected(const StagePtr& stage) {
    if (!stage) return;
    *TandemDriftMode::NextStage = stage;
    *TandemDriftMode::NextReplayFilename = stage->replayFilename;
    // Comes last because the loaded scene reads both statics.
    if (auto* loader = SceneLoader::Instance()) loader->LoadScene(scene::Name());
}

}  // namespace TandemMode
