#include <chrono>
#include <fstream>
#include <thread>

#include "engine/platform/Assets.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/Variant.h"
#include "engine/render/gl/VariantWorkers.h"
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
    int lines = 0;
    for (const std::string name :
         {"variants.txt", "variants-0.txt", "variants-1.txt", "variants-2.txt", "variants-3.txt"}) {
        std::ifstream list(platform::AssetPath("data/shaders/" + name));
        for (std::string line; std::getline(list, line);) {
            if (line.empty() || line.starts_with('#')) continue;
            ++lines;
            const std::optional<Variant> variant = Variant::FromText(line);
            ASSERT_TRUE(variant) << name << ": " << line;
            EXPECT_EQ(variant->ToText(), line);
        }
    }
    EXPECT_GT(lines, 0);
    for (const char* broken : {"Surface MATTE", "Surface GLOSSY samples=1 blend=0 depth=1 write=1 units=0,0,0,0,0",
                               "Surface MATTE samples=1 blend=0 depth=1 write=1 units=0,0,0",
                               "Surface MATTE samples=1 blend=0 depth=1 write=1 units=0,0,0,0,0 more"})
        EXPECT_FALSE(Variant::FromText(broken)) << broken;
}

// The workers build on contexts of their own, beside the thread that made them, all but what only that thread can draw
// into, and may be let go of at any time.
TEST(ProgramVariants, WorkersBuildWhatIsAddedButTheScreensOnContextsOfTheirOwn) {
    const std::unique_ptr<Window> window = Window::OpenOffscreen();
    ASSERT_NE(window->ShareContext(), nullptr);
    const auto variant = [](std::string_view line) { return *Variant::FromText(line); };
    const Variant screen = variant("Finish samples=0 blend=0 depth=0 write=0 units=96,0,0,0,0");
    const std::vector<Variant> others = {variant("Shadow samples=-1 blend=0 depth=1 write=1 units=0,0,0,0,0"),
                                         variant("Sky samples=1 blend=0 depth=1 write=0 units=1,0,0,0,0"),
                                         variant("Surface MATTE samples=4 blend=0 depth=1 write=1 units=0,0,0,0,0")};
    const auto contexts = [&] {
        std::vector<std::unique_ptr<SharedContext>> made;
        for (int count = 0; count < 2; ++count) made.push_back(window->ShareContext());
        return made;
    };
    {
        VariantWorkers workers(contexts());
        workers.Add({screen});
        workers.Add(others);
        EXPECT_TRUE(workers.Built(screen));
        for (const Variant& other : others) EXPECT_FALSE(workers.Built(other)) << other.ToText();
        workers.Start();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        const auto allBuilt = [&] { return std::ranges::all_of(others, [&](auto& v) { return workers.Built(v); }); };
        while (!allBuilt() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(allBuilt());
    }
    VariantWorkers stopped(contexts());
    stopped.Add(others);
    stopped.Start();
}
