// Canvas: the root of a widget tree, either covering the screen (a portrait reference resolution
// scaled to the window) or placed in the 3-D world; its sort order stacks canvases.
#pragma once

#include <cstdint>

#include "platform/math/Rect.h"
#include "platform/math/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace engine {

enum class CanvasMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
public:
    CanvasMode renderMode = CanvasMode::ScreenSpace;
    /// Higher draws later, on top; ties go to the canvas created later.
    int sortOrder = 0;
    /// Only display 0 exists; other canvases are neither drawn nor hit-tested.
    int targetDisplay = 0;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    /// 0 scales by width, 1 by height, between blends the two logarithmically.
    float matchWidthOrHeight = 0.0f;

    void Fields(FieldVisitor& v) override;
    void Create() override;
    void OnDestroy() override;

    /// Canvas units to screen pixels for a screen of this size.
    float ScaleFactor(Vec2 screen) const;
    /// A screen-space canvas that is not inside another canvas fills the screen.
    bool IsRootScreenSpace() const;
    /// Nearest canvas at or above the object, or null.
    static Canvas* Of(const SceneObject& object);

    /// Lays out the canvas and everything under it for a screen of this size.
    void Layout(Vec2 screen);
    /// Rectangle in the canvas object's local space.
    Rect rect() const { return rect_; }
    std::uint64_t creationOrder() const { return creationOrder_; }

private:
    Rect rect_{};
    std::uint64_t creationOrder_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CanvasMode, "ScreenSpace", "WorldSpace");
