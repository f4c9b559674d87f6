#include "game/playerdata/envelope/SaveCanonicalizer.h"

#include <algorithm>

#include "engine/core/Crypto.h"
#include "engine/core/Text.h"
#include "game/playerdata/json/RecordJson.h"

namespace SaveCanonicalizer {
namespace {

void RequireSizeLimit(std::string_view json) {
    if (json.size() > kMaxJsonBytes) throw InvalidDataError("Save payload exceeds the maximum JSON size.");
}

/// Equal trees have the same canonical text: the writer gives 0.0 for either zero, and a NaN equals nothing.
bool SameTree(const SaveValue& a, const SaveValue& b) {
    if (a.content.index() != b.content.index()) return false;
    return std::visit(
        [&b]<class T>(const T& x) {
            const T& y = std::get<T>(b.content);
            if constexpr (std::is_same_v<T, SaveValue::Array>) {
                return std::ranges::equal(x, y, SameTree);
            } else if constexpr (std::is_same_v<T, SaveValue::Members>) {
                return std::ranges::equal(
                    x, y, [](const auto& m, const auto& n) { return m.name == n.name && SameTree(m.value, n.value); });
            } else if constexpr (std::is_same_v<T, SaveValue::Verbatim>) {
                return x.text == y.text;
            } else {
                return x == y;
            }
        },
        a.content);
}

/// A save writes its progress twice, for the hash and into the file. Comparing the trees costs far less than
/// sorting and formatting them again.
std::string ProgressText(SaveValue progress) {
    thread_local SaveValue lastProgress;
    thread_local std::string lastText;
    if (!lastText.empty() && SameTree(progress, lastProgress)) return lastText;
    std::string text = SerializeCanonical(progress);
    lastProgress = std::move(progress);
    lastText = text;
    return text;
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
    return ProgressText(RecordJson::ToValue(progress));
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
    return RefreshAndSerialize(envelope, RecordJson::ToValue(envelope));
}

std::string RefreshAndSerialize(SaveEnvelopeV2& envelope, SaveValue tree) {
    SaveValue& progress = *tree.Find("progress");
    std::string progressText = ProgressText(std::move(progress));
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
