#pragma once

#include <algorithm>
#include <deque>
#include <string>

namespace TandemMode {

struct TandemStageProgress {
    std::string stageId;
    int highScore = 0;
    bool completed = false;
    int starsEarned = 0;

    static void Fields(auto& self, auto&& field) {
        field("stageId", self.stageId);
        field("highScore", self.highScore);
        field("completed", self.completed);
        field("starsEarned", self.starsEarned);
    }
};

struct TandemProgressData {
    std::deque<TandemStageProgress> stages;

    /// Adds an entry for a stage that has none. References to the other entries stay valid.
    TandemStageProgress& GetStage(const std::string& stageId) {
        const auto found = std::ranges::find(stages, stageId, &TandemStageProgress::stageId);
        return found != stages.end() ? *found : stages.emplace_back(TandemStageProgress{stageId});
    }

    static void Fields(auto& self, auto&& field) { field("stages", self.stages); }
};

}  // namespace TandemMode
