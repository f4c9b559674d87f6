/*
 * Builds GLSL programs from a shader kind and a bit mask of features, and turns such pairs into
 * text and back. A Program puts a version line and one #define for each feature bit before both
 * sources, compiles and links them, then assigns its sampler units and looks up its uniform
 * locations once. The tables tie enum values to names by position alone, so an enum and its table
 * must change together.
 */
#include "engine/render/gl/Program.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <fmt/core.h>

#include "engine/platform/Assets.h"

namespace gl {
namespace {

constexpr int kMessageSize = 1024;

struct Sources {
    const char* vertex;
    const char* fragment;
};

// Each of these lists follows the order of its enumeration.
constexpr Sources kSources[] = {{"surface.vert", "surface.frag"},
                                {"shadow.vert", "shadow.frag"},
                                {"sky.vert", "sky.frag"},
                                {"screen.vert", "finish.frag"},
                                {"canvas.vert", "canvas.frag"}};
// Entry i names the bit 1 << i: "MATTE", at index 4, is kMatte. The same words are the macros
// given to the shaders and the names that ShaderNamed reads, so renaming one affects both.
constexpr const char* kFeatures[] = {"TEXTURED", "CUTOUT",  "BLENDED",         "ADDITIVE",       "MATTE",
                                     "SHINY",    "PAINT",   "GLASS",           "UNLIT",          "EMISSION_MAP",
                                     "DAMAGE",   "INDOORS", "SCENERY_SHADOWS", "MOVING_SHADOWS", "SMOOTH_EDGES",
                                     "BOXES",    "CLIPPED", "DECAL_MAP"};
constexpr const char* kShaderNames[] = {"Surface", "Shadow", "Sky", "Finish", "Canvas"};
constexpr const char* kSamplers[] = {"baseMap", "emissionMap", "sceneryShadowMap", "movingShadowMap", "decalMap"};
constexpr const char* kUniforms[] = {"model",  "baseColor",   "surface", "emission",
                                     "damage", "damageColor", "clipBox", "decalCutoff"};

std::string ReadSource(const std::string& file) {
    const auto path = platform::AssetPath("data/shaders/" + file);
    std::ostringstream text;
    // Streaming a buffer that yields no characters sets the fail bit, so an empty file throws just
    // as a missing one does.
    if (!(text << std::ifstream(path).rdbuf())) throw std::runtime_error("Cannot read " + path.string());
    return text.str();
}

void Attach(GLuint program, GLenum stage, const std::string& preamble, const char* file) {
    // The #line directive restarts the count, so that the compiler's messages give line numbers of
    // the file and not of the preamble before it.
    const std::string source = preamble + "#line 1\n" + ReadSource(file);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = false;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char message[kMessageSize] = "";
        glGetShaderInfoLog(shader, kMessageSize, nullptr, message);
        throw std::runtime_error(fmt::format("Cannot compile {}: {}", file, message));
    }
    glAttachShader(program, shader);
    // Only marks the shader: OpenGL frees it once the program that it is attached to goes.
    glDeleteShader(shader);
}

constexpr uint32_t Bit(Unit unit) {
    return 1u << static_cast<int>(unit);
}

}  // namespace

uint32_t UnitsUsed(Shader shader, uint32_t features) {
    const auto when = [features](uint32_t feature, Unit unit) { return features & feature ? Bit(unit) : 0u; };
    switch (shader) {
        case Shader::Surface:
            return when(kTextured, Unit::Base) | when(kEmissionMap, Unit::Emission) | when(kDecalMap, Unit::Decal) |
                   when(kSceneryShadows, Unit::SceneryShadow) | when(kMovingShadows, Unit::MovingShadow);
        case Shader::Shadow: return when(kCutout, Unit::Base);
        case Shader::Canvas: return when(kTextured, Unit::Base);
        case Shader::Sky:
        case Shader::Finish: break;
    }
    // Sky and Finish read their one texture whatever the features are.
    return Bit(Unit::Base);
}

std::string NameOf(Shader shader, uint32_t features) {
    std::string name = kShaderNames[static_cast<int>(shader)];
    for (size_t bit = 0; bit < std::size(kFeatures); ++bit) {
        // The name so far holds a space only once a feature was added, which tells the first
        // separator from the later ones.
        if (features >> bit & 1) name += fmt::format("{}{}", name.find(' ') == name.npos ? " " : "+", kFeatures[bit]);
    }
    return name;
}

std::optional<std::pair<Shader, uint32_t>> ShaderNamed(std::string_view name) {
    const std::string_view shaderName = name.substr(0, name.find(' '));
    const auto shader = std::ranges::find(kShaderNames, shaderName);
    if (shader == std::end(kShaderNames)) return std::nullopt;
    uint32_t features = 0;
    for (std::string_view rest = name.substr(shaderName.size()); !rest.empty();) {
        // Drops the separator, a space first and then a plus. "Surface TEXTURED+MATTE" gives bits
        // 0 and 4, so 17. A name that ends in a separator leaves an empty feature, which is not in
        // the list, so the result is none.
        rest.remove_prefix(1);
        const std::string_view feature = rest.substr(0, rest.find('+'));
        const auto known = std::ranges::find(kFeatures, feature);
        if (known == std::end(kFeatures)) return std::nullopt;
        features |= 1u << (known - std::begin(kFeatures));
        rest.remove_prefix(feature.size());
    }
    return std::pair{static_cast<Shader>(shader - std::begin(kShaderNames)), features};
}

Program::Program(Shader shader, uint32_t features) : name(glCreateProgram()) {
    std::string preamble = "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n";
    for (size_t bit = 0; bit < std::size(kFeatures); ++bit) {
        if (features >> bit & 1) preamble += fmt::format("#define {}\n", kFeatures[bit]);
    }
    // After the defines, so that the shared text can depend on them too.
    if (shader == Shader::Surface || shader == Shader::Sky) preamble += ReadSource("view.glsl");

    const Sources& sources = kSources[static_cast<int>(shader)];
    Attach(name, GL_VERTEX_SHADER, preamble, sources.vertex);
    Attach(name, GL_FRAGMENT_SHADER, preamble, sources.fragment);
    glLinkProgram(name);
    GLint linked = false;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) {
        char message[kMessageSize] = "";
        glGetProgramInfoLog(name, kMessageSize, nullptr, message);
        throw std::runtime_error(fmt::format("Cannot link {} and {}: {}", sources.vertex, sources.fragment, message));
    }

    // glUniform1i acts on the program in use, so this must come first. The new program stays in
    // use afterwards.
    Use();
    for (GLint unit = 0; unit < std::ssize(kSamplers); ++unit)
        glUniform1i(glGetUniformLocation(name, kSamplers[unit]), unit);
    // A uniform that this variant does not use gets location -1, which OpenGL ignores when it is
    // set, so callers need not ask first.
    for (size_t i = 0; i < std::size(kUniforms); ++i) locations[i] = glGetUniformLocation(name, kUniforms[i]);
}

Program::~Program() {
    glDeleteProgram(name);
}

}  // namespace gl
