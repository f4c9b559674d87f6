#include "engine/core/Crypto.h"
#include "engine/platform/Settings.h"
#include "game/playerdata/InvalidDataError.h"
#include "game/playerdata/json/SaveJson.h"
#include "game/playerdata/legacy/SaveSystem.h"

namespace {

void Try(auto read) {
    try {
        read();
    } catch (const InvalidDataError&) {
    }
}

}  // namespace

/// The input stands for each layer in turn, since no mutation gets through the cipher or the hash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    Settings::Current().legacySaveKey.assign(Crypto::kAesKeySize, 'k');
    const SaveValue container{SaveValue::Members{{"hash", {Crypto::Sha256Hex(input)}}, {"data", {input}}}};
    Try([&] { SaveSystem::Decrypt(input); });
    Try([&] { SaveSystem::ParseContainer(input, "Data.json"); });
    Try([&] { SaveSystem::ParseContainer(SaveJson::Write(container), "Data.json").MigrateCarColorLists(); });
    return 0;
}
