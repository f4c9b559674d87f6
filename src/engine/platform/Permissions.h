#pragma once

#include <string_view>

/// The permissions that the player grants the game, by their platform names, such as
/// "android.permission.RECORD_AUDIO". A desktop grants each as soon as it is asked for.
namespace platform {

enum class Answer { Granted, Denied, NoAnswer };

/// `NoAnswer` until the player has answered a request.
Answer PermissionState(std::string_view name);
bool HasPermission(std::string_view name);
void RequestPermission(std::string_view name);

/// For tests: how the player answers every request from now on.
void AnswerPermissionRequests(Answer answer);

}  // namespace platform
