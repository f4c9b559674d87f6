#pragma once

/// The values of an envelope's and a registry row's `accountKind`.
namespace AccountKind {

inline constexpr const char* kGuest = "guest";
inline constexpr const char* kEmail = "email";
inline constexpr const char* kUnknown = "unknown";
inline constexpr const char* kProvisional = "provisional";  ///< the signed-out slot

inline const char* Of(bool isGuest) {
    return isGuest ? kGuest : kEmail;
}

}  // namespace AccountKind
