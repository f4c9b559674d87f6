/*
 * Hashes passwords with Argon2id through libsodium and checks them against stored hashes, with the
 * library initialised before either.
 */
#include "server/backend/store/Passwords.h"

#include <stdexcept>

#include <sodium.h>

namespace backend {
namespace {

// sodium_init gives 1 when it has run already, so only a negative result is a failure.
void RequireSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised.");
}

}  // namespace

std::string HashPassword(std::string_view password, PasswordCost cost) {
    RequireSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), cost.passes, cost.memoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("Not enough memory to hash a password.");
    }
    return hash;
}

bool PasswordMatches(const std::string& hash, std::string_view password) {
    RequireSodium();
    // The cost is read from the hash itself, so hashes made at another cost still match.
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace backend
