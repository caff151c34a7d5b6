// FloatingTexts: numbers and labels popped over the world (damage, score), each a Text on one
// screen-space canvas kept across scene loads, rising and fading out on game time. Finished texts
// are switched off and reused, so steady damage numbers make no objects.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Types.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace engine {

/// Per-engine owner of the floating texts; they belong to it, not to whatever showed them.
class FloatingTexts final : public EngineSystem {
public:
    static constexpr float kDefaultDuration = 1.0f;  // seconds, when the caller gives none
    static constexpr float kRise = 150.0f;           // canvas units risen over a text's life
    static constexpr float kFontSize = 56.0f;        // canvas units
    static constexpr int kSortOrder = 8;  // over the world and the boss bar, under the HUD and its panels
    static constexpr float kStackWindow = 0.2f;  // seconds: texts this young stack, not overlap

    explicit FloatingTexts(Engine& engine);

    /// Shows `text` at the main camera's screen projection of `worldPosition` (the screen centre without
    /// a main camera or when the point is behind it), one line above any text shown there within the
    /// last `kStackWindow` seconds (a spread of pellets shows every number); it rises and fades over
    /// `duration` game seconds, then is switched off and waits for the next show. A free text is reused; a
    /// new one is made only when every text is on screen.
    Text* Show(std::string_view text, Vec3 worldPosition, Color colour, float duration);
    /// The texts on screen, oldest first.
    std::vector<Text*> Shown() const;
    /// Every text the system owns, on screen or free.
    std::size_t pooled() const;
    /// The canvas the texts live on; made on first use.
    Canvas& canvas();

private:
    struct Entry {
        Ref<Text> text;
        Vec2 start;  // screen pixels
        Color colour;
        float duration = kDefaultDuration;
        float elapsed = 0;
        std::uint64_t shownAt = 0;  // show order, for Shown()
        bool busy = false;          // on screen; free ones are switched off
        bool fresh = true;          // shown this frame: its time counts from the next frame
    };

    void Step();
    void Place(Entry& entry);
    Vec2 ClearOfYoungTexts(Vec2 start) const;
    Text* MakeText(Canvas& onto);

    Engine& engine_;
    Ref<Canvas> canvas_;
    std::vector<Entry> entries_;
    std::uint64_t shows_ = 0;
};

}  // namespace engine
