/*
 * Makes random identifiers and converts them to and from hex text, with or without hyphens.
 */
#include "engine/core/Guid.h"

#include <algorithm>

#include "engine/core/Crypto.h"
#include "engine/core/Text.h"

Guid Guid::New() {
    Guid guid;
    std::ranges::copy(Crypto::RandomBytes(guid.bytes.size()), guid.bytes.begin());
    // This line sets the version and the next the variant, which leaves 122 random bits.
    guid.bytes[6] = (guid.bytes[6] & 0x0F) | 0x40;
    guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;
    return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    Guid guid;
    const std::optional<std::string> bytes = Crypto::FromHex(Text::Replace(text, "-", ""));
    if (!bytes || bytes->size() != guid.bytes.size()) return {};
    std::ranges::copy(*bytes, guid.bytes.begin());
    // With hyphens, the text must match ToString's own layout, so misplaced ones are refused.
    if (Text::Contains(text, "-") && !Text::EqualsIgnoreCase(text, guid.ToString())) return {};
    return guid;
}

bool Guid::IsHex(std::string_view text) {
    return !Text::Contains(text, "-") && Parse(text);
}

std::string Guid::ToString() const {
    std::string text = ToHex();
    // Each position counts the hyphens already inserted, so the order must stay ascending.
    for (size_t at : {8, 13, 18, 23}) text.insert(at, 1, '-');
    return text;
}

std::string Guid::ToHex() const {
    return Crypto::ToHex({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}
