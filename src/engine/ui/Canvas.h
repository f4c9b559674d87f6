#pragma once

#include "engine/ui/Widget.h"

class Camera;
class DrawList;

/// The root of a tree of UI objects. On screen it is at least 1920 x 1080 units, and longer where the window is.
class Canvas final : public Widget<Canvas> {
public:
    static constexpr Vec2 kReferenceSize{1920.f, 1080.f};

    /// Higher is drawn later and touched first.
    int sortOrder = 0;

    /// Drawn in the scene, in its object's x-y plane and readable from behind it (looking along its forward). It has
    /// its rectangle's size, a unit being a metre before the object's scale, and takes no pointer.
    bool IsWorldSpace() const { return worldSpace; }
    Canvas& InWorldSpace(Vec2 size);

    /// The camera that a world-space canvas is meant for, if not the main one.
    Ref<Camera> worldCamera;

    /// Pixels to a unit; 1 in world space.
    float Scale() const;
    void LayOut();
    void PaintInto(DrawList& list);

    bool IsRoot() const override { return true; }

    /// The enabled canvases, back to front.
    static const std::vector<Ref<Canvas>>& Sorted();

private:
    void OnEnable() override;
    void OnDisable() override;

    bool worldSpace = false;
};
