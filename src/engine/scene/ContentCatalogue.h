#pragma once

#include <map>

#include "engine/core/Task.h"
#include "engine/scene/Template.h"

/// The scenes and templates of the game, by key. A key is only ever looked up here; it is never a path.
class ContentCatalogue {
public:
    /// Makes a scene's objects with `scene::NewObject`.
    using SceneBuilder = std::function<void()>;

    static ContentCatalogue& Get();

    void AddScene(std::string key, SceneBuilder build);

    /// The template's name is its key.
    void AddTemplate(Template recipe);

    bool Has(std::string_view key) const { return FindScene(key) || FindTemplate(key); }
    const SceneBuilder* FindScene(std::string_view key) const;
    const Template* FindTemplate(std::string_view key) const;

    std::vector<std::string> SceneKeys() const;
    std::vector<std::string> TemplateKeys() const;

    /// Completes in a later frame, with an empty template for an unknown key.
    static Task<Template> LoadTemplate(std::string key);

private:
    std::map<std::string, SceneBuilder, std::less<>> scenes;
    std::map<std::string, Template, std::less<>> templates;
};
