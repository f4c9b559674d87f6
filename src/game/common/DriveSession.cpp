/*
 * Keeps the current session in one file-local reference; the first claim holds while it is set.
 */
#include "game/common/DriveSession.h"

#include "engine/core/Ref.h"

namespace {

Ref<DriveSession> current;

}  // namespace

DriveSession* DriveSession::Current() {
    return current;
}

void DriveSession::Claim(DriveSession& session) {
    if (!current) current = &session;
}
