#include <fstream>

#include "engine/platform/Assets.h"
#include "engine/render/Render.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/Variant.h"
#include "support/EngineTest.h"

namespace {

using namespace gl;

class Programs : public EngineTest {
protected:
    Programs() { render::Capture(); }  // for the context
};

// A variant hands on to its pixels only the values they read, so both halves of each variant must agree on the list.
TEST_F(Programs, EveryMixOfSurfaceFeaturesCompilesAndLinks) {
    const uint32_t shadings[] = {kMatte, kShiny, kShiny | kPaint, kShiny | kGlass, kShiny | kIndoors, kUnlit};
    const uint32_t blends[] = {0, kCutout, kBlended, kAdditive};
    const uint32_t extras[] = {0,
                               kTextured,
                               kEmissionMap,
                               kDamage,
                               kSceneryShadows,
                               kMovingShadows,
                               kDecalMap,
                               kTextured | kEmissionMap | kDamage | kSceneryShadows | kMovingShadows | kDecalMap};
    for (const uint32_t shading : shadings) {
        for (const uint32_t blend : blends) {
            for (const uint32_t extra : extras) {
                // An unlit surface takes no shadows.
                if (shading == kUnlit && extra & (kSceneryShadows | kMovingShadows)) continue;
                const uint32_t features = shading | blend | extra;
                EXPECT_NO_THROW(Program(Shader::Surface, features)) << "features " << features;
            }
        }
    }
    for (const uint32_t features : {0u, uint32_t{kCutout}})
        EXPECT_NO_THROW(Program(Shader::Shadow, features)) << "shadow features " << features;
}

}  // namespace

// A line that the game cannot read back would leave its variant to be built in the middle of a drive.
TEST(ProgramVariants, EveryListedVariantReadsBackAsItIsWritten) {
    std::ifstream list(platform::AssetPath("data/shaders/variants.txt"));
    int lines = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line.starts_with('#')) continue;
        ++lines;
        const std::optional<Variant> variant = Variant::FromText(line);
        ASSERT_TRUE(variant) << line;
        EXPECT_EQ(variant->ToText(), line);
    }
    EXPECT_GT(lines, 0);
    for (const char* broken : {"Surface MATTE", "Surface GLOSSY samples=1 blend=0 depth=1 write=1 units=0,0,0,0,0",
                               "Surface MATTE samples=1 blend=0 depth=1 write=1 units=0,0,0",
                               "Surface MATTE samples=1 blend=0 depth=1 write=1 units=0,0,0,0,0 more"})
        EXPECT_FALSE(Variant::FromText(broken)) << broken;
}
