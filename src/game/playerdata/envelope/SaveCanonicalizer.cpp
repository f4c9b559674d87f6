#include "game/playerdata/envelope/SaveCanonicalizer.h"

#include "engine/core/Crypto.h"
#include "engine/core/Text.h"
#include "game/playerdata/json/RecordJson.h"

namespace SaveCanonicalizer {
namespace {

void RequireSizeLimit(std::string_view json) {
    if (json.size() > kMaxJsonBytes) throw InvalidDataError("Save payload exceeds the maximum JSON size.");
}

}  // namespace

std::string SerializeCanonical(const SaveValue& value) {
    std::string json = SaveJson::WriteCanonical(value);
    RequireSizeLimit(json);
    return json;
}

std::string SerializeEnvelope(const SaveEnvelopeV2& envelope) {
    return SerializeCanonical(RecordJson::ToValue(envelope));
}

std::string SerializeProgress(const PlayerProgressV2& progress) {
    return SerializeCanonical(RecordJson::ToValue(progress));
}

SaveEnvelopeV2 DeserializeEnvelope(std::string_view json) {
    if (Text::IsBlank(json)) throw InvalidDataError("Save JSON is empty.");
    RequireSizeLimit(json);
    const SaveValue root = SaveJson::Parse(json);
    if (!root.As<SaveValue::Members>()) throw InvalidDataError("Save JSON root must be an object.");
    return RecordJson::FromValue<SaveEnvelopeV2>(root, RecordJson::Mode::Exact);
}

std::string ComputeContentHash(const PlayerProgressV2& progress) {
    return Crypto::Sha256Hex(SerializeProgress(progress));
}

void RefreshContentHash(SaveEnvelopeV2& envelope) {
    envelope.contentHash = ComputeContentHash(envelope.progress);
}

std::string RefreshAndSerialize(SaveEnvelopeV2& envelope) {
    SaveValue tree = RecordJson::ToValue(envelope);
    SaveValue& progress = *tree.Find("progress");
    std::string progressText = SerializeCanonical(progress);
    envelope.contentHash = Crypto::Sha256Hex(progressText);
    *tree.Find("contentHash") = {envelope.contentHash};
    progress = {SaveValue::Verbatim{std::move(progressText)}};
    return SerializeCanonical(tree);
}

bool ContentHashMatches(const SaveEnvelopeV2& envelope) {
    return envelope.HasProgress() && !envelope.contentHash.empty() &&
           Text::EqualsIgnoreCase(envelope.contentHash, ComputeContentHash(envelope.progress));
}

}  // namespace SaveCanonicalizer
