#pragma once

#include <stdexcept>

/// Stored or received data is malformed, or does not belong where it was found.
class InvalidDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
