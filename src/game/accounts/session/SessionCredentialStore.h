#pragma once

#include <memory>
#include <optional>

#include "game/accounts/session/SessionCredentialEnvelope.h"

enum class SessionCredentialReadStatus { NotFound, Success, Corrupt };

struct SessionCredentialReadResult {
    SessionCredentialReadStatus Status = SessionCredentialReadStatus::NotFound;
    std::optional<SessionCredentialEnvelope> Envelope;  ///< only with `Success`
};

class ISessionCredentialStore {
public:
    virtual ~ISessionCredentialStore() = default;

    virtual SessionCredentialReadResult Read() = 0;
    /// A failure is logged, and leaves the previous record.
    virtual bool Write(const SessionCredentialEnvelope& envelope) = 0;
    virtual void Clear() = 0;
};

/// Keeps the record in the encrypted credential store. One that an early version left in the preferences moves there
/// at the first read.
class ProtectedSessionCredentialStore : public ISessionCredentialStore {
public:
    static constexpr char kKey[] = "sk2.nakama.session.envelope";

    SessionCredentialReadResult Read() override;
    bool Write(const SessionCredentialEnvelope& envelope) override;
    void Clear() override;
};

namespace SessionCredentialStoreFactory {

std::shared_ptr<ISessionCredentialStore> Create();

}
