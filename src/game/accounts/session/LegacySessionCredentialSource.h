#pragma once

#include <optional>
#include <string>

struct LegacyTokenPair {
    std::string authToken;
    std::string refreshToken;
};

/// The token pair that early versions stored. It is only ever read and deleted.
class ILegacySessionCredentialSource {
public:
    virtual ~ILegacySessionCredentialSource() = default;

    virtual bool HasAnyToken() const = 0;
    /// Nothing unless both tokens are there.
    virtual std::optional<LegacyTokenPair> TryReadPair() const = 0;
    virtual void Clear() = 0;
};

class LegacyPreferenceSessionCredentialSource : public ILegacySessionCredentialSource {
public:
    bool HasAnyToken() const override;
    std::optional<LegacyTokenPair> TryReadPair() const override;
    void Clear() override;
};
