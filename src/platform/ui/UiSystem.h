// UiSystem: the per-engine UI state: canvases, layout, hit testing, the pointer's presses on buttons,
// and drawing through the renderer's overlay.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Types.h"
#include "platform/render/Overlay.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Pointer.h"

struct ImDrawData;

namespace engine {

class Button;
class Canvas;
class RenderSystem;
class UiRenderer;

/// What a press at a screen point lands on.
struct UiHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    /// The button the press goes to (on the graphic's object or above it), if any.
    Button* button = nullptr;
};

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    /// Screen size in pixels (the window's, or the app's screen size headless).
    Vec2 screenSize() const;
    /// Lays out every canvas for the current screen size.
    void LayoutAll();
    /// Canvases that are drawn and hit-tested, bottom first.
    std::vector<Canvas*> DrawnCanvases() const;
    /// Visible graphics of a canvas, bottom first.
    std::vector<Graphic*> GraphicsOf(Canvas& canvas) const;
    CanvasView ViewFor(const Canvas& canvas) const;
    CanvasView ViewFor(const Canvas& canvas, Vec2 screen) const;

    /// The top-most raycast target under the point, if any.
    std::optional<UiHit> HitTest(Vec2 screenPoint);
    /// True when any raycast target of a drawn canvas lies under the point, interactive or not.
    bool IsPointerOverUI(Vec2 screenPoint);

    /// Replaces the pointer the UI reads each frame (null goes back to the scripted one).
    void SetPointerSource(std::shared_ptr<PointerSource> source);
    /// The pointer tests drive when no other source is set.
    ScriptedPointer& scriptedPointer() { return *scripted_; }
    /// Handles one frame's pointer: presses start on buttons, releases click them. Returns the button
    /// that clicked, or null.
    Button* ProcessPointer(const PointerState& pointer);
    /// Presses and releases at a point now; returns the button that clicked, or null.
    Button* TapAt(Vec2 screenPoint);
    /// Taps the centre of the first active object of that name with a button, as a player would.
    Button* TapObject(const std::string& objectName);
    /// Screen centre of an object's widget rectangle.
    std::optional<Vec2> ScreenCentreOf(const SceneObject& object);

    /// The camera world-space canvases are seen through (set from the overlay each frame).
    void SetWorldCamera(const Mat4& viewProjection) { viewProjection_ = viewProjection; }
    /// Builds the frame's ImGui draw data; renders it when a GL context is current.
    const ImDrawData* Draw(int width, int height, const Mat4* viewProjection, bool glCurrent);
    /// Frees GL objects before the context goes away.
    void ReleaseGl();

private:
    void OnOverlay(const OverlayContext& context);

    Engine& engine_;
    RenderSystem* render_ = nullptr;
    OverlayId overlay_ = 0;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Canvas>> layoutOrder_;  // the frame's copy, kept so layout allocates nothing
    std::shared_ptr<ScriptedPointer> scripted_;
    std::shared_ptr<PointerSource> source_;
    PointerState lastPointer_;
    Ref<Button> pressed_;
    std::optional<Mat4> viewProjection_;
    std::unique_ptr<UiRenderer> renderer_;
    double lastDrawTime_ = 0;
};

/// Whether a gameplay tap at this screen position would land on the UI of the running engine.
bool IsPointerOverUI(Vec2 screenPosition);

}  // namespace engine
