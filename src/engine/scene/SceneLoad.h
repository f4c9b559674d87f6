#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"

/// A scene on its way in. It replaces the current one at the start of a later frame, so that whatever announces the
/// load has been drawn by then.
struct SceneLoad {
    enum class Status { Loading, Loaded, Failed };

    bool IsDone() const { return status != Status::Loading; }

    std::string key;
    Status status = Status::Loading;
    float progress = 0;  ///< 0 to 1
    std::string error;   ///< why it failed
};

namespace scene {

/// Starts to load a scene of the content catalogue. Loads finish in the order they were asked for.
/// An unknown key fails and leaves the current scene as it is.
std::shared_ptr<const SceneLoad> Load(std::string key);

/// The key of the current scene.
const std::string& Name();

/// Raised with the key after the new scene's create and enable hooks, and before its start hooks.
extern Event<const std::string&> OnLoaded;

/// Moves the oldest load on, and tells whether it replaced the scene. The application does this at the start of each
/// frame.
bool AdvanceLoading();

}  // namespace scene
