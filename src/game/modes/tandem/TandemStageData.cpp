/*
 * Looks up ladder stages by scanning the list from its start. Both scans dereference the entries
 * they pass, so the list must not hold null pointers.
 */
#include "game/modes/tandem/TandemStageData.h"

#include <algorithm>

namespace TandemMode {

StagePtr TandemStageDatabase::GetStage(const std::string& stageId) const {
    const auto found = std::ranges::find(stages, stageId, [](const StagePtr& stage) { return stage->stageId; });
    return found != stages.end() ? *found : nullptr;
}

StagePtr TandemStageDatabase::GetStageByOrder(int order) const {
    const auto found = std::ranges::find(stages, order, [](const StagePtr& stage) { return stage->stageOrder; });
    return found != stages.end() ? *found : nullptr;
}

}  // namespace TandemMode
