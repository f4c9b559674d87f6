#pragma once

#include <array>
#include <string_view>

/// Whether a normalized text addresses someone. A plain substring test: any "u" counts.
struct TargetDetector {
    static constexpr std::array<std::string_view, 7> Targets{"you", "u", "your", "انت", "انتي", "يا", "اللاعب"};

    static bool ContainsTarget(std::string_view text) {
        for (const std::string_view target : Targets) {
            if (text.find(target) != std::string_view::npos) return true;
        }
        return false;
    }
};
