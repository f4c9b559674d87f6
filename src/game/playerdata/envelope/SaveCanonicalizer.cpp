#include "game/playerdata/envelope/SaveCanonicalizer.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/Crypto.h"
#include "engine/core/Text.h"
#include "game/playerdata/json/RecordJson.h"
#include "game/playerdata/json/SaveJson.h"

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

struct CanonicalProgress {
    std::string text;
    std::string hash;
};

/// A save writes its progress for the hash and into the file, and from one save to the next most members of the
/// progress stay as they were. Comparing a member with its last tree costs far less than sorting and formatting it
/// again; when no member's text has changed, neither has the whole, and the last hash holds. Each text is hashed once.
const CanonicalProgress& CanonicalOf(SaveValue progress) {
    struct WrittenMember {
        SaveValue value;
        std::string text;
    };
    using Written = std::unordered_map<std::string, WrittenMember>;
    thread_local Written lastMembers;
    thread_local CanonicalProgress last;

    // Until the end, a failure leaves nothing to trust.
    CanonicalProgress previous = std::exchange(last, {});
    SaveValue::Members* members = progress.As<SaveValue::Members>();
    bool unchanged = members && !previous.hash.empty() && members->size() == lastMembers.size();
    Written written;
    if (members) {
        written.reserve(members->size());
        for (SaveValue::Member& member : *members) {
            auto known = lastMembers.extract(member.name);
            if (!known.empty() && SameTree(member.value, known.mapped().value)) {
                written.insert(std::move(known));
                continue;
            }
            std::string text = SaveJson::WriteCanonical(member.value, member.name);
            unchanged = unchanged && !known.empty() && text == known.mapped().text;
            written.insert_or_assign(member.name, WrittenMember{std::move(member.value), std::move(text)});
        }
    }
    if (!unchanged) {
        // Each member lends its text to the whole while that is written. The reader refuses a repeated name, so one
        // here is a fault of the caller's, not of the file.
        if (members && written.size() != members->size()) throw InvalidDataError("Save JSON has a duplicate member.");
        const auto textOf = [&](const SaveValue::Member& member) -> std::string& {
            return written.at(member.name).text;
        };
        if (members) {
            for (SaveValue::Member& member : *members) member.value = {SaveValue::Verbatim{std::move(textOf(member))}};
        }
        previous.text = SerializeCanonical(progress);
        if (members) {
            for (SaveValue::Member& member : *members)
                textOf(member) = std::move(member.value.As<SaveValue::Verbatim>()->text);
        }
        previous.hash = Crypto::Sha256Hex(previous.text);
    }
    lastMembers = std::move(written);
    last = std::move(previous);
    return last;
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
    return CanonicalOf(RecordJson::ToValue(progress)).text;
}

SaveEnvelopeV2 DeserializeEnvelope(std::string_view json) {
    if (Text::IsBlank(json)) throw InvalidDataError("Save JSON is empty.");
    RequireSizeLimit(json);
    const SaveValue root = SaveJson::Parse(json);
    if (!root.As<SaveValue::Members>()) throw InvalidDataError("Save JSON root must be an object.");
    return RecordJson::FromValue<SaveEnvelopeV2>(root, RecordJson::Mode::Exact);
}

std::string ComputeContentHash(const PlayerProgressV2& progress) {
    return CanonicalOf(RecordJson::ToValue(progress)).hash;
}

void RefreshContentHash(SaveEnvelopeV2& envelope) {
    envelope.contentHash = ComputeContentHash(envelope.progress);
}

void StampContentHash(SaveEnvelopeV2& envelope, SaveValue& tree) {
    SaveValue& progress = *tree.Find("progress");
    const CanonicalProgress& canonical = CanonicalOf(std::move(progress));
    envelope.contentHash = canonical.hash;
    *tree.Find("contentHash") = {envelope.contentHash};
    progress = {SaveValue::Verbatim{canonical.text}};
}

void RefreshBookkeeping(const SaveEnvelopeV2& envelope, SaveValue& tree) {
    SaveEnvelopeV2::Fields(envelope, [&]<class Field>(const char* name, const Field& field) {
        if constexpr (!std::is_same_v<Field, PlayerProgressV2>) *tree.Find(name) = RecordJson::ToValue(field);
    });
    RecordJson::detail::RestoreNulls(envelope, tree);
}

bool ContentHashMatches(const SaveEnvelopeV2& envelope) {
    return envelope.HasProgress() && !envelope.contentHash.empty() &&
           Text::EqualsIgnoreCase(envelope.contentHash, ComputeContentHash(envelope.progress));
}

}  // namespace SaveCanonicalizer
