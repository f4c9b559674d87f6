#pragma once

#include "engine/render/Renderer.h"
#include "game/common/EventHandler.h"

/// Keeps a simple shadow, such as the one under a car, switched on in every shadow setting.
class FakeShadowController : public Component {
public:
    Ref<Object> shadowRoot;  ///< by default its own object

    void Refresh() {
        for (Renderer* renderer : renderers) {
            if (renderer) renderer->SetEnabled(true);
        }
    }

private:
    void OnCreate() override {
        if (!shadowRoot) shadowRoot = GetObject();
        for (auto* renderer : shadowRoot->GetAllInChildren<Renderer>(Search::IncludeInactive))
            renderers.push_back(renderer);
    }
    void OnEnable() override {
        EventHandler::OnShadowsUpdated.Add(*this, &FakeShadowController::Refresh);
        Refresh();
    }
    void OnDisable() override { EventHandler::OnShadowsUpdated.Remove(*this); }

    std::vector<Ref<Renderer>> renderers;
};
