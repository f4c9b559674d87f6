/*
 * Feeds the input to the binary save parser; any exception but InvalidDataError escapes and fails
 * the run.
 */
#include "game/playerdata/InvalidDataError.h"
#include "game/playerdata/legacy/SaveSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        SaveSystem::ParseBinary({reinterpret_cast<const char*>(data), size});
    } catch (const InvalidDataError&) {
    }
    return 0;
}
