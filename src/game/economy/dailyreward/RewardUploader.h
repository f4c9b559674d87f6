#pragma once

#include <memory>
#include <optional>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "net/treestore/JsonTreeStore.h"

struct RewardsData;

/// A designer's tool, in none of the game's scenes: copies both reward weeks into the tree store, under
/// "RewardCycles", and names "WeekA" the active week under "DailyRewardConfig"/"ActiveWeek".
class RewardUploader : public Component {
public:
    std::shared_ptr<const RewardsData> rewardsData;
    /// The data folder's store when not set.
    std::optional<JsonTreeStore> database;

    /// Both weeks must hold seven days; else nothing is written. The writes are not awaited.
    void UploadToFirebase();

private:
    void OnStart() override;
    Task<> CheckAndUpload();
};
