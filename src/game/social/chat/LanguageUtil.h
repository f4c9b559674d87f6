#pragma once

#include <string_view>

#include "engine/text/Script.h"

/// Picks fonts and direction for texts that players write.
struct LanguageUtil {
    /// Whether any character lies in the Arabic blocks, presentation forms included.
    static bool ContainsArabic(std::string_view text) { return script::ContainsArabic(text); }
};
