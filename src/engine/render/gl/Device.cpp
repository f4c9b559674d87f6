#include "engine/render/gl/Device.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include <GLES2/gl2ext.h>
#include <time.h>

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/Quality.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/CanvasPass.h"

namespace gl {
namespace {

constexpr float kAnisotropy[Quality::kLevels] = {1.f, 2.f, 8.f, 16.f};

std::string_view DriverText(GLenum which) {
    return reinterpret_cast<const char*>(glGetString(which));
}

// Processor time of the calling thread alone: time that it spends asleep or waiting does not
// count.
double ThreadSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

/// Feeds the shader's inputs from the bound buffer of mesh vertices.
void SetMeshLayout() {
    SetAttribute<Vertex>(0, 3, GL_FLOAT, offsetof(Vertex, position));
    SetAttribute<Vertex>(1, 3, GL_FLOAT, offsetof(Vertex, normal));
    SetAttribute<Vertex>(2, 2, GL_FLOAT, offsetof(Vertex, uv));
    SetAttribute<Vertex>(3, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

// Gives the picture as the device keeps it: bottom row first and colours multiplied by alpha,
// rounded to the nearest. A channel of 200 at alpha 128 gives (25600 + 127) / 255 = 100. An empty
// picture becomes a single pixel, so that there is something to sample.
Image ForDevice(Image image) {
    if (image.Pixels().empty()) return Image(1, 1);
    image.FlipVertically();
    for (Pixel& pixel : image.Pixels()) {
        if (pixel.a == 255) continue;
        const auto scale = [&](int channel) { return static_cast<uint8_t>((channel * pixel.a + 127) / 255); };
        pixel = {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
    }
    return image;
}

}  // namespace

std::string_view Device::RendererName() {
    return DriverText(GL_RENDERER);
}

Device::Device() {
    const std::string_view name = RendererName();
    // The software driver offers anisotropic filtering too, at a tenth of the frame rate.
    quickAnisotropy = DriverText(GL_EXTENSIONS).find("GL_EXT_texture_filter_anisotropic") != name.npos &&
                      !name.starts_with("llvmpipe");
    glFrontFace(GL_CW);
    // Equal depths pass, so a surface can be drawn again over the depths it has already left.
    glDepthFunc(GL_LEQUAL);
    // The source is taken whole because its colours already carry their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

// Closing the outer stage first keeps time from counting twice: 2 ms outside, 3 ms inside and 1 ms
// outside again give 3 ms to each.
Device::StageScope::StageScope(Device& device, DrawStage stage) : device(device), outer(device.stage) {
    device.CloseStage();
    device.stage = stage;
}

Device::StageScope::~StageScope() {
    device.CloseStage();
    device.stage = outer;
}

void Device::CloseStage() {
    const double now = ThreadSeconds();
    // The next share starts at the very moment this one ends, so no time falls between two stages.
    stats.stages[static_cast<int>(stage)].seconds += now - std::exchange(stageStart, now);
}

void Device::BeginFrame() {
    stats = {};
    stage = DrawStage::Other;
    // Leaves the time since the last frame's end out of the counts.
    stageStart = ThreadSeconds();
}

void Device::Sweep() {
    // Copies leave the maps only here, so one whose original is gone keeps its memory until the
    // next sweep.
    const auto orphaned = [](const auto& entry) { return entry.second.original.expired(); };
    std::erase_if(meshes, orphaned);
    std::erase_if(textures, orphaned);
}

void Device::ForgetPrograms() {
    // The current program may be among those erased, and a new one could take its address; with
    // null the next `Use` is sure to switch.
    current = nullptr;
    std::erase_if(programs, [this](const auto& entry) { return !prepared.contains(entry.first); });
}

const Program& Device::Use(Shader shader, uint32_t features) {
    // Builds the program only when the key is new. A map's entries never move, so `current` and
    // the references handed out stay valid as others are added.
    const Program& program = programs.try_emplace({shader, features}, shader, features).first->second;
    currentKey = {shader, features};
    // Skips the switch when the program is already current, which holds only while every switch
    // goes through here.
    if (std::exchange(current, &program) != &program) program.Use();
    return program;
}

// Asks the context for the state, since passes set it there directly; it must therefore run just
// before the draw it describes.
void Device::Note() {
    const auto [shader, features] = currentKey;
    Variant variant{.shader = shader, .features = features};
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    GLint redBits = 0;
    glGetIntegerv(GL_RED_BITS, &redBits);
    // The screen goes before the rest; a target without red bits holds depths alone, and one that
    // reports 0 samples counts as 1.
    variant.samples = drawingScreen ? Variant::kScreen : redBits == 0 ? Variant::kDepthsAlone : std::max(samples, 1);
    variant.blend = glIsEnabled(GL_BLEND);
    variant.depthTest = glIsEnabled(GL_DEPTH_TEST);
    GLboolean depthWrite = false;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    variant.depthWrite = depthWrite;
    const uint32_t used = UnitsUsed(shader, features);
    // Units that the program does not read are noted as 0, or textures left there would split one
    // variant into many. A mask of binary 101 keeps units 0 and 2.
    for (int unit = 0; unit < kUnits; ++unit) variant.units[unit] = used >> unit & 1 ? sampling[unit] : 0;
    noted.insert(variant);
}

void Device::Prepare(const Variant& variant) {
    prepared.insert({variant.shader, variant.features});
    // The frame's own draws go on from the state that the last frame left.
    const bool blendWas = glIsEnabled(GL_BLEND);
    const bool depthTestWas = glIsEnabled(GL_DEPTH_TEST);
    GLboolean depthWriteWas = false;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWriteWas);
    // A draw that the scissor leaves empty still has the driver build all it needs for the draw.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    SetEnabled(GL_BLEND, variant.blend);
    SetEnabled(GL_DEPTH_TEST, variant.depthTest);
    glDepthMask(variant.depthWrite);
    const uint32_t used = UnitsUsed(variant.shader, variant.features);
    std::array<GLuint, kUnits> standInsUsed{};
    // Each is made first, since making one binds it to the active unit.
    for (int unit = 0; unit < kUnits; ++unit) {
        if (used >> unit & 1) standInsUsed[unit] = StandInFor(variant.units[unit]);
    }
    for (int unit = 0; unit < kUnits; ++unit) {
        if (used >> unit & 1) Bind(static_cast<Unit>(unit), standInsUsed[unit], variant.units[unit]);
    }
    Use(variant.shader, variant.features);
    // Draws with direct calls, not `Cover` or `DrawIndexed`, so that the replay is neither noted
    // nor counted.
    if (variant.shader == Shader::Sky || variant.shader == Shader::Finish) {
        glBindVertexArray(noVertices);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    } else {
        const bool canvas = variant.shader == Shader::Canvas;
        // A vertex array keeps its attributes' formats, so the two kinds of vertex, with five
        // attributes and four, each have their own.
        glBindVertexArray(canvas ? canvasLayout : meshLayout);
        glBindBuffer(GL_ARRAY_BUFFER, standInVertices);
        // Large enough for three vertices of either kind, all zero.
        constexpr size_t kVertexBytes = std::max(sizeof(Vertex), sizeof(DrawList::Vertex));
        const std::array<char, 3 * kVertexBytes> vertices{};
        glBufferData(GL_ARRAY_BUFFER, vertices.size(), vertices.data(), GL_STREAM_DRAW);
        if (canvas) {
            CanvasPass::SetLayout();
        } else {
            SetMeshLayout();
        }
        constexpr std::array<uint32_t, 3> kIndices{0, 1, 2};
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, standInIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof kIndices, kIndices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_SCISSOR_TEST);
    SetEnabled(GL_BLEND, blendWas);
    SetEnabled(GL_DEPTH_TEST, depthTestWas);
    glDepthMask(depthWriteWas);
}

GLuint Device::StandInFor(uint8_t how) {
    const auto [entry, isNew] = standIns.try_emplace(how);
    const GLuint texture = entry->second;
    glBindTexture(GL_TEXTURE_2D, texture);
    if (!isNew) return texture;
    // As small as can be, with sides that are powers of two or not as the original's.
    const Vec2i size{how & kSampledOddWidth ? 3 : 4, how & kSampledOddHeight ? 3 : 4};
    const bool point = how & kSampledPoint;
    if (how & kSampledDepth) {
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size.x, size.y);
        // A shadow sampler gives defined results only on a depth texture with comparison turned
        // on.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    } else {
        const std::array<Pixel, 16> pixels{};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (how & kSampledMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    }
    const GLint mipmaps = how & kSampledRoughMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    SetSampling(how & kSampledMipmaps ? mipmaps
                : point               ? GL_NEAREST
                                      : GL_LINEAR,
                how & kSampledRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (point) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

void Device::Bind(Unit unit, const Texture& texture) {
    if (texture.IsTarget())
        return Bind(unit, TargetOf(texture).Color(), SamplingOfSize({texture.Width(), texture.Height()}));
    TextureCopy& copy = CopyOf(textures, texture);
    const Quality& quality = Quality::Current();
    const TextureOptions& options = texture.Options();
    // Bound before the version is checked, because both kinds of upload write to the texture bound
    // to the active unit.
    Bind(unit, copy.texture,
         SamplingOfSize({texture.Width(), texture.Height()}) | (options.repeat ? kSampledRepeat : 0) |
             (options.mipmaps ? kSampledMipmaps : 0) |
             (options.mipmaps && options.limited && quality.Level() < 2 ? kSampledRoughMipmaps : 0));
    // Quality changes only the filter, base level and anisotropy of mipmapped textures, so others
    // need not be sent again for it.
    const bool outdated =
        texture.Options().mipmaps && (copy.mipLimit != quality.mipLimit || copy.qualityLevel != quality.Level());
    if (copy.version == texture.Version() && !outdated) return;
    // A texture that is drawn into bit by bit, such as the glyphs' pages, sends only what is new.
    const auto changed =
        copy.version == 0 || outdated || texture.Options().mipmaps ? std::nullopt : texture.ChangedSince(copy.version);
    if (changed) {
        UploadRegion(texture, copy, *changed);
    } else {
        Upload(texture, copy);
    }
}

void Device::Bind(Unit unit, GLuint texture, uint8_t how) {
    // Kept for `Note`, which has no other way to learn how the texture is sampled.
    sampling[static_cast<int>(unit)] = how;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

Target& Device::TargetOf(const Texture& texture) {
    Target& target = CopyOf(textures, texture).target;
    // A width of 0 marks a target not yet configured; `CreateTarget` allows no side below 1, so
    // the two cannot be confused.
    if (target.Size().x == 0) {
        // This may happen in the middle of a pass, whose own target must stay bound.
        GLint bound = 0;
        GLint viewport[4];
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glActiveTexture(GL_TEXTURE0);
        target.Configure({texture.Width(), texture.Height()}, texture.Samples());
        glBindFramebuffer(GL_FRAMEBUFFER, bound);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    return target;
}

void Device::Draw(const Mesh& mesh, size_t slot, size_t slotCount, size_t firstIndex, size_t indexCount) {
    MeshCopy& copy = CopyOf(meshes, mesh);
    glBindVertexArray(copy.layout);
    // A mesh of n slots has n + 1 starts. A new copy has none, so it is uploaded whatever its
    // version. The mesh must have all the slots asked for.
    if (copy.version != mesh.Version() || slot + slotCount >= copy.slotStarts.size()) Upload(mesh, copy);
    const size_t start = copy.slotStarts[slot];
    // With starts of 0, 6, 18 and 30, two slots from slot 1 begin at 6 and hold 24 indices.
    const size_t whole = copy.slotStarts[slot + slotCount] - start;
    if (indexCount == 0) return DrawIndexed(start, whole);
    // Both ends are clamped to the slots, so the unsigned subtraction cannot wrap: 12 indices from
    // 20 on, out of 24, draw 4, and a start past the end draws none.
    DrawIndexed(start + std::min(firstIndex, whole), std::min(indexCount, whole - std::min(firstIndex, whole)));
}

void Device::DrawIndexed(size_t firstIndex, size_t indexCount) {
    if (noting) Note();
    // With an index buffer bound, the pointer is an offset in bytes: index 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
    const int triangles = static_cast<int>(indexCount / 3);
    ++stats.draws;
    stats.triangles += triangles;
    RenderStats::Stage& counted = stats.stages[static_cast<int>(stage)];
    ++counted.draws;
    counted.triangles += triangles;
}

void Device::Cover() {
    if (noting) Note();
    // No buffer feeds this triangle, so the vertex shader has only the vertex's number to place it
    // by.
    glBindVertexArray(noVertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.draws;
    ++stats.triangles;
    ++stats.stages[static_cast<int>(stage)].draws;
    ++stats.stages[static_cast<int>(stage)].triangles;
}

template <class T>
T& Device::CopyOf(std::unordered_map<const char*, T>& copies, const GpuResource& resource) {
    const auto [entry, isNew] = copies.try_emplace(resource.Identity().get());
    // The weak pointer also keeps the address from being used again while the copy exists.
    if (isNew) entry->second.original = resource.Identity();
    return entry->second;
}

void Device::Upload(const Mesh& mesh, MeshCopy& copy) {
    // Read before the version is overwritten: a mesh sent a second time is taken to be one that
    // keeps changing.
    const GLenum usage = copy.version == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    copy.version = mesh.Version();
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    glBufferData(GL_ARRAY_BUFFER, std::span(mesh.vertices).size_bytes(), mesh.vertices.data(), usage);
    SetMeshLayout();

    const std::vector<uint32_t> indices = mesh.Indices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), usage);
    // Running sums, so slots of 6, 12 and 12 indices give 0, 6, 18, 30. This relies on `Indices`
    // joining the slots in order.
    copy.slotStarts = {0};
    for (const auto& slot : mesh.slots) copy.slotStarts.push_back(copy.slotStarts.back() + slot.size());
}

void Device::UploadRegion(const Texture& texture, TextureCopy& copy, const Texture::Region& region) {
    // Set even when the region is empty, or every later bind would look for the same changes
    // again.
    copy.version = texture.Version();
    if (region.width <= 0 || region.height <= 0) return;
    const Image& image = texture.GetImage();
    Image part(region.width, region.height);
    for (int y = 0; y < region.height; ++y) {
        // Goes row by row, as a row of the picture may be longer than one of the region.
        std::copy_n(&image.At(region.x, region.y + y), region.width, &part.At(0, y));
    }
    // The device's rows run from the bottom up.
    const Image pixels = ForDevice(std::move(part));
    // In a picture 100 high, a region at y 10 that is 20 high starts at row 70 from the bottom.
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, image.Height() - region.y - region.height, region.width, region.height,
                    GL_RGBA, GL_UNSIGNED_BYTE, pixels.Pixels().data());
}

void Device::Upload(const Texture& texture, TextureCopy& copy) const {
    const TextureOptions& options = texture.Options();
    // These three are what `Bind` compares to tell whether the copy is out of date.
    copy.version = texture.Version();
    copy.mipLimit = Quality::Current().mipLimit;
    copy.qualityLevel = Quality::Current().Level();

    const Image image = ForDevice(texture.GetImage());
    // Mipmaps are generated from the base level, which an earlier upload may have raised.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Pixels().data());
    const GLint mipFilter =
        options.limited && copy.qualityLevel < 2 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    SetSampling(options.mipmaps ? mipFilter : GL_LINEAR, options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (!options.mipmaps) return;

    glGenerateMipmap(GL_TEXTURE_2D);
    // A picture of 256 by 64 has levels 0 to 8, and the clamp keeps the base level among them.
    const int lastLevel = std::bit_width(static_cast<unsigned>(std::max(image.Width(), image.Height()))) - 1;
    // Raised only after the levels exist: a limit of 1 then shows a picture 1024 wide at 512.
    if (options.limited) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::clamp(copy.mipLimit, 0, lastLevel));
    if (quickAnisotropy) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, kAnisotropy[copy.qualityLevel]);
}

}  // namespace gl
