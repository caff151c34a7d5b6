// Canvas: scaling to the screen, the root layout and registration with the UI system.
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void Canvas::Fields(FieldVisitor& v) {
    v("renderMode", renderMode);
    v("sortOrder", sortOrder);
    v("targetDisplay", targetDisplay);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
}

void Canvas::Create() {
    // One counter serves every canvas in the process and is incremented before use, so the first
    // canvas gets 1 and 0 means Create has not run.
    static std::uint64_t counter = 0;
    creationOrder_ = ++counter;
    UiSystem& ui = object().engine().System<UiSystem>();
    ui.Register(*this);
    Layout(ui.screenSize());
}

void Canvas::OnDestroy() {
    // The lookup may give null, and then there is nothing to unregister from.
    if (UiSystem* ui = object().engine().FindSystem<UiSystem>()) ui->Unregister(*this);
}

float Canvas::ScaleFactor(Vec2 screen) const {
    // An empty screen or reference gives 1, which keeps the logarithms below finite and the
    // division by the factor in Layout valid.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending exponents gives a weighted geometric mean. For a 1080x1920 reference on a 2160x1920
    // screen the logarithms are 1 and 0, so match 0 gives 2, match 0.5 about 1.41 and match 1
    // gives 1.
    return std::exp2(byWidth + (byHeight - byWidth) * t);
}

bool Canvas::IsRootScreenSpace() const {
    if (renderMode != CanvasMode::ScreenSpace) return false;
    Transform* parent = object().transform().parent();
    // The search starts at the parent because Of also looks at the object itself and would find
    // this canvas.
    return !parent || !Of(parent->object());
}

Canvas* Canvas::Of(const SceneObject& object) {
    return object.GetComponentInParent<Canvas>();
}

void Canvas::Layout(Vec2 screen) {
    // A width of zero or less stands for the UI system's current screen size.
    if (screen.x <= 0.0f) screen = object().engine().System<UiSystem>().screenSize();
    auto* rt = object().GetComponent<RectTransform>();
    if (IsRootScreenSpace()) {
        // World x and y of everything under a screen canvas are screen pixels.
        const float s = ScaleFactor(screen);
        Transform& t = object().transform();
        const Vec3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
        if (t.position() != centre) t.SetPosition(centre);
        if (t.rotation() != Quat(1.0f, 0.0f, 0.0f, 0.0f)) t.SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        // A canvas carried by a scaled scene object (a boss's warning) still maps to pixels.
        Vec3 parentScale(1.0f);
        if (Transform* parent = t.parent()) parentScale = parent->lossyScale();
        const auto divided = [](float v, float by) { return by != 0.0f ? v / by : v; };
        // Cancels the inherited scale: factor 2 under a parent scaled by 4 gives local 0.5, so one
        // unit still covers 2 pixels. An axis with zero parent scale is left undivided.
        const Vec3 local(divided(s, parentScale.x), divided(s, parentScale.y), divided(1.0f, parentScale.z));
        if (t.localScale() != local) t.SetLocalScale(local);
        // Back to canvas units: 2160x3840 pixels at factor 2 become 1080x1920, centred on the
        // origin as x from -540 to 540.
        const Vec2 size = screen / s;
        rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        if (rt) rt->SetRootRect(rect_);
        LayoutChildren(object(), rect_);
        return;
    }
    if (rt) {
        // Must run before the rectangle is read, or rect_ would keep the previous layout's size.
        rt->LayoutNow();
        rect_ = rt->rect();
    } else {
        // Without a RectTransform there is no size to read, so children are laid out in a fixed
        // square of 100 units around the origin.
        rect_ = {-50.0f, -50.0f, 100.0f, 100.0f};
        LayoutChildren(object(), rect_);
    }
}

}  // namespace engine
