/*
 * Copies two tables of account records from e-mail keys to user-id keys, awaiting one write at a
 * time. Each migration reads its whole old table, parses the text of each member, takes the id
 * from the record itself and writes the record under that id. A second run therefore writes to the
 * same paths again. OnEnable has to set the store before any of the operations run.
 */
#include "game/accounts/tools/ReplaceKeys.h"

#include "game/playerdata/json/RecordJson.h"
#include "game/playerdata/records/PlayerData.h"

namespace {

const std::string kUsers = "RegisteredUsers";
const std::string kUsersById = "RegisteredUsersByID";
const std::string kUsersData = "UsersData";
const std::string kUsersDataById = "UsersDataByID";

/// An id that is empty or holds a slash would name the whole table, or a part of somebody else's entry.
bool IsUsable(std::string_view id, std::string_view childKey) {
    if (JsonTreeStore::IsKey(id)) return true;
    Log::Error("[ReplaceKeys] Skipped {}: its user id cannot be a key.", childKey);
    return false;
}

}  // namespace

Task<> ReplaceKeys::MigrateUsers_EmailKey_To_UserIdKey() {
    const JsonNode table = co_await ReadTable(kUsers);
    if (!table) co_return;
    for (const auto& [email, text] : table.Members()) {
        const auto user = RecordJson::Read<RegisteredUser>(text.String());
        if (!IsUsable(user.userID, email)) continue;
        // The entry is rebuilt from the parsed record, so it carries the fields that
        // RegisteredUser lists, userID and userName. Id "42" lands at "RegisteredUsersByID/42".
        co_await reference->WriteAsync(kUsersById + '/' + user.userID, RecordJson::Write(user));
        Log::Warning("doing for {}", user.userName);
    }
    Log::Warning("DONE Migration");
}

Task<> ReplaceKeys::MigrateUsersData_EmailKey_To_UserIdKey() {
    const JsonNode table = co_await ReadTable(kUsersData);
    if (!table) co_return;
    Log::Warning("Child Count is {}", table.Size());
    for (const auto& [email, text] : table.Members()) {
        const auto player = RecordJson::Read<PlayerData>(text.String());
        if (!IsUsable(player.playerID, email)) continue;
        // Caught inside the loop, so one failed write is logged and the remaining players are
        // still copied. The closing line thus means that the loop ended, not that each copy
        // succeeded.
        try {
            co_await reference->WriteAsync(kUsersDataById + '/' + player.playerID, RecordJson::Write(player));
            Log::Warning("Successfully migrated data for {}", player.playerID);
        } catch (const std::exception& error) {
            Log::Error("Failed to migrate data for {}: {}", player.playerID, error.what());
        }
    }
    Log::Warning("DONE Migration");
}

Task<> ReplaceKeys::CheckCount() {
    for (const std::string& table : {kUsers, kUsersById}) {
        try {
            // An unset store throws std::bad_optional_access, which is not a std::runtime_error,
            // so the catch below does not hide it.
            const JsonNode children = co_await reference.value().ReadAsync(table);
            Log::Warning("{} Count: {}", table, children.Size());
        } catch (const std::runtime_error&) {
            // A table that cannot be read gets no line.
        }
    }
}

Task<> ReplaceKeys::DeleteUserIDKeyedData() {
    // Removes the new user table alone; the old table and the copied player data stay.
    co_await reference.value().RemoveAsync(kUsersById);
    Log::Warning("RegisteredUsersByID : Table Data removed Successfully");
}

// The name is taken by value so that the coroutine owns it while it is suspended.
Task<JsonNode> ReplaceKeys::ReadTable(std::string table) {
    try {
        co_return co_await reference.value().ReadAsync(table);
    } catch (const std::runtime_error&) {
        co_return JsonNode();
    }
}
