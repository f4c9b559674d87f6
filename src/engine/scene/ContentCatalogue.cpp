/*
 * Registers scenes and templates and looks them up by exact key; both maps are ordered, so the key
 * lists come out sorted.
 */
#include "engine/scene/ContentCatalogue.h"

#include "engine/core/RunLocal.h"

namespace {

RunLocal<ContentCatalogue> catalogue;

}  // namespace

ContentCatalogue& ContentCatalogue::Get() {
    return *catalogue;
}

// Adding a key again overwrites its builder in place, which pointers from an earlier `FindScene`
// then see.
void ContentCatalogue::AddScene(std::string key, SceneBuilder build) {
    scenes[std::move(key)] = std::move(build);
}

void ContentCatalogue::AddTemplate(Template recipe) {
    templates[recipe.name] = recipe;
}

const ContentCatalogue::SceneBuilder* ContentCatalogue::FindScene(std::string_view key) const {
    const auto found = scenes.find(key);
    return found == scenes.end() ? nullptr : &found->second;
}

const Template* ContentCatalogue::FindTemplate(std::string_view key) const {
    const auto found = templates.find(key);
    return found == templates.end() ? nullptr : &found->second;
}

std::vector<std::string> ContentCatalogue::SceneKeys() const {
    const auto keys = std::views::keys(scenes);
    return {keys.begin(), keys.end()};
}

std::vector<std::string> ContentCatalogue::TemplateKeys() const {
    const auto keys = std::views::keys(templates);
    return {keys.begin(), keys.end()};
}

// The coroutine reads `key` after the wait, so it holds it by value; a template registered
// meanwhile is still found.
Task<Template> ContentCatalogue::LoadTemplate(std::string key) {
    co_await Delay(0);
    const Template* found = Get().FindTemplate(key);
    co_return found ? *found : Template{};
}
