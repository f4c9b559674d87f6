/*
 * Carries the owner's profile name through the car's stream to the tag that the others see.
 * Reading only stores the name; OnUpdate decides whether the tag shows and writes the label when
 * the name differs from the last one shown.
 */
#include "game/online/players/NameSyncer.h"

#include "game/common/language/ArabicDetector.h"
#include "game/online/LobbyManager.h"
#include "game/online/Ownership.h"
#include "game/playerdata/DataHandler.h"

namespace {

// Indexed by the variant's index in ReadStream, so the order must follow its alternatives. A name
// left out would still compile and leave an empty text at the end.
constexpr std::array<std::string_view, std::variant_size_v<rooms::Value::Variant>> kTypeNames{
    "null",   "bool",   "byte",       "int",   "long",  "float", "double",
    "string", "vector", "quaternion", "bytes", "table", "list"};

std::string ProfileName() {
    const DataHandler* store = DataHandler::Instance();
    return store && store->inGameData ? store->inGameData->playerData.playerName : std::string();
}

}  // namespace

void NameSyncer::WriteStream(rooms::Values& stream) {
    // Read afresh for each write, so a changed profile name reaches the others.
    playerName = ProfileName();
    stream = {playerName};
}

void NameSyncer::ReadStream(rooms::ValueReader& stream, rooms::Player&) {
    std::string name;
    if (stream.Read(name)) {
        playerName = std::move(name);
        return;
    }
    const rooms::Value* next = stream.Peek();
    LogBadPayload(fmt::format("unexpected type: {}", next ? kTypeNames[next->data.index()] : "null"));
}

void NameSyncer::LogBadPayload(std::string_view detail) {
    // The exchange sets the flag and returns its former value, so one component warns once however
    // many bad values arrive.
    if (std::exchange(loggedBadPayload, true)) return;
    Log::Warning("[NameSyncer] {}: ignored a name value, {}.", GetObject().Path(), detail);
}

void NameSyncer::OnStart() {
    if (arabicDetector) arabicDetector->OnEnterText(playerName);
}

void NameSyncer::OnUpdate() {
    const bool visible = *LobbyManager::isMultiplayer && !IsOwnedLocally(*this);
    if (nameObject && visible != nameVisible) {
        nameVisible = visible;
        nameObject->SetActive(visible);
    }
    if (visible && playerName != lastDisplayedName) {
        lastDisplayedName = playerName;
        if (arabicDetector) arabicDetector->OnEnterText(playerName);
    }
}
