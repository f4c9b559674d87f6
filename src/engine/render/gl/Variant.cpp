/*
 * Writes a variant as a line of text and reads it back, and reduces a texture's size to sampling
 * bits. `ToText` and `FromText` share one layout, so a change to either needs the same change in
 * the other.
 */
#include "engine/render/gl/Variant.h"

#include <bit>
#include <cstdio>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace gl {

uint8_t SamplingOfSize(Vec2i size) {
    // Lengths of zero or less count as odd before the cast could make them large: 256 sets no bit,
    // 300 sets one.
    const auto odd = [](int length) { return length <= 0 || !std::has_single_bit(static_cast<unsigned>(length)); };
    return (odd(size.x) ? kSampledOddWidth : 0) | (odd(size.y) ? kSampledOddHeight : 0);
}

std::string Variant::ToText() const {
    return fmt::format("{} samples={} blend={} depth={} write={} units={}", NameOf(shader, features), samples,
                       int(blend), int(depthTest), int(depthWrite), fmt::join(units, ","));
}

std::optional<Variant> Variant::FromText(std::string_view line) {
    // The program's name may itself contain spaces, so it ends at this marker.
    const size_t settings = line.find(" samples=");
    if (settings == line.npos) return std::nullopt;
    const auto program = ShaderNamed(line.substr(0, settings));
    if (!program) return std::nullopt;
    Variant variant{.shader = program->first, .features = program->second};
    const std::string rest(line.substr(settings));
    int blend = 0;
    int depthTest = 0;
    int depthWrite = 0;
    std::array<int, kUnits> units{};
    int end = 0;
    const int read =
        std::sscanf(rest.c_str(), " samples=%d blend=%d depth=%d write=%d units=%d,%d,%d,%d,%d%n", &variant.samples,
                    &blend, &depthTest, &depthWrite, &units[0], &units[1], &units[2], &units[3], &units[4], &end);
    // `%n` is not counted among the values read, and its position reveals trailing text. The
    // format spells out five units, so it has to change along with `kUnits`.
    if (read != 4 + kUnits || static_cast<size_t>(end) != rest.size()) return std::nullopt;
    variant.blend = blend != 0;
    variant.depthTest = depthTest != 0;
    variant.depthWrite = depthWrite != 0;
    for (int unit = 0; unit < kUnits; ++unit) variant.units[unit] = static_cast<uint8_t>(units[unit]);
    return variant;
}

}  // namespace gl
