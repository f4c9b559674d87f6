#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "net/wire/backend/BackendError.h"
#include "net/wire/backend/JsonBody.h"

namespace backend {

/// Gives what `read` makes of the body of an answer. A body that is not what it expects is an I/O error.
template <class Read>
auto ReadAnswer(std::string_view answer, Read read) try {
    const nlohmann::json content = body::Parse(answer);
    if (!content.is_object()) throw MalformedMessage("The body is not a JSON object.");
    return read(content);
} catch (const MalformedMessage& malformed) {
    throw BackendError(BackendError::Kind::Io, std::string("The answer makes no sense. ") + malformed.what());
}

}  // namespace backend
