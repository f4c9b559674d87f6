#pragma once

#include "net/wire/Messages.h"

/// The ids of the views that every device builds itself: `object.Add<rooms::View>(kGameManagerView)`.
inline constexpr rooms::ViewId kSceneManagerView = 1;
inline constexpr rooms::ViewId kGameManagerView = 2;
inline constexpr rooms::ViewId kRoleplayManagerView = 3;
