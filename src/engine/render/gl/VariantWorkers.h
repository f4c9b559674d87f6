#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "engine/render/gl/Handle.h"
#include "engine/render/gl/Target.h"
#include "engine/render/gl/Variant.h"

class SharedContext;

namespace gl {

/// Small framebuffers to prepare variants into, one of each kind that a variant names (see `Variant::samples`), on
/// the context that made them.
class ScratchTargets {
public:
    /// Binds one like those that `samples` stands for, but the screen, which only its owner can bind.
    void Bind(int samples);
    void Clear();

private:
    std::map<int, Target> targets;
    FramebufferHandle depths;
    TextureHandle depthsTexture;
};

/// Builds variants on threads of their own, each with a context that shares the main one's, so that the driver
/// compiles them beside the frames. A driver keeps what it compiled, for its other contexts too (a software one in
/// its shader cache), so the main thread's own preparing of a built variant takes it from there instead of
/// compiling it again.
class VariantWorkers {
public:
    /// One thread for each context.
    explicit VariantWorkers(std::vector<std::unique_ptr<SharedContext>> contexts);
    /// Waits for the variants being built to be done; leaves the rest.
    ~VariantWorkers();
    VariantWorkers(const VariantWorkers&) = delete;
    VariantWorkers& operator=(const VariantWorkers&) = delete;

    /// Has these built after those added before, but those for the screen, which only the main thread can draw
    /// into, and those added before.
    void Add(const std::vector<Variant>& variants);
    /// Has the threads begin; once.
    void Start();
    /// Whether the workers are done with `variant`, or never build it.
    bool Built(const Variant& variant) const;
    /// Takes from the workers the last of those that none has begun, for the caller to build; none when all have.
    std::optional<Variant> TakeLast();

private:
    void Work(SharedContext& context);

    std::vector<std::unique_ptr<SharedContext>> contexts;
    mutable std::mutex mutex;
    std::condition_variable added;
    std::vector<Variant> queue;
    size_t next = 0;            ///< in `queue`
    std::set<Variant> waiting;  ///< added and not built yet
    std::set<Variant> taken;    ///< by `TakeLast`
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace gl
