#pragma once

#include <string>
#include <utility>

enum class SaveDecisionAction {
    Apply,     ///< the cloud copy replaces the local save
    Keep,      ///< the local save stays, acknowledged at the cloud copy's version
    Upload,    ///< the local save stays, and is to replace the cloud copy
    Conflict,  ///< both are archived before one is chosen
    NoOp,
};

enum class SaveConflictDisplayPreference { None, Cloud };

/// The outcome of comparing the local save with the cloud copy.
struct SaveDecision {
    SaveDecisionAction action = SaveDecisionAction::NoOp;
    std::string reason = "both-missing";
    bool archiveLocal = false;
    bool archiveCloud = false;
    SaveConflictDisplayPreference displayPreference = SaveConflictDisplayPreference::None;

    SaveDecision() = default;
    SaveDecision(SaveDecisionAction action, std::string reason) : action(action), reason(std::move(reason)) {
        if (action == SaveDecisionAction::Conflict) Archive(true, true);
    }

    static SaveDecision Conflict(std::string reason, bool archiveLocal, bool archiveCloud) {
        SaveDecision decision(SaveDecisionAction::Conflict, std::move(reason));
        decision.Archive(archiveLocal, archiveCloud);
        return decision;
    }

private:
    void Archive(bool local, bool cloud) {
        archiveLocal = local;
        archiveCloud = cloud;
        displayPreference = cloud ? SaveConflictDisplayPreference::Cloud : SaveConflictDisplayPreference::None;
    }
};
