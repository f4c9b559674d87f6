#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderStats.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/Target.h"
#include "engine/render/gl/Variant.h"

class GpuResource;
class Mesh;
class Texture;

namespace gl {

/// Keeps the context's programs and its copies of meshes and textures, and counts what is drawn.
/// Every picture on the device has its colours multiplied by its alpha.
class Device {
public:
    /// Counts the draws, triangles and time from its start to its end as one stage's, inside any stage begun before.
    class StageScope {
    public:
        StageScope(Device& device, DrawStage stage);
        ~StageScope();
        StageScope(const StageScope&) = delete;
        StageScope& operator=(const StageScope&) = delete;

    private:
        Device& device;
        DrawStage outer;
    };

    RenderStats stats;

    /// Needs a current context; makes nothing that outlives it, so a worker thread may have one of its own.
    Device();

    /// The driver's name for the graphics hardware of the current context.
    static std::string_view RendererName();

    /// Starts the counts of a frame.
    void BeginFrame();
    /// Ends the last stage's share of the frame's time.
    void EndFrame() { CloseStage(); }
    /// Frees the copies whose originals are gone.
    void Sweep();
    /// Frees every program but the prepared ones, and with them all that the driver compiled for them; they are built
    /// again when used.
    void ForgetPrograms();
    /// Builds the program of `variant` and has the driver compile all that it would for a draw like that, into the
    /// bound target with nothing drawn; the program is then kept for the rest of the run.
    void Prepare(const Variant& variant);
    /// From now on, or no longer, notes each variant that is drawn with.
    void NoteVariants(bool on) { noting = on; }
    const std::set<Variant>& NotedVariants() const { return noted; }
    /// Whether what is drawn now goes into the screen.
    void DrawingScreen(bool on) { drawingScreen = on; }

    const Program& Use(Shader shader, uint32_t features = 0);
    void Bind(Unit unit, const Texture& texture);
    /// `sampling` is how the texture's own settings have it sampled; see `Sampling`.
    void Bind(Unit unit, GLuint texture, uint8_t sampling = 0);
    Target& TargetOf(const Texture& texture);

    /// Draws the slots whole, or `indexCount` indices of the first from `firstIndex` on.
    void Draw(const Mesh& mesh, size_t slot, size_t slotCount, size_t firstIndex = 0, size_t indexCount = 0);
    /// Draws triangles from the bound vertex array.
    void DrawIndexed(size_t firstIndex, size_t indexCount);
    /// Runs the program over the whole picture.
    void Cover();

private:
    struct Copy {
        std::weak_ptr<const char> original;
        uint32_t version = 0;
    };

    struct MeshCopy : Copy {
        VertexArrayHandle layout;
        BufferHandle vertices;
        BufferHandle indices;
        std::vector<size_t> slotStarts;
    };

    struct TextureCopy : Copy {
        TextureHandle texture;
        Target target;
        int mipLimit = 0;
        int qualityLevel = 0;
    };

    /// Ends the current stage's share of time.
    void CloseStage();
    void Note();
    GLuint StandInFor(uint8_t sampling);

    template <class T>
    static T& CopyOf(std::unordered_map<const char*, T>& copies, const GpuResource& resource);
    static void Upload(const Mesh& mesh, MeshCopy& copy);
    void Upload(const Texture& texture, TextureCopy& copy) const;
    /// Sends only the region that has changed since the copy was made.
    static void UploadRegion(const Texture& texture, TextureCopy& copy, const Texture::Region& region);

    std::map<std::pair<Shader, uint32_t>, Program> programs;
    std::set<std::pair<Shader, uint32_t>> prepared;
    const Program* current = nullptr;
    std::pair<Shader, uint32_t> currentKey{};
    std::array<uint8_t, kUnits> sampling{};  ///< of the texture bound to each unit
    bool noting = false;
    bool drawingScreen = false;
    std::set<Variant> noted;
    /// What a prepared draw binds and draws.
    std::map<uint8_t, TextureHandle> standIns;
    VertexArrayHandle meshLayout;
    VertexArrayHandle canvasLayout;
    BufferHandle standInVertices;
    BufferHandle standInIndices;
    std::unordered_map<const char*, MeshCopy> meshes;
    std::unordered_map<const char*, TextureCopy> textures;
    VertexArrayHandle noVertices;
    bool quickAnisotropy = false;
    DrawStage stage = DrawStage::Other;
    double stageStart = 0;
};

}  // namespace gl
