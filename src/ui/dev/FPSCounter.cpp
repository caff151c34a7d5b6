// FPSCounter: the refresh loop; it stands still with game time.
#include "ui/dev/FPSCounter.h"

#include "platform/text/Format.h"
#include "platform/time/Time.h"

namespace game {

void FPSCounter::Create() {
    text = GetComponent<engine::Text>();
}

void FPSCounter::OnEnable() {
    StartRoutine(Refresh());
}

void FPSCounter::OnDisable() {
    StopAllRoutines();
}

engine::Routine FPSCounter::Refresh() {
    for (;;) {
        const float delta = engine::Time::deltaTime();
        // A frame with no game time (paused, or the very first one) has no rate to show.
        if (engine::Text* label = text.get(); label && delta > 0)
            label->SetText(engine::ToInvariant(static_cast<int>(1.0f / delta)));
        co_await engine::WaitSeconds{kRefreshSeconds};
    }
}

}  // namespace game
