#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace backend {

/// How hard Argon2id works on one password.
struct PasswordCost {
    unsigned passes = 2;
    std::size_t memoryBytes = 64 << 20;

    /// The least that the algorithm allows. It protects nothing, and is for tests.
    static PasswordCost Minimal() { return {1, 8 << 10}; }
};

/// The hash carries its salt and its cost.
std::string HashPassword(std::string_view password, PasswordCost cost);
bool PasswordMatches(const std::string& hash, std::string_view password);

}  // namespace backend
