/*
 * Draws what one camera sees into a target, unless the picture kept there would come out the same.
 * Draw collects the visible items in a queue, brings the shadow maps up to date, uploads the view
 * block for the shaders, then draws solid items, the sky and blended items in that order.
 * Positions are taken relative to the camera, so the view matrix only turns, and FromEye and the
 * shadow matrices account for the shift. The members eye, indoors, viewProjection and the two
 * shadow reaches describe the draw under way, so they must be set before the helpers that read
 * them run.
 */
#include "engine/render/gl/ScenePass.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Quality.h"
#include "engine/render/SceneryRenderer.h"
#include "engine/render/Sky.h"
#include "engine/render/Texture.h"
#include "engine/render/TilingNoise.h"
#include "engine/render/gl/CanvasPass.h"
#include "engine/render/gl/Device.h"

namespace gl {
namespace {

struct LevelSettings {
    float viewRange;           ///< a factor on the distances of levels of detail
    float sceneryShadowReach;  ///< m
    int sceneryShadowSize;
    int movingShadowSize;
};

// Indexed by Quality::Level(), from the lowest level to the highest.
constexpr LevelSettings kLevels[Quality::kLevels] = {
    {0.7f, 90.f, 1024, 512}, {1.f, 140.f, 2048, 1024}, {1.5f, 200.f, 4096, 2048}, {2.2f, 260.f, 4096, 2048}};

/// How far the camera may move before the scenery's shadows are drawn again, in metres.
constexpr float kSceneryShadowSlack = 30.f;
/// The scenery's shadows are drawn again over this many frames, which would carry too many triangles as one.
constexpr int kSceneryShadowParts = 3;
/// How much sooner than the slack the next map is begun, so that it is whole before the camera gets there, in metres.
constexpr float kSceneryShadowLead = 4.f;
constexpr Color kBareMetal = Color::Hex(0x9A9892);
constexpr int kCloudSize = 256;

/// Laid out like the block in view.glsl.
struct ViewBlock {
    // Only Mat4 and Vec4 members, whose sizes are multiples of 16 bytes, so that C++ leaves no
    // gaps between them. Values of three numbers are widened with a fourth, which in some members
    // carries a setting of its own.
    Mat4 viewProjection, clipToDirection, toSceneryShadow, toMovingShadow;
    Vec4 toSun, sunLight, skyLight, groundLight;
    Vec4 zenithColor, horizonColor, glowColor, groundColor, cloudColor;
    Vec4 shadowShape;
};

/// A material's fields once the named values have had their say.
struct Look {
    Color color;
    float emissiveStrength;
    float opacity = 1.f;
    float decalCutoff;
    Vec3 damage;
    Color damageColor = kBareMetal;

    // Entries overwrite what was there, so the set applied last wins. The tests are separate and
    // not a chain, because the material chooses the name in emissionValue, and one entry may then
    // feed two fields.
    void Apply(const ShaderValues* values, const Material& material) {
        if (!values) return;
        for (const auto& [name, value] : values->Entries()) {
            if (name == "_Color" || name == "_MainColor" || name == "_Base_Paint_Color") color = value;
            if (name == material.emissionValue) emissiveStrength = value.r;
            if (name == "_ShadowStrength") opacity = value.r;
            if (name == "_Cutoff") decalCutoff = value.r;
            if (name == "_FrontDamage") damage.x = value.r;
            if (name == "_RearDamage") damage.y = value.r;
            if (name == "_Other_Damage") damage.z = value.r;
            if (name == "_Damage_Color") damageColor = value;
        }
    }
};

Look LookOf(const DrawItem& item) {
    Look look{item.material->color, item.material->emissiveStrength, 1.f, item.material->decalCutoff};
    // From the general to the particular: a slot's value beats the item's, which beats the
    // material's own.
    for (const ShaderValues* values : {&item.material->values, item.values, item.slotValues})
        look.Apply(values, *item.material);
    // Only after all sets are applied, since a later one may still replace the colour or the
    // opacity. An alpha of 0.8 with a _ShadowStrength of 0.5 ends as 0.4.
    look.color.a *= look.opacity;
    return look;
}

Vec3 Linear(const Color& color) {
    // Squaring approximates the step from display values to linear light: 0.5 becomes 0.25. Alpha
    // is dropped.
    return color.ToVec3() * color.ToVec3();
}

/// A bright lamp spills into the other channels, as it does in a photograph.
Vec3 Emitted(const Color& color, float strength) {
    const Vec3 light = Linear(color) * std::max(strength, 0.f);
    // Only what exceeds 1 in the strongest channel spills. Light of (3, 0.5, 0) gains 0.04 * 2 =
    // 0.08 in each channel and becomes (3.08, 0.58, 0.08); light up to 1 stays as it is.
    return light + 0.04f * std::max(std::max({light.x, light.y, light.z}) - 1.f, 0.f);
}

// Paint and glass carry kShiny as well, which FeaturesFor relies on when it decides about
// kIndoors.
uint32_t ShadingFeatures(Shading shading) {
    switch (shading) {
        case Shading::Matte: return kMatte;
        case Shading::Glossy: return kShiny;
        case Shading::Paint: return kShiny | kPaint;
        case Shading::Glass: return kShiny | kGlass;
        case Shading::Unlit: break;
    }
    return kUnlit;
}

Image PaintClouds() {
    const TilingNoise noise(kCloudSize, 5, 5, 0.55f);
    return noise.Paint([](float value, int, int) { return Color::Gray(0.5f + 1.5f * value); });
}

}  // namespace

ScenePass::ScenePass(Device& device, CanvasPass& canvases)
    : device(device), canvases(canvases), clouds(Texture::Lazy(PaintClouds, {.repeat = true})) {}

void ScenePass::ReleaseShadows() {
    for (ShadowMap* map : {&sceneryShadows, &nextSceneryShadows, &movingShadows}) map->Release();
    // Settled and UpdateShadows compare this with the scenery's generation. Once the two differ,
    // no picture counts as settled and the scenery's maps are started afresh.
    shadowedScenery = 0;
}

bool ScenePass::Draw(const Camera& camera, Target& target, bool keep) {
    const Object& object = camera.GetObject();
    const Lighting& lighting = Sky::LightingFor(object);
    const Quality& quality = Quality::Current();
    // The lower bound keeps the division below finite: a lodBias of 0 at level 0 gives 0.05 * 0.7
    // = 0.035.
    const float range = std::max(quality.lodBias, 0.05f) * kLevels[quality.Level()].viewRange;
    // Set before anything else, because PrintOf, UpdateShadows, FromEye and FeaturesFor read these
    // members.
    eye = object.Position();
    indoors = lighting.indoors;
    RenderQueue queue(RenderPass::Picture, camera.Projection() * camera.View(), eye, object.Rotation(), 1.f / range);
    queue.occludes = !camera.orthographic;
    queue.Collect(camera.layers);

    Fingerprint print;
    if (keep) {
        // Taken before any drawing, and without the state of the scenery's shadows, which Settled
        // adds to a copy. That way the same print can be completed again after the draw.
        print = PrintOf(camera, target, queue, lighting);
        const std::optional<Fingerprint> settled = Settled(print);
        // The target must match too: an equal print says nothing about what another target holds.
        if (settled && settled == keptPrint && keptTarget == &target) return false;
    }

    // A picture drawn into a render texture counts as that stage whole.
    std::optional<Device::StageScope> stage;
    const auto begin = [&](DrawStage next) {
        stage.reset();
        if (!camera.target) stage.emplace(device, next);
    };
    // With a reach of 0, no item's distance lies below it, so FeaturesFor leaves shadows out.
    // Render textures depend on this, as they skip UpdateShadows and would otherwise use the reach
    // of an earlier draw.
    sceneryShadowReach = 0.f;
    movingShadowReach = 0.f;
    begin(DrawStage::Shadows);
    if (!camera.target) UpdateShadows(camera, queue, lighting);
    // After UpdateShadows, which may swap the scenery's maps and sets the reaches that go into the
    // block.
    UploadView(camera, lighting);

    begin(DrawStage::Solid);
    target.Bind();
    const Color background = camera.background.value_or(Color::Black());
    // Colour is multiplied by alpha: a red of 0.8 at an alpha of 0.5 is cleared to 0.4.
    glClearColor(background.r * background.a, background.g * background.a, background.b * background.a, background.a);
    // glClear obeys the depth mask, which the previous draw left off, so without this line the old
    // depths would stay.
    glDepthMask(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    for (const DrawItem& item : queue.Solid()) DrawSurface(item);
    // The sky and blended items are still tested against the solid depths but write none, so
    // blended items do not cut holes in one another and their order in the queue decides.
    glDepthMask(false);
    begin(DrawStage::Sky);
    if (!camera.background) DrawSky();
    begin(DrawStage::Blended);
    glEnable(GL_BLEND);
    for (const DrawItem& item : queue.Blended()) {
        if (item.canvas) {
            canvases.DrawInWorld(*item.canvas, viewProjection * FromEye(item), item.canvasDepthTest);
        } else {
            DrawSurface(item);
        }
    }
    target.Resolve();
    stage.reset();

    // Enters the print of whatever shows a render texture, so that a picture with a mirror or
    // screen in it is not taken for unchanged after this draw.
    if (camera.target) ++targetDraws;
    // The second case is a draw without `keep` over the target that held the kept picture. That
    // picture is gone, so its print must go too, or a later call could return false with the wrong
    // picture in place.
    if (keep || &target == keptTarget) {
        // The shadows as this picture was drawn with them, which may have settled meanwhile.
        keptPrint = keep ? Settled(print) : std::nullopt;
        keptTarget = keep ? &target : nullptr;
    }
    return true;
}

std::optional<Fingerprint> ScenePass::Settled(Fingerprint print) const {
    // While the scenery's shadows are drawn in parts, each frame shows a little more of them.
    if (shadowedScenery != SceneryRenderer::Generation() || !nextSceneryShadows.IsWhole()) return std::nullopt;
    // The same view can be shown with a map drawn around another point, so the map's centre is
    // part of what the picture looks like.
    return print.Add(sceneryShadows.Centre()).Add(sceneryShadows.HasCasters());
}

// Covers the inputs of a draw apart from the scenery's shadow state. Anything new that changes the
// picture, be it a camera, quality or lighting setting, must be added here, or a still picture
// will be kept although it should change.
Fingerprint ScenePass::PrintOf(const Camera& camera, const Target& target, const RenderQueue& queue,
                               const Lighting& lighting) const {
    const Quality& quality = Quality::Current();
    Fingerprint print;
    print.Add(camera.View()).Add(camera.Projection()).Add(camera.layers.bits).Add(eye);
    // The flag tells a camera without a background, which shows the sky, from one whose background
    // is Color::Clear().
    print.Add(camera.background.has_value()).Add(camera.background.value_or(Color::Clear()));
    print.Add(target.Size()).Add(target.Samples());
    print.Add(quality.Level()).Add(quality.shadows).Add(quality.shadowDistance).Add(quality.lodBias);
    print.Add(quality.mipLimit);
    print.Add(lighting.toSun).Add(lighting.sunColor).Add(lighting.sunStrength).Add(lighting.skyLight);
    print.Add(lighting.groundLight).Add(lighting.zenithColor).Add(lighting.horizonColor).Add(lighting.glowColor);
    print.Add(lighting.groundColor).Add(lighting.cloudColor).Add(lighting.fogDistance).Add(lighting.indoors);
    print.Add(lighting.shadows);
    for (const DrawItem& item : queue.Solid()) AddItem(print, item);
    for (const DrawItem& item : queue.Blended()) AddItem(print, item);
    // What casts a shadow into the picture may stand outside it.
    if (DrawsMovingShadows(camera, lighting)) {
        // Uses the same centre and shape as UpdateShadows, so that the casters in the print are
        // those that the map would be drawn with.
        const RenderQueue casters = ShadowMap::Casters(RenderPass::MovingShadows, queue, MovingShadowsCentre(queue),
                                                       MovingShadowsShape(lighting));
        for (const DrawItem& item : casters.Solid()) AddItem(print, item);
    }
    return print;
}

// The item's counterpart to PrintOf: fields of DrawItem or Material that drawing reads have to
// appear here. Optional parts go in with a flag or a default value, so that a missing part does
// not shift into the place of the next one.
void ScenePass::AddItem(Fingerprint& print, const DrawItem& item) const {
    print.Add(item.mesh).Add(item.mesh ? item.mesh->Version() : 0u).Add(item.slot).Add(item.slotCount);
    print.Add(item.firstIndex).Add(item.indexCount);
    print.Add(item.world != nullptr).Add(item.world ? *item.world : Mat4(1.f));
    print.Add(item.distance).Add(item.order).Add(item.canvasDepthTest);
    for (const ShaderValues* values : {item.values, item.slotValues}) {
        print.Add(values != nullptr);
        if (!values) continue;
        // AddBytes mixes in each name's length, so "ab" followed by "c" differs from "a" followed
        // by "bc".
        for (const auto& [name, value] : values->Entries()) print.AddBytes(name.data(), name.size()).Add(value);
    }
    if (item.canvas) print.AddCanvas(*item.canvas, targetDraws);
    const Material* material = item.material;
    print.Add(material != nullptr);
    if (!material) return;
    print.Add(material->shading).Add(material->blend).Add(material->color).Add(material->uvScale);
    print.AddTexture(material->texture.get(), targetDraws).AddTexture(material->emissionTexture.get(), targetDraws);
    print.AddTexture(material->decalMap.get(), targetDraws).Add(material->decalCutoff);
    print.Add(material->gloss).Add(material->metallic).Add(material->emission).Add(material->emissiveStrength);
    print.AddBytes(material->emissionValue.data(), material->emissionValue.size());
    print.Add(material->doubleSided).Add(material->receivesShadows).Add(material->fog).Add(material->depthTest);
    print.Add(material->depthOffset).Add(material->order);
    for (const auto& [name, value] : material->values.Entries()) print.AddBytes(name.data(), name.size()).Add(value);
}

// Keeps two maps of the scenery: one that is shown, and one that is drawn in parts around a newer
// camera position and swapped in when whole. The moving map is drawn in full on each call that
// needs it.
void ScenePass::UpdateShadows(const Camera& camera, const RenderQueue& queue, const Lighting& lighting) {
    const Quality& quality = Quality::Current();
    const LevelSettings& level = kLevels[quality.Level()];
    const Vec3 toSun = math::Normalize(lighting.toSun);

    // The slack is added to the reach so that the map still covers the full reach after the camera
    // has moved. At level 1 it extends 140 + 30 = 170 m, which leaves 140 m around a camera that
    // is 30 m from the centre.
    const ShadowMap::Shape wide{toSun, level.sceneryShadowReach + kSceneryShadowSlack, level.sceneryShadowSize};
    const float moved = math::Distance(sceneryShadows.Centre(), eye);
    // A map under way that was begun near enough to the eye can simply be finished below, which
    // avoids falling back to a coarse one.
    const bool nextServes =
        !nextSceneryShadows.IsWhole() && math::Distance(nextSceneryShadows.Centre(), eye) <= kSceneryShadowSlack;
    if (shadowedScenery != SceneryRenderer::Generation() || sceneryShadows.GetShape() != wide ||
        (moved > kSceneryShadowSlack && !nextServes)) {
        // Nothing fit to show: a coarse map at once, then the full one in parts from the next frame on.
        shadowedScenery = SceneryRenderer::Generation();
        sceneryShadows.Draw(device, RenderPass::SceneryShadows, queue, eye, wide, true);
        nextSceneryShadows.Begin(RenderPass::SceneryShadows, queue, eye, wide, kSceneryShadowParts);
    } else {
        // Begins at 26 m from the centre, which leaves 4 m for the remaining parts. The first part
        // is drawn in this same frame by the block below. A jump of 100 m with no map under way
        // never gets here but takes the branch above.
        if (nextSceneryShadows.IsWhole() && moved > kSceneryShadowSlack - kSceneryShadowLead)
            nextSceneryShadows.Begin(RenderPass::SceneryShadows, queue, eye, wide, kSceneryShadowParts);
        // A part each frame, or all that are left once the camera has outrun the map that is shown.
        if (!nextSceneryShadows.IsWhole()) {
            bool whole = nextSceneryShadows.DrawPart(device);
            while (!whole && moved > kSceneryShadowSlack) whole = nextSceneryShadows.DrawPart(device);
            if (whole) std::swap(sceneryShadows, nextSceneryShadows);
        }
    }
    // Without casters the reach stays 0, so no surface pays for sampling an empty map.
    if (sceneryShadows.HasCasters()) sceneryShadowReach = level.sceneryShadowReach;

    if (DrawsMovingShadows(camera, lighting)) {
        movingShadows.Draw(device, RenderPass::MovingShadows, queue, MovingShadowsCentre(queue),
                           MovingShadowsShape(lighting));
        if (movingShadows.HasCasters()) movingShadowReach = quality.shadowDistance;
    }
    // Bound only now, after the swap and the drawing of both maps, so that the units hold the maps
    // that the surfaces are to read.
    if (sceneryShadowReach > 0.f) device.Bind(Unit::SceneryShadow, sceneryShadows.Depths(), kSampledDepth);
    if (movingShadowReach > 0.f) {
        const bool hard = lighting.shadows == ShadowMode::Hard;
        device.Bind(Unit::MovingShadow, movingShadows.Depths(), kSampledDepth | (hard ? kSampledPoint : 0));
        const GLint filter = hard ? GL_NEAREST : GL_LINEAR;
        // These calls act on the texture bound to the active unit, so they must directly follow
        // the Bind of the moving map. They are repeated on each draw because the light's shadow
        // mode can change.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
}

// PrintOf and UpdateShadows both ask this, so the print includes outside casters exactly when the
// map is drawn.
bool ScenePass::DrawsMovingShadows(const Camera& camera, const Lighting& lighting) const {
    const Quality& quality = Quality::Current();
    return !camera.target && quality.shadows && lighting.shadows != ShadowMode::None && quality.shadowDistance > 0.f;
}

Vec3 ScenePass::MovingShadowsCentre(const RenderQueue& queue) const {
    // Ahead of the eye, since little behind it matters. With a shadow distance of 100, the centre
    // lies 45 ahead and the map extends 60 from it, so it covers from 15 behind the eye to 105 in
    // front.
    return eye + queue.eyeRotation * math::kForward * (Quality::Current().shadowDistance * 0.45f);
}

ShadowMap::Shape ScenePass::MovingShadowsShape(const Lighting& lighting) const {
    const Quality& quality = Quality::Current();
    return {math::Normalize(lighting.toSun), quality.shadowDistance * 0.6f, kLevels[quality.Level()].movingShadowSize};
}

void ScenePass::UploadView(const Camera& camera, const Lighting& lighting) {
    // The transpose of a rotation is its inverse, so the product below turns the world into the
    // camera's axes without moving it. The shadow matrices get the eye added back, as their maps
    // are laid out in world space.
    const Mat4 turn = glm::mat4_cast(camera.GetObject().Rotation());
    // Half the picture's height at a distance of 1: a field of view of 60 degrees gives about
    // 0.577, and an aspect of 16:9 makes the half width about 1.026.
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) / 2.f);
    viewProjection = camera.Projection() * glm::transpose(turn);
    // The fourth number of horizonColor is the inverse fog distance, 0.002 for 500, and 0 for an
    // orthographic camera. The reaches in shadowShape are inverted too, with a lower bound of 1
    // because a reach of 0 means no shadows and must not be divided by.
    const ViewBlock block{
        .viewProjection = viewProjection,
        .clipToDirection = glm::scale(turn, Vec3(halfHeight * camera.Aspect(), halfHeight, 1.f)),
        .toSceneryShadow = glm::translate(sceneryShadows.ToTexture(), eye),
        .toMovingShadow = glm::translate(movingShadows.ToTexture(), eye),
        .toSun = {math::Normalize(lighting.toSun), 0.f},
        .sunLight = {Linear(lighting.sunColor) * lighting.sunStrength, 0.f},
        .skyLight = {Linear(lighting.skyLight), 0.f},
        .groundLight = {Linear(lighting.groundLight), 0.f},
        .zenithColor = lighting.zenithColor.ToVec4(),
        .horizonColor = {lighting.horizonColor.ToVec3(), camera.orthographic ? 0.f : 1.f / lighting.fogDistance},
        .glowColor = lighting.glowColor.ToVec4(),
        .groundColor = lighting.groundColor.ToVec4(),
        .cloudColor = lighting.cloudColor.ToVec4(),
        .shadowShape = {1.f / std::max(sceneryShadowReach, 1.f), 1.f / std::max(movingShadowReach, 1.f),
                        sceneryShadows.TexelSize(), movingShadows.TexelSize() * 1.5f}};
    // Also binds the buffer to the general target, which is where glBufferData then writes. Fresh
    // storage on each draw lets the driver keep the old contents for commands that still read
    // them.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, viewBlock);
    glBufferData(GL_UNIFORM_BUFFER, sizeof block, &block, GL_STREAM_DRAW);
}

// Chooses the program variant for one item from its material, its distance and the state of this
// draw. Items beyond a shadow's reach get a variant without that shadow.
uint32_t ScenePass::FeaturesFor(const DrawItem& item) const {
    const Material& material = *item.material;
    uint32_t features = ShadingFeatures(material.shading);
    if (material.texture) features |= kTextured;
    if (material.emissionTexture) features |= kEmissionMap;
    if (material.decalMap) features |= kDecalMap;
    if (material.blend == Blend::Cutout) features |= kCutout;
    if (material.blend == Blend::Additive) features |= kAdditive;
    if (material.IsBlended()) features |= kBlended;
    if (indoors && (features & kShiny)) features |= kIndoors;
    // Unlit surfaces take no light and so no shadow either.
    if (features & kUnlit || !material.receivesShadows) return features;

    if (item.distance < sceneryShadowReach) features |= kSceneryShadows;
    // A car casts the shadow of its coarsest mesh, which would blotch its own smooth body.
    if (item.distance < movingShadowReach && !(features & (kPaint | kGlass))) features |= kMovingShadows;
    return features;
}

void ScenePass::DrawSurface(const DrawItem& item) {
    const Material& material = *item.material;
    const Look look = LookOf(item);
    // A blended surface faded out to nothing adds nothing to the picture.
    if (material.IsBlended() && look.color.a <= 0.f) return;
    const bool damaged = look.damage != Vec3();
    if (material.texture) device.Bind(Unit::Base, *material.texture);
    if (material.emissionTexture) device.Bind(Unit::Emission, *material.emissionTexture);
    if (material.decalMap) device.Bind(Unit::Decal, *material.decalMap);

    // Returns the program now in use, and the Set calls below write to whichever one is in use, so
    // they have to come after it.
    const Program& program = device.Use(Shader::Surface, FeaturesFor(item) | (damaged ? kDamage : 0));
    const Mat4 model = FromEye(item);
    program.Set(Uniform::Model, model);
    program.Set(Uniform::BaseColor, look.color.ToVec4());
    program.Set(Uniform::Surface, Vec4(material.uvScale, material.gloss, material.metallic));
    program.Set(Uniform::Emission, Vec4(Emitted(material.emission, look.emissiveStrength), material.fog ? 1.f : 0.f));
    if (material.decalMap) program.Set(Uniform::DecalCutoff, Vec4(look.decalCutoff, 0.f, 0.f, 0.f));
    if (damaged) {
        program.Set(Uniform::Damage, Vec4(look.damage, 0.f));
        program.Set(Uniform::DamageColor, look.damageColor.ToVec4());
    }

    // Set for each item, so that nothing carries over from the item before.
    SetEnabled(GL_CULL_FACE, !material.doubleSided);
    SetEnabled(GL_DEPTH_TEST, material.depthTest);
    SetEnabled(GL_POLYGON_OFFSET_FILL, material.depthOffset != 0);
    // Negative values pull the surface towards the viewer, so that it wins over one in the same
    // plane: a depthOffset of 2 gives a factor of -1 and -4 units.
    glPolygonOffset(-0.5f * material.depthOffset, -2.f * material.depthOffset);
    // A negative determinant, as from a scale of (-1, 1, 1), turns the triangles' winding round,
    // and culling would then drop the visible side. Front faces are clockwise otherwise, and that
    // is restored after the draw.
    const bool mirrored = glm::determinant(Mat3(model)) < 0.f;
    if (mirrored) glFrontFace(GL_CCW);
    device.Draw(*item.mesh, item.slot, item.slotCount, item.firstIndex, item.indexCount);
    if (mirrored) glFrontFace(GL_CW);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void ScenePass::DrawSky() {
    // Enabled again here because the last solid item may have switched the test off.
    glEnable(GL_DEPTH_TEST);
    device.Bind(Unit::Base, *clouds);
    device.Use(Shader::Sky, indoors ? kIndoors : 0);
    device.Cover();
}

Mat4 ScenePass::FromEye(const DrawItem& item) const {
    Mat4 model = item.world ? *item.world : Mat4(1.f);
    // Column 3 holds the translation. An object at x = 10003 seen from x = 10000 ends up at 3, so
    // the shaders work with small numbers, which floats hold more precisely. An item without a
    // world matrix counts as standing at the origin.
    model[3] -= Vec4(eye, 0.f);
    return model;
}

}  // namespace gl
