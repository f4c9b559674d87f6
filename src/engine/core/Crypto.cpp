/*
 * Wraps OpenSSL behind functions on strings of raw bytes. Seal derives two keys from one secret,
 * encrypts with the first and puts an HMAC made with the second in front; Unseal checks that HMAC
 * before it decrypts. Sealed bytes are therefore a 32-byte tag, a 16-byte vector and the
 * ciphertext. Malformed input to the decoding and decrypting functions gives an empty optional,
 * while failures in making random bytes, an HMAC or a ciphertext throw.
 */
#include "engine/core/Crypto.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace {

enum class Direction { Decrypt, Encrypt };

const unsigned char* In(std::string_view bytes) {
    // An empty view may hold a null pointer, which OpenSSL can take for an argument left out.
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

int Size(std::string_view bytes) {
    return static_cast<int>(bytes.size());
}

std::optional<std::string> RunAesCbc(Direction direction, std::string_view key, std::string_view vector,
                                     std::string_view input) {
    // OpenSSL reads 32 bytes from the key pointer without knowing its length. The vector is not
    // checked here: callers must pass 16 bytes.
    if (key.size() != Crypto::kAesKeySize) return {};
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so a whole extra block is the most that is needed.
    std::string output(input.size() + Crypto::kAesBlockSize, '\0');
    int body = 0;
    int tail = 0;
    const int encrypt = direction == Direction::Encrypt;
    // The final step writes after the body and, when decrypting, fails on wrong padding.
    if (!cipher || !EVP_CipherInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, In(key), In(vector), encrypt) ||
        !EVP_CipherUpdate(cipher.get(), Out(output), &body, In(input), Size(input)) ||
        !EVP_CipherFinal_ex(cipher.get(), Out(output) + body, &tail)) {
        return {};
    }
    // Encrypting 20 bytes writes 16 in the update and 16 at the end, so 32 of the 36 are kept.
    output.resize(body + tail);
    return output;
}

std::string CipherKey(std::string_view secret) {
    // The 32-byte digest is exactly an AES key. The labels here and in SealTag keep the two keys
    // apart and are part of the format: with another label, bytes sealed earlier no longer open.
    return Crypto::HmacSha256(secret, "cipher");
}

std::string SealTag(std::string_view secret, std::string_view encrypted) {
    return Crypto::HmacSha256(Crypto::HmacSha256(secret, "tag"), encrypted);
}

}  // namespace

std::string Crypto::RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Out(bytes), Size(bytes)) != 1) throw std::runtime_error("The system has no random source");
    return bytes;
}

bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // The sizes must be compared first, as the comparison reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(In(a), In(b), a.size()) == 0;
}

std::string Crypto::Sha256(std::string_view bytes) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    SHA256(In(bytes), bytes.size(), Out(digest));
    return digest;
}

std::string Crypto::Sha256Hex(std::string_view bytes) {
    return ToHex(Sha256(bytes));
}

std::string Crypto::HmacSha256(std::string_view key, std::string_view bytes) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    if (!HMAC(EVP_sha256(), In(key), Size(key), In(bytes), bytes.size(), Out(digest), nullptr)) {
        throw std::runtime_error("HMAC-SHA-256 is not available");
    }
    return digest;
}

std::string Crypto::ToHex(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Unsigned, since a negative char would index outside the digits. 0xAF gives 10 and 15, so
    // "af".
    for (unsigned char byte : bytes) {
        text += kDigits[byte / 16];
        text += kDigits[byte % 16];
    }
    return text;
}

std::optional<std::string> Crypto::FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return {};
    std::string bytes(text.size() / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char* pair = text.data() + 2 * i;
        // Both characters must be consumed: "4g" stops after the first and is refused. Upper case
        // is accepted too.
        if (std::from_chars(pair, pair + 2, Out(bytes)[i], 16).ptr != pair + 2) return {};
    }
    return bytes;
}

std::string Crypto::ToBase64(std::string_view bytes) {
    // Four characters for every started group of three bytes, plus the terminating zero that
    // OpenSSL writes. 4 bytes need 9, cut to 8 afterwards.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), Size(bytes)));
    return text;
}

std::optional<std::string> Crypto::FromBase64(std::string_view text) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string compact(text);
    std::erase_if(compact, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // With no digits at all, the search gives npos and adding 1 wraps to 0.
    const size_t digits = compact.find_last_not_of('=') + 1;
    const size_t padding = compact.size() - digits;
    // The first padding sign sits at index digits, so a foreign character before it is what makes
    // the last test true.
    if (compact.size() % 4 != 0 || padding > 2 || compact.find_first_not_of(kAlphabet) < digits) return {};

    std::string bytes(compact.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Out(bytes), In(compact), Size(compact)) < 0) return {};
    // OpenSSL decodes padding as zero bytes. "TQ==" yields 3 bytes, of which 1 is kept.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string Crypto::ToBase64Url(std::string_view bytes) {
    std::string text = ToBase64(bytes);
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    std::erase(text, '=');
    return text;
}

std::optional<std::string> Crypto::FromBase64Url(std::string_view text) {
    std::string standard(text);
    std::ranges::replace(standard, '-', '+');
    std::ranges::replace(standard, '_', '/');
    while (standard.size() % 4 != 0) standard += '=';
    // A length of 4n+1 has been given three padding signs by now, which FromBase64 refuses.
    return FromBase64(standard);
}

std::string Crypto::EncryptAesCbc(std::string_view key, std::string_view plain) {
    // A fresh vector makes equal plain texts encrypt differently. It is needed to decrypt, so it
    // travels in front.
    const std::string vector = RandomBytes(kAesBlockSize);
    const std::optional<std::string> encrypted = RunAesCbc(Direction::Encrypt, key, vector, plain);
    if (!encrypted) throw std::invalid_argument("An AES key must have 32 bytes");
    return vector + *encrypted;
}

std::optional<std::string> Crypto::DecryptAesCbc(std::string_view key, std::string_view bytes) {
    // Even an empty plain text encrypts to one block of padding, so a bare vector cannot be valid.
    if (bytes.size() <= kAesBlockSize) return {};
    return RunAesCbc(Direction::Decrypt, key, bytes.substr(0, kAesBlockSize), bytes.substr(kAesBlockSize));
}

std::string Crypto::Seal(std::string_view secret, std::string_view plain) {
    const std::string encrypted = EncryptAesCbc(CipherKey(secret), plain);
    return SealTag(secret, encrypted) + encrypted;
}

std::optional<std::string> Crypto::Unseal(std::string_view secret, std::string_view bytes) {
    // Without this check, taking the part after the tag would throw on short input.
    if (bytes.size() < SHA256_DIGEST_LENGTH) return {};
    const std::string_view encrypted = bytes.substr(SHA256_DIGEST_LENGTH);
    // The tag covers the vector as well as the ciphertext, so a change to either is caught before
    // decryption.
    if (!ConstantTimeEquals(bytes.substr(0, SHA256_DIGEST_LENGTH), SealTag(secret, encrypted))) return {};
    return DecryptAesCbc(CipherKey(secret), encrypted);
}
