#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

/// The language that texts and layouts follow: "en" until another is selected.
namespace language {

inline constexpr std::string_view kEnglish = "en";
inline constexpr std::string_view kArabic = "ar";

const std::string& Selected();
bool IsRightToLeft();

/// Returns false, and changes nothing, for a code other than "en" and "ar".
bool Select(std::string_view code);

/// Raised after the selection has changed.
Event<>& OnChanged();

}  // namespace language
