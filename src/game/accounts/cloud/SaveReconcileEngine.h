#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/playerdata/conflicts/SaveDecision.h"

struct PlayerProgressV2;
struct SaveEnvelopeV2;

/// Decides which of a local save and its cloud copy wins. It changes nothing: the data store applies the decision.
namespace SaveReconcileEngine {

/// Either envelope may be null. One that is invalid, or somebody else's, makes a conflict.
SaveDecision Reconcile(const SaveEnvelopeV2* localEnvelope, const SaveEnvelopeV2* cloudEnvelope,
                       std::string_view sessionUserId);

/// Whether the player has earned or chosen anything that a new record does not have.
bool HasRealProgress(const PlayerProgressV2& progress);

}  // namespace SaveReconcileEngine

/// How reading the cloud copy went.
enum class SaveReconcileCloudState { LoadedValid, NotFound, CorruptJson, ReadFailed };

/// The way into the engine. It refuses to decide after a failed read, which must never pass for an empty cloud.
namespace SaveReconcileCallerContract {

std::optional<SaveDecision> TryDecide(SaveReconcileCloudState cloudState, const SaveEnvelopeV2* localEnvelope,
                                      const SaveEnvelopeV2* cloudEnvelope, std::string_view sessionUserId,
                                      std::string& notInvokedReason);

/// Whether the decision is a conflict that the data store does not settle by itself.
bool IsBlockingConflict(const SaveDecision& decision);

}  // namespace SaveReconcileCallerContract
