#pragma once

#include <string>
#include <string_view>

namespace backend {

/// What a player name looks like, for the uniqueness of names only: letter case, characters that show nothing and
/// letters of other scripts that look like Latin or Arabic ones fold away, so that no second account takes a name
/// that reads as one already taken. Names are kept and shown as typed.
std::string FoldName(std::string_view name);

}  // namespace backend
