#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace Durvane {

/// A developers' tool that draws with the debug GUI while it is enabled.
class GuiComponent : public Component {
public:
    GuiComponent();

protected:
    virtual void drawGui() = 0;

    /// A window that is told apart from those of the same title on other components.
    void window(std::string_view title, const Rect& place, const std::function<void()>& contents) const;

private:
    void OnEnable() final;
    void OnDisable() final;

    int mWinID;
};

}  // namespace Durvane
