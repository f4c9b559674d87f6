#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <GLES3/gl3.h>

#include "engine/math/Vector.h"

namespace gl {

/// The pairs of files in data/shaders.
enum class Shader { Surface, Shadow, Sky, Finish, Canvas };

/// Switches that a shader is compiled with, so that no pixel pays for what it does not use.
enum Feature : uint32_t {
    kTextured = 1 << 0,
    kCutout = 1 << 1,
    kBlended = 1 << 2,
    kAdditive = 1 << 3,
    kMatte = 1 << 4,
    kShiny = 1 << 5,
    kPaint = 1 << 6,
    kGlass = 1 << 7,
    kUnlit = 1 << 8,
    kEmissionMap = 1 << 9,
    kDamage = 1 << 10,
    kIndoors = 1 << 11,
    kSceneryShadows = 1 << 12,
    kMovingShadows = 1 << 13,
    kSmoothEdges = 1 << 14,
    kBoxes = 1 << 15,
    kClipped = 1 << 16,
    kDecalMap = 1 << 17,  ///< a painted picture over the base colour, alpha-tested
};

enum class Unit { Base, Emission, SceneryShadow, MovingShadow, Decal };
constexpr int kUnits = 5;
enum class Uniform { Model, BaseColor, Surface, Emission, Damage, DamageColor, ClipBox, DecalCutoff, Count };

/// The texture units that `shader` with `features` samples, one bit each.
uint32_t UnitsUsed(Shader shader, uint32_t features);

/// The names of a shader and of its features, as in "Surface TEXTURED+MATTE"; "Sky" alone without features.
std::string NameOf(Shader shader, uint32_t features);
/// The shader and features of a name that `NameOf` gave; none for one that it did not.
std::optional<std::pair<Shader, uint32_t>> ShaderNamed(std::string_view name);

/// One shader, compiled with one set of features.
class Program {
public:
    /// Throws, with the compiler's message, when the shader is missing or broken.
    Program(Shader shader, uint32_t features);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    void Use() const { glUseProgram(name); }
    void Set(Uniform uniform, const Vec4& value) const { glUniform4fv(Location(uniform), 1, &value.x); }
    void Set(Uniform uniform, const Mat4& value) const { glUniformMatrix4fv(Location(uniform), 1, false, &value[0].x); }

private:
    GLint Location(Uniform uniform) const { return locations[static_cast<int>(uniform)]; }

    GLuint name;
    GLint locations[static_cast<int>(Uniform::Count)] = {};
};

}  // namespace gl
