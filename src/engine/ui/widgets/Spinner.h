#pragma once

#include "engine/ui/Theme.h"
#include "engine/ui/Widget.h"

/// A turning arc that says "wait".
class Spinner final : public Widget<Spinner> {
public:
    Color color = theme::kAccent;

    void Paint(UiPainter& painter) override;
};
