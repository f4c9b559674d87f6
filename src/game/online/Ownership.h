#pragma once

#include "net/rooms/View.h"

/// Whether a component belongs to this device's player. Whatever has no network view does.
inline bool IsOwnedLocally(const Component& part) {
    const auto* view = part.GetInParent<rooms::View>();
    return !view || view->IsMine();
}
