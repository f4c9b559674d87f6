/*
 * Keeps the list of enabled renderers, in which each knows its own index, so that leaving takes no
 * search.
 */
#include "engine/render/Renderer.h"

#include "engine/core/RunLocal.h"

namespace {

RunLocal<std::vector<Renderer*>> renderers;

}  // namespace

const std::vector<Renderer*>& Renderer::All() {
    return *renderers;
}

void Renderer::OnEnable() {
    listIndex = renderers->size();
    renderers->push_back(this);
}

// The last one fills the gap, so the order may change: A leaving A, B, C gives C, B.
void Renderer::OnDisable() {
    Renderer* last = renderers->back();
    last->listIndex = listIndex;
    (*renderers)[listIndex] = last;
    renderers->pop_back();
}
