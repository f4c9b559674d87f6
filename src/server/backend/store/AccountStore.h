#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend {

class Database;

struct UserRow {
    std::string id;
    std::string username;
    std::string email;  ///< empty for a guest
    std::string passwordHash;
};

/// The tables of users and their devices. Other tables reference `users(id)` with ON DELETE CASCADE, so that a user's
/// data goes with the user. A name, address or device of another user is refused with a BackendError.
class AccountStore {
public:
    explicit AccountStore(Database& database);

    /// Lets the accounts of servers that kept no time of creation count as made at `nowTicks`.
    void DateUnknownCreations(std::int64_t nowTicks);

    std::optional<UserRow> Find(const std::string& userId);
    std::optional<UserRow> FindByEmail(const std::string& email);
    std::optional<UserRow> FindByDevice(const std::string& deviceId);

    /// A device id is a login secret, so only its digest is kept.
    std::vector<std::string> DeviceDigests(const std::string& userId);

    /// Makes up a name when `username` is empty.
    UserRow Create(const std::string& username, std::int64_t nowTicks);
    /// Ticks of the account's creation; 0 for nobody.
    std::int64_t CreatedAt(const std::string& userId);
    void Rename(const std::string& userId, const std::string& username);
    void SetEmail(const std::string& userId, const std::string& email, const std::string& passwordHash);
    void AddDevice(const std::string& userId, const std::string& deviceId);

    /// Keeps that a device has signed in to the account with its password: the newest few devices, by digest.
    void RememberPasswordDevice(const std::string& userId, const std::string& deviceId);
    /// Whether a device has signed in with the password of the account of this address.
    bool KnowsPasswordDevice(const std::string& email, const std::string& deviceId);
    void Delete(const std::string& userId);

private:
    void AddUsernameKeys();

    Database& database;
};

}  // namespace backend
