/*
 * Refills the list through `fill` for each picture pass and queues it in the object's space,
 * unless it stays empty.
 */
#include "engine/render/DrawListRenderer.h"

#include "engine/render/RenderQueue.h"

void DrawListRenderer::Submit(RenderQueue& queue) {
    if (!fill || queue.pass != RenderPass::Picture) return;
    list.Clear();
    fill(list);
    if (!list.Indices().empty()) queue.AddCanvas(list, GetObject().LocalToWorld(), depthTest);
}
