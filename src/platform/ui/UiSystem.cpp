// UiSystem: canvases in draw order, hit testing, pointer presses and the overlay that draws the UI.
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/UiRenderer.h"

namespace engine {

// The scripted pointer is created once and kept in its own member, so SetPointerSource(null) can
// always return to it. Every Input phase lays out first and then handles the pointer, so handlers
// run against this frame's rectangles.
UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    scripted_ = std::make_shared<ScriptedPointer>();
    source_ = scripted_;
    render_ = &engine.System<RenderSystem>();
    overlay_ = render_->AddOverlay([this](const OverlayContext& context) { OnOverlay(context); });
    engine.OnPhase(FramePhase::Input, [this] {
        LayoutAll();
        ProcessPointer(source_->Read());
    });
}

UiSystem::~UiSystem() {
    // The renderer was made first (in our constructor), so it is still alive here.
    render_->RemoveOverlay(overlay_);
}

// Registering the same canvas twice is harmless: the second call returns early, so a canvas is
// never drawn or hit-tested twice.
void UiSystem::Register(Canvas& canvas) {
    for (const Ref<Canvas>& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    // Dead references are swept out along with the canvas being removed.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

Vec2 UiSystem::screenSize() const {
    return {static_cast<float>(render_->screenWidth()), static_cast<float>(render_->screenHeight())};
}

void UiSystem::LayoutAll() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    const Vec2 screen = screenSize();
    // Iterating canvases_ itself would break if a Layout call registered or unregistered a canvas.
    // The copy keeps the loop valid; a canvas added meanwhile waits for the next LayoutAll, and
    // one destroyed meanwhile fails the null check below.
    layoutOrder_.assign(canvases_.begin(), canvases_.end());  // a layout may add or remove canvases
    for (const Ref<Canvas>& c : layoutOrder_)
        if (c && c->object().activeInHierarchy()) c->Layout(screen);
}

std::vector<Canvas*> UiSystem::DrawnCanvases() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || c->targetDisplay != 0) continue;
        if (c->renderMode == CanvasMode::WorldSpace && !viewProjection_) continue;  // no camera to see it
        out.push_back(c);
    }
    // World-space canvases sit in the 3-D view, under every screen canvas.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool aWorld = a->renderMode == CanvasMode::WorldSpace;
        const bool bWorld = b->renderMode == CanvasMode::WorldSpace;
        // A world canvas with sortOrder 10 still lands before a screen canvas with sortOrder 0.
        // Within the same kind the lower sortOrder comes first, and equal values fall back to
        // creation order.
        if (aWorld != bWorld) return aWorld;
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->creationOrder() < b->creationOrder();
    });
    return out;
}

namespace {
// Depth-first, parent before children and earlier siblings before later ones, so anything further
// along the list paints over what precedes it. An inactive object cuts off its whole subtree. The
// root flag lets the starting object through the nested-canvas check, since it carries a Canvas
// itself.
void CollectGraphics(SceneObject& object, bool root, std::vector<Graphic*>& out) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    if (!root && object.GetComponent<Canvas>()) return;  // a nested canvas stacks on its own
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back(g);
    for (Transform* child : object.transform().children()) CollectGraphics(child->object(), false, out);
}
}  // namespace

std::vector<Graphic*> UiSystem::GraphicsOf(Canvas& canvas) const {
    std::vector<Graphic*> out;
    CollectGraphics(canvas.object(), true, out);
    return out;
}

CanvasView UiSystem::ViewFor(const Canvas& canvas) const {
    return ViewFor(canvas, screenSize());
}

CanvasView UiSystem::ViewFor(const Canvas& canvas, Vec2 screen) const {
    CanvasView view;
    view.screen = screen;
    view.world = canvas.renderMode == CanvasMode::WorldSpace;
    // Without a stored camera the view keeps its default matrix; DrawnCanvases has already left
    // world canvases out in that case.
    if (view.world && viewProjection_) view.viewProjection = *viewProjection_;
    return view;
}

// Walks canvases and their graphics in reverse draw order, so the first match is the one on top.
// That match ends the search even when it has no button above it, which is how a plain panel
// blocks the buttons underneath.
std::optional<UiHit> UiSystem::HitTest(Vec2 screenPoint) {
    LayoutAll();
    const std::vector<Canvas*> canvases = DrawnCanvases();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const CanvasView view = ViewFor(**c);
        const std::vector<Graphic*> graphics = GraphicsOf(**c);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!(*g)->raycastTarget || !(*g)->HitsAt(screenPoint, view)) continue;
            // The press goes to the nearest button at or above the graphic (icons and labels on it).
            return UiHit{*g, *c, (*g)->object().GetComponentInParent<Button>()};
        }
    }
    return std::nullopt;
}

bool UiSystem::IsPointerOverUI(Vec2 screenPoint) {
    return HitTest(screenPoint).has_value();
}

void UiSystem::SetPointerSource(std::shared_ptr<PointerSource> source) {
    source_ = source ? std::move(source) : scripted_;
}

// Press is handled before release, so a state carrying both can click within one call. The pressed
// button is held in pressed_ between calls.
Button* UiSystem::ProcessPointer(const PointerState& pointer) {
    lastPointer_ = pointer;
    Button* clicked = nullptr;
    if (pointer.pressed) {
        // A new press can arrive with no release in between; the earlier button must drop its
        // pressed flag or it would stay set.
        if (Button* old = pressed_.get()) old->pressed_ = false;
        auto hit = HitTest(pointer.position);
        pressed_ = hit && hit->button && hit->button->AcceptsPointer() ? hit->button : nullptr;
        if (Button* b = pressed_.get()) b->pressed_ = true;
    }
    if (pointer.released) {
        Button* b = pressed_.get();
        // Cleared before Click runs, so a click handler that feeds the pointer again does not find
        // this press still pending.
        pressed_.Reset();
        if (b) {
            b->pressed_ = false;
            auto hit = HitTest(pointer.position);
            // Sliding off the button before releasing cancels the click. AcceptsPointer is asked
            // again because the button may have stopped accepting input since the press.
            if (hit && hit->button == b && b->AcceptsPointer()) {
                clicked = b;
                b->Click();
            }
        }
    }
    return clicked;
}

// The first call's result is dropped because only a release can click. Both calls replace
// lastPointer_, which the next Draw passes to ImGui.
Button* UiSystem::TapAt(Vec2 screenPoint) {
    ProcessPointer({screenPoint, true, true, false});
    return ProcessPointer({screenPoint, false, false, true});
}

std::optional<Vec2> UiSystem::ScreenCentreOf(const SceneObject& object) {
    LayoutAll();
    Canvas* canvas = Canvas::Of(object);
    auto* rt = object.GetComponent<RectTransform>();
    if (!canvas || !rt) return std::nullopt;
    const CanvasView view = ViewFor(*canvas);
    Vec2 sum(0.0f);
    for (const Vec3& c : rt->WorldCorners()) sum += view.ToScreen(c);
    // Corners are projected first and averaged afterwards: (10,10), (30,10), (30,20) and (10,20)
    // sum to (80,60), giving (20,15).
    return sum * 0.25f;
}

// Searches the active scene before the kept one. The tap goes through the normal hit test, so a
// graphic covering the button can take it, and the result may be null or a different button.
Button* UiSystem::TapObject(const std::string& objectName) {
    for (Scene* scene : {&engine_.activeScene(), &engine_.keptScene()})
        for (SceneObject* o : scene->objects()) {
            if (o->IsDestroyed() || !o->activeInHierarchy() || o->name() != objectName ||
                !o->GetComponent<Button>())
                continue;
            if (auto centre = ScreenCentreOf(*o)) return TapAt(*centre);
        }
    Log::Warning("no active button object named '" + objectName + "' to tap");
    return nullptr;
}

const ImDrawData* UiSystem::Draw(int width, int height, const Mat4* viewProjection, bool glCurrent) {
    // A null matrix keeps the last one stored, which is how OnOverlay calls this.
    if (viewProjection) viewProjection_ = *viewProjection;
    LayoutAll();
    if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
    const double now = engine_.time().realtime;
    const auto dt = static_cast<float>(now - lastDrawTime_);
    lastDrawTime_ = now;

    UiDrawContext context;
    context.list = renderer_->Begin(width, height, lastPointer_, dt, glCurrent);
    context.regular = renderer_->regular();
    context.bold = renderer_->bold();
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    for (Canvas* canvas : DrawnCanvases()) {
        context.view = ViewFor(*canvas, screen);
        if (glCurrent && context.view.world) {
            // Drawn in the 3-D view so the scene's depth hides it behind buildings. Headless it is
            // projected into the screen list like the rest, where tests can read where it lands.
            const Mat4 model = canvas->object().transform().LocalToWorldMatrix();
            // The inverse below needs a non-zero determinant. A zero scale on one axis gives 0,
            // and a uniform scale of 0.00001 gives about 1e-15; both are skipped.
            if (std::abs(glm::determinant(model)) < 1e-12f) continue;  // scaled flat: nothing to see
            // A copy, so this canvas's list and plane matrix do not carry over to the next canvas.
            // planeFromWorld takes world positions back into the canvas plane, and the model given
            // to AddWorldList places them again.
            UiDrawContext world = context;
            world.list = renderer_->AddWorldList(model);
            world.planeFromWorld = glm::inverse(model);
            for (Graphic* g : GraphicsOf(*canvas)) g->Draw(world);
            continue;
        }
        for (Graphic* g : GraphicsOf(*canvas)) g->Draw(context);
    }
    // The identity fallback never reaches a world list, because no world canvas is drawn until a
    // camera matrix exists.
    return renderer_->End(glCurrent, viewProjection_.value_or(Mat4(1.0f)));
}

void UiSystem::ReleaseGl() {
    if (renderer_) renderer_->ReleaseGl();
}

// A frame without a camera leaves the previous matrix in place. Without a GL context only the
// matrix is refreshed, and drawing is left to direct Draw calls.
void UiSystem::OnOverlay(const OverlayContext& context) {
    if (context.hasCamera) viewProjection_ = context.projection * context.view;
    if (context.glCurrent) Draw(context.width, context.height, nullptr, true);
}

// With no current engine the answer is false, so the tap counts as not being on the UI.
bool IsPointerOverUI(Vec2 screenPosition) {
    Engine* engine = Engine::TryCurrent();
    return engine && engine->System<UiSystem>().IsPointerOverUI(screenPosition);
}

}  // namespace engine
