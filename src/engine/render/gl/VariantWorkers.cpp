/*
 * Builds program variants on background threads, each with a context of its own, while another
 * thread may take variants off the far end of the same queue. Workers advance `next` from the
 * front and `TakeLast` searches from the back; entries stay in the queue, and `taken` and
 * `waiting` record what became of them. One mutex guards all of this, and it is let go while a
 * variant is being built.
 */
#include "engine/render/gl/VariantWorkers.h"

#include <algorithm>
#include <optional>

#include "engine/platform/Window.h"
#include "engine/render/gl/Device.h"

namespace gl {

void ScratchTargets::Bind(int samples) {
    if (samples != Variant::kDepthsAlone) {
        Target& target = targets[samples];
        target.Configure({2, 2}, samples);
        return target.Bind();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, depths);
    glViewport(0, 0, 2, 2);
    // A framebuffer that already has its depth attachment is ready from an earlier call.
    if (GLint kind = GL_NONE; glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                                                    GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &kind),
                              kind != GL_NONE)
        return;
    // As a shadow map is made.
    glBindTexture(GL_TEXTURE_2D, depthsTexture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, 2, 2);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthsTexture, 0);
}

void ScratchTargets::Clear() {
    targets.clear();
    depths = {};
    depthsTexture = {};
}

VariantWorkers::VariantWorkers(std::vector<std::unique_ptr<SharedContext>> contexts) : contexts(std::move(contexts)) {}

VariantWorkers::~VariantWorkers() {
    {
        // Set under the lock, so that a worker about to sleep cannot miss it. A build under way is
        // finished before its thread joins; the rest of the queue is dropped.
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    added.notify_all();
    for (std::thread& thread : threads) thread.join();
}

void VariantWorkers::Add(const std::vector<Variant>& variants) {
    {
        const std::lock_guard lock(mutex);
        for (const Variant& variant : variants) {
            // The search covers finished entries too, so nothing is queued twice.
            if (variant.samples == Variant::kScreen || std::ranges::find(queue, variant) != queue.end()) continue;
            queue.push_back(variant);
            waiting.insert(variant);
        }
    }
    added.notify_all();
}

void VariantWorkers::Start() {
    if (!threads.empty()) return;
    for (const std::unique_ptr<SharedContext>& context : contexts)
        threads.emplace_back([this, &context = *context] { Work(context); });
}

bool VariantWorkers::Built(const Variant& variant) const {
    const std::lock_guard lock(mutex);
    // Also true of variants never queued, and of those handed out by `TakeLast`, which are then
    // the caller's to build.
    return !waiting.contains(variant);
}

std::optional<Variant> VariantWorkers::TakeLast() {
    const std::lock_guard lock(mutex);
    // With five entries and `next` at 2, this looks at indices 4, 3 and 2. Marking the find as
    // taken makes the workers pass over it.
    for (size_t index = queue.size(); index > next; --index) {
        const Variant& variant = queue[index - 1];
        if (taken.contains(variant)) continue;
        taken.insert(variant);
        waiting.erase(variant);
        return variant;
    }
    return std::nullopt;
}

void VariantWorkers::Work(SharedContext& context) {
    // Without a context, what this thread takes is left to the main thread to build.
    const bool current = context.MakeCurrent();
    {
        // Objects of this context's own: its programs too, so that nothing here touches what the main thread uses.
        std::optional<Device> device;
        ScratchTargets scratch;
        if (current) device.emplace();
        std::unique_lock lock(mutex);
        while (true) {
            added.wait(lock, [this] { return stopping || next < queue.size(); });
            if (stopping) break;
            // A copy, since `Add` may move the queue's storage while the lock is released.
            const Variant variant = queue[next++];
            if (device && !taken.contains(variant)) {
                lock.unlock();
                scratch.Bind(variant.samples);
                device->Prepare(variant);
                // Done when the driver is: its compiles may run on threads of its own.
                glFinish();
                lock.lock();
            }
            // Only after the build, so that `Built` stays false while it runs.
            waiting.erase(variant);
        }
    }
    // The device and scratch targets are destroyed by now, while their context was still current.
    if (current) context.Release();
}

}  // namespace gl
