/*
 * Plays the player's part in permission requests: each one is answered at once with the preset
 * answer and remembered by name.
 */
#include "engine/platform/Permissions.h"

#include <map>
#include <string>

#include "engine/core/RunLocal.h"

namespace platform {

namespace {

struct Permissions {
    Answer answer = Answer::Granted;
    // std::less<> lets `find` take a string_view without building a string.
    std::map<std::string, Answer, std::less<>> states;
};

RunLocal<Permissions> permissions;

}  // namespace

Answer PermissionState(std::string_view name) {
    const auto found = permissions->states.find(name);
    return found == permissions->states.end() ? Answer::NoAnswer : found->second;
}

bool HasPermission(std::string_view name) {
    return PermissionState(name) == Answer::Granted;
}

void RequestPermission(std::string_view name) {
    permissions->states.insert_or_assign(std::string(name), permissions->answer);
}

void AnswerPermissionRequests(Answer answer) {
    permissions->answer = answer;
    // Earlier answers are forgotten, so each name reads NoAnswer until it is requested again.
    permissions->states.clear();
}

}  // namespace platform
