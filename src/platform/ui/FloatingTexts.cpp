// FloatingTexts: showing on the kept canvas, the rise and fade, and the reuse of finished texts.
#include "platform/ui/FloatingTexts.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

FloatingTexts::FloatingTexts(Engine& engine) : engine_(engine) {
    engine_.OnPhase(FramePhase::Effects, [this] { Step(); });
}

Canvas& FloatingTexts::canvas() {
    if (Canvas* existing = canvas_.get()) return *existing;
    SceneObject* root = engine_.CreateObject("FloatingTexts");
    engine_.KeepAcrossLoads(root);
    root->AddComponent<RectTransform>();
    auto* c = root->AddComponent<Canvas>();
    c->sortOrder = kSortOrder;
    canvas_ = c;
    return *c;
}

Text* FloatingTexts::MakeText(Canvas& onto) {
    SceneObject* object = engine_.CreateObject("FloatingText");
    object->transform().SetParent(&onto.object().transform(), false);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta({800.0f, kFontSize * 2});
    auto* label = object->AddComponent<Text>();
    label->fontSize = kFontSize;
    label->bold = true;
    label->wrap = false;
    return label;
}

Text* FloatingTexts::Show(std::string_view text, Vec3 worldPosition, Color colour, float duration) {
    Canvas& onto = canvas();
    const Vec2 screen = engine_.System<UiSystem>().screenSize();
    Vec2 start = screen * 0.5f;
    if (Camera* camera = Camera::Main()) {
        const Vec3 p = camera->WorldToScreenPoint(worldPosition);
        if (p.z > 0) start = Vec2(p);
    }
    start = ClearOfYoungTexts(start);

    // Texts someone else destroyed (or lost with a destroyed canvas) read null and are skipped.
    auto free =
        std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.busy && e.text; });
    Entry* entry = nullptr;
    if (free != entries_.end()) {
        entry = &*free;
    } else {
        Text* made = MakeText(onto);
        entry = &entries_.emplace_back();
        entry->text = made;
    }
    Text* label = entry->text.get();
    label->text.assign(text);  // a reused string keeps its buffer
    label->colour = colour;
    entry->start = start;
    entry->colour = colour;
    entry->duration = duration > 0 ? duration : kDefaultDuration;
    entry->elapsed = 0;
    entry->shownAt = ++shows_;
    entry->busy = true;
    entry->fresh = true;
    Place(*entry);
    label->object().SetActive(true);
    return label;
}

Vec2 FloatingTexts::ClearOfYoungTexts(Vec2 start) const {
    const Canvas* c = canvas_.get();
    const float line = kFontSize * (c ? c->ScaleFactor(engine_.System<UiSystem>().screenSize()) : 1.0f);
    // Each pass moves past one overlapping text, so as many passes as texts always settle.
    for (std::size_t pass = 0; pass < entries_.size(); ++pass) {
        const bool overlaps = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return e.busy && e.text && e.elapsed < kStackWindow && std::abs(e.start.y - start.y) < line &&
                   std::abs(e.start.x - start.x) < 2 * line;
        });
        if (!overlaps) break;
        start.y += line;
    }
    return start;
}

std::vector<Text*> FloatingTexts::Shown() const {
    std::vector<const Entry*> busy;
    for (const Entry& e : entries_)
        if (e.busy && e.text) busy.push_back(&e);
    std::sort(busy.begin(), busy.end(),
              [](const Entry* a, const Entry* b) { return a->shownAt < b->shownAt; });
    std::vector<Text*> shown;
    for (const Entry* e : busy) shown.push_back(e->text.get());
    return shown;
}

std::size_t FloatingTexts::pooled() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.text); }));
}

void FloatingTexts::Step() {
    const float dt = static_cast<float>(engine_.time().deltaTime);
    // By index: switching a text off runs hooks, which may show another one.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        Text* text = e.text.get();
        if (!text || !e.busy) continue;
        if (!e.fresh) e.elapsed += dt;
        e.fresh = false;
        if (e.elapsed >= e.duration) {
            e.busy = false;
            text->object().SetActive(false);
            continue;
        }
        Place(e);
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.text; });
}

void FloatingTexts::Place(Entry& entry) {
    Text* text = entry.text.get();
    const float t = std::clamp(entry.elapsed / entry.duration, 0.0f, 1.0f);
    // Screen canvases use world x and y as pixels, so the rise scales with the canvas.
    const Canvas* c = canvas_.get();
    const float scale = c ? c->ScaleFactor(engine_.System<UiSystem>().screenSize()) : 1.0f;
    const float rise = kRise * scale * t * (2 - t);  // quick start, settling at the top
    text->transform().SetPosition(Vec3(entry.start.x, entry.start.y + rise, 0.0f));
    // Readable at full strength first, then gone by the end.
    text->colour = entry.colour;
    text->colour.a = entry.colour.a * (1 - t * t);
}

}  // namespace engine
