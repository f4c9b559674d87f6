/*
 * Lists the reasons for a refused sign-in or sign-up as constants, and declares the functions that
 * choose one from an exception. Each reason pairs a string-table key with an English fallback and,
 * where an input is to blame, the field to mark. The forms use the constants directly for their
 * own checks, and the mappers for failed requests.
 */
#pragma once

#include <exception>

/// A reason why signing in failed, as the player is told it.
struct SignInError {
    /// The input that is to blame.
    enum class Field { None, Email, Password, Confirmation, Username };

    // The constants below point both members at string literals, which live as long as the
    // program, so copies of them stay valid.
    const char* key;       ///< in the splash scene's string table
    const char* fallback;  ///< in English
    // None marks no input, as for kOffline, where no field is at fault.
    Field field = Field::None;
};

namespace SignInErrors {

inline constexpr SignInError kOffline{"auth.offline", "No internet connection — check your network and try again."};
inline constexpr SignInError kServerError{"auth.server_error", "Server error — try again later."};
inline constexpr SignInError kTooManyAttempts{"auth.too_many_attempts",
                                              "Too many attempts to sign in. Wait a while, then try again."};
inline constexpr SignInError kWrongPassword{"auth.wrong_password", "Wrong password.", SignInError::Field::Password};
// Used by the local length check and also for a refusal whose text says that the password is too
// short.
inline constexpr SignInError kPasswordMin{"auth.password_min", "Password must be at least 8 characters.",
                                          SignInError::Field::Password};
inline constexpr SignInError kPasswordInvalid{"auth.password_invalid", "The password does not meet the requirements.",
                                              SignInError::Field::Password};
inline constexpr SignInError kAccountNotFound{"auth.account_not_found", "No account exists with this email.",
                                              SignInError::Field::Email};
inline constexpr SignInError kEmailInUse{"auth.email_in_use",
                                         "This email is already in use. Log in instead or use another email.",
                                         SignInError::Field::Email};
inline constexpr SignInError kInvalidEmail{"auth.invalid_email", "Invalid email format.", SignInError::Field::Email};
inline constexpr SignInError kUsernameRequired{"auth.username_required", "Enter a username.",
                                               SignInError::Field::Username};
// Comes from comparing the two password fields on the form; the request mappers do not return it.
inline constexpr SignInError kPasswordMismatch{"auth.password_mismatch", "Passwords do not match.",
                                               SignInError::Field::Confirmation};
inline constexpr SignInError kUsernameUnavailable{"auth.username_unavailable", "This username is already in use.",
                                                  SignInError::Field::Username};

/// Whether the request never got a proper answer.
bool ContainsNetworkException(const std::exception& error);

// Gives kOffline before looking at the refusal, since a timeout can be a BackendError as well.
SignInError OfLoginRequest(const std::exception& error);

/// While `creatingEmailCredential`, a wrong password means that the address is somebody's already.
SignInError OfSignUpRequest(const std::exception& error, bool creatingEmailCredential);

}  // namespace SignInErrors
