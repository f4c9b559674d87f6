#pragma once

#include "game/playerdata/json/SaveValue.h"

/// The text form of saved values. It has no white space and does not depend on the locale.
namespace SaveJson {

inline constexpr size_t kMaxDepth = 128;

/// Reads exactly one value. Comments are skipped; a repeated member name is refused. Throws InvalidDataError.
SaveValue Parse(std::string_view text);

/// Keeps the order of members and items.
std::string Write(const SaveValue& value);

/// Sorts members, sets and keyed lists, so that equal progress gives equal text on every device. `holder` names the
/// member that holds the value, which tells a set or keyed list from an ordered one.
std::string WriteCanonical(const SaveValue& value, std::string_view holder = {});

}  // namespace SaveJson
