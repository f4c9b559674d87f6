#include <cstdlib>

#include "game/playerdata/InvalidDataError.h"
#include "game/playerdata/envelope/SaveCanonicalizer.h"
#include "game/playerdata/envelope/SaveProgressMapper.h"
#include "game/playerdata/envelope/SaveValidator.h"

using namespace SaveCanonicalizer;

/// Whatever reads as an envelope must write, read and write to the same text. Whatever is also valid must load, and
/// save as a valid envelope again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SaveEnvelopeV2 envelope;
    try {
        envelope = DeserializeEnvelope({reinterpret_cast<const char*>(data), size});
    } catch (const InvalidDataError&) {
        return 0;
    }
    RefreshContentHash(envelope);
    const std::string json = SerializeEnvelope(envelope);
    if (SerializeEnvelope(DeserializeEnvelope(json)) != json) std::abort();
    if (!SaveValidator::Validate(envelope).IsValid() || envelope.ProgressVersionNumber() > uint64_t{INT64_MAX})
        return 0;

    const ProgressRecord record = SaveProgressMapper::ToData(envelope, "");
    const SaveEnvelopeV2 saved = SaveProgressMapper::ToEnvelope(record, envelope.ownerUserId, "", "fuzz", &envelope);
    if (!SaveValidator::Validate(saved).IsValid()) std::abort();
    return 0;
}
