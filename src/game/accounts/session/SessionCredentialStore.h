#pragma once

#include <memory>
#include <optional>
#include <string>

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

/// Keeps the record in the encrypted credential store, one for each backend: a session of one backend means nothing to
/// another, and is kept for when the player comes back to it. The private server's record is the one that early
/// versions kept; one that they left in the preferences moves there at the first read.
class ProtectedSessionCredentialStore : public ISessionCredentialStore {
public:
    static constexpr char kKey[] = "sk2.nakama.session.envelope";

    /// `backendName` as `NakamaSessionHolder::BackendName` gives it.
    explicit ProtectedSessionCredentialStore(std::string backendName = {});

    SessionCredentialReadResult Read() override;
    bool Write(const SessionCredentialEnvelope& envelope) override;
    void Clear() override;

    static std::string KeyFor(const std::string& backendName);

private:
    std::string key;
    bool privateBackend;
};

namespace SessionCredentialStoreFactory {

/// The store of the backend in use.
std::shared_ptr<ISessionCredentialStore> Create();

}  // namespace SessionCredentialStoreFactory
