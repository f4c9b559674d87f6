#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Hashes, ciphers and byte encodings. Raw bytes travel in strings.
namespace Crypto {

inline constexpr size_t kAesKeySize = 32;
inline constexpr size_t kAesBlockSize = 16;

/// From the system's secure source.
std::string RandomBytes(size_t count);
/// Takes the same time wherever two secrets of one length differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

std::string Sha256(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

/// Lower case.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);
std::string ToBase64(std::string_view bytes);
/// Needs the padding; ignores white space.
std::optional<std::string> FromBase64(std::string_view text);
/// Without padding.
std::string ToBase64Url(std::string_view bytes);
std::optional<std::string> FromBase64Url(std::string_view text);

/// AES-256 in CBC mode with PKCS#7 padding. The result is a random initialisation vector, then the ciphertext.
std::string EncryptAesCbc(std::string_view key, std::string_view plain);
/// Nothing when the key's size, the length or the padding is wrong.
std::optional<std::string> DecryptAesCbc(std::string_view key, std::string_view bytes);

/// Encrypts and authenticates under a secret of any length.
std::string Seal(std::string_view secret, std::string_view plain);
/// Nothing when the bytes were changed or sealed under another secret.
std::optional<std::string> Unseal(std::string_view secret, std::string_view bytes);

}  // namespace Crypto
