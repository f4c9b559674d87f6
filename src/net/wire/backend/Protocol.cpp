/*
 * Builds HTTP Basic credentials: the server key is the user name, the password empty.
 */
#include "net/wire/backend/Protocol.h"

#include <fmt/format.h>

#include "engine/core/Crypto.h"

namespace backend {

std::string BasicAuthorization(std::string_view serverKey) {
    return "Basic " + Crypto::ToBase64(fmt::format("{}:", serverKey));
}

}  // namespace backend
