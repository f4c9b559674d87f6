#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

/// The variants of programs that the game draws with (a shader, its features and the driver's settings that its code
/// depends on) are listed in data/shaders/variants.txt and built over the first frames, so that no later frame waits
/// for them.
namespace render {

/// From now on, or no longer, notes the variants drawn with, one line each as the list has them.
void NoteVariants(bool on);
std::vector<std::string> NotedVariants();
/// How many of the listed variants are still to be built.
size_t VariantsToPrepare();

/// While one of these lives, the frames build listed variants: as many as fit in `kWaitingBuild` a frame where the game
/// only waits out a time fixed beforehand, or one a frame where the player looks at a menu. Elsewhere, such as while
/// a scene loads, none.
class VariantBuilding {
public:
    enum class Pace { Waiting, Menu };
    static constexpr double kWaitingBuild = 0.12;  ///< s

    explicit VariantBuilding(Pace pace);
    ~VariantBuilding();
    VariantBuilding(const VariantBuilding&) = delete;
    VariantBuilding& operator=(const VariantBuilding&) = delete;

    /// The quicker of the paces of those that live; none without one.
    static std::optional<Pace> Current();

private:
    Pace pace;
};

}  // namespace render
