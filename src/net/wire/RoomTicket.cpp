/*
 * Makes and checks signed tickets of the form payload.signature, both halves in Base64url. Signing
 * joins a version and three claims into one text and signs those bytes; reading reverses this, and
 * parses the claims only once one of the given public keys has verified the signature. Only the
 * one-time start of libsodium is kept between calls.
 */
#include "net/wire/RoomTicket.h"

#include <charconv>

#include <fmt/format.h>
#include <sodium.h>

#include "engine/core/Crypto.h"
#include "engine/core/Text.h"
#include "net/wire/Messages.h"

namespace rooms {

namespace {

constexpr std::string_view kTicketVersion = "skarvel-room-ticket-1";
constexpr std::string_view kKeyPrefix = "ed25519:";
constexpr char kSeparator = '\n';
constexpr std::size_t kMaxTicketSize = 1024;  ///< bytes, far above any that a backend signs

struct SodiumStart {
    SodiumStart() {
        if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start.");
    }
};

// The first call runs the start and later ones find it done, even from several threads. If it
// throws, the static stays unset and the next call tries again.
void StartSodium() {
    static const SodiumStart started;
}

// Four lines, such as the version, u1, host:7351 and 1700000000. `ReadPayload` expects exactly
// these parts in this order, so a claim with a line break in it makes a ticket that cannot be read
// back.
std::string Payload(const TicketClaims& claims) {
    return fmt::format("{}{}{}{}{}{}{}", kTicketVersion, kSeparator, claims.userId, kSeparator, claims.service,
                       kSeparator, claims.expiresAt);
}

std::optional<TicketClaims> ReadPayload(std::string_view payload) {
    const auto parts = Text::Split(payload, kSeparator);
    if (parts.size() != 4 || parts[0] != kTicketVersion || parts[1].empty() || parts[2].empty()) return std::nullopt;
    TicketClaims claims{.userId = std::string(parts[1]), .service = std::string(parts[2])};
    const std::string& digits = parts[3];
    // Parsing stops at the first character that does not fit: 17x succeeds with 17 and leaves
    // `end` on the x, which the comparison below refuses. `error` covers an empty or overflowing
    // number.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), claims.expiresAt);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return claims;
}

}  // namespace

TicketKeys TicketKeys::Generate() {
    StartSodium();
    TicketKeys keys{std::string(crypto_sign_PUBLICKEYBYTES, '\0'), std::string(crypto_sign_SECRETKEYBYTES, '\0')};
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                        reinterpret_cast<unsigned char*>(keys.secretKey.data()));
    return keys;
}

std::optional<TicketKeys> TicketKeys::FromSecretKey(std::string_view secretKey) {
    StartSodium();
    // libsodium reads a fixed number of bytes from the bare pointer, so the length has to be
    // settled first.
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES) return std::nullopt;
    TicketKeys keys{std::string(crypto_sign_PUBLICKEYBYTES, '\0'), std::string(secretKey)};
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                                 reinterpret_cast<const unsigned char*>(secretKey.data()));
    // The secret key carries its public half too: both must agree.
    if (secretKey.substr(crypto_sign_SEEDBYTES) != keys.publicKey) return std::nullopt;
    return keys;
}

// Both sides must arrive at the same text: " Play.Local " gives play.local:7351, while
// play.local:9000 keeps its own port.
std::string ServiceName(std::string_view address) {
    std::string name = Text::ToLower(Text::Trim(address));
    if (name.find(':') == std::string::npos) name += fmt::format(":{}", kDefaultPort);
    return name;
}

std::string SignTicket(const TicketClaims& claims, std::string_view secretKey) {
    StartSodium();
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES) throw std::invalid_argument("Not a ticket signing key.");
    const std::string payload = Payload(claims);
    std::string signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(payload.data()), payload.size(),
                         reinterpret_cast<const unsigned char*>(secretKey.data()));
    // The Base64url alphabet has no dot, so the first dot in a ticket ends its payload.
    return Crypto::ToBase64Url(payload) + '.' + Crypto::ToBase64Url(signature);
}

std::optional<TicketClaims> ReadTicket(std::string_view ticket, std::span<const std::string> publicKeys) {
    if (ticket.empty() || ticket.size() > kMaxTicketSize || publicKeys.empty()) return std::nullopt;
    StartSodium();
    const std::size_t dot = ticket.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const auto payload = Crypto::FromBase64Url(ticket.substr(0, dot));
    const auto signature = Crypto::FromBase64Url(ticket.substr(dot + 1));
    if (!payload || !signature || signature->size() != crypto_sign_BYTES) return std::nullopt;
    for (const std::string& key : publicKeys) {
        // One key of the wrong length does not spoil the others in the list.
        if (key.size() != crypto_sign_PUBLICKEYBYTES) continue;
        if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature->data()),
                                        reinterpret_cast<const unsigned char*>(payload->data()), payload->size(),
                                        reinterpret_cast<const unsigned char*>(key.data())) == 0) {
            // The first key that verifies settles the result: if the payload is then malformed, no
            // further key is tried.
            return ReadPayload(*payload);
        }
    }
    return std::nullopt;
}

std::string TicketKeyText(std::string_view publicKey) {
    return std::string(kKeyPrefix) + Crypto::ToHex(publicKey);
}

std::optional<std::string> TicketKeyFromText(std::string_view text) {
    const std::string trimmed = Text::Trim(text);
    // A view into `trimmed`, which must outlive it. The prefix is optional, so bare hex digits are
    // read too.
    std::string_view hex = trimmed;
    if (hex.starts_with(kKeyPrefix)) hex.remove_prefix(kKeyPrefix.size());
    auto key = Crypto::FromHex(hex);
    if (!key || key->size() != crypto_sign_PUBLICKEYBYTES) return std::nullopt;
    return key;
}

}  // namespace rooms
