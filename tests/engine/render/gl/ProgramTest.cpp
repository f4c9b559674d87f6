#include "engine/render/Render.h"
#include "engine/render/gl/Program.h"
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
