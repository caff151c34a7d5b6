// InputSystem: the per-engine pointer and key state, fed by SDL events, scripts or tests and
// sampled once per frame in the input phase.
#pragma once

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Json.h"

union SDL_Event;

namespace engine {

struct ButtonState {
    bool held = false;
    bool began = false;
    bool ended = false;
};

class InputSystem : public EngineSystem {
public:
    static constexpr int kButtons = 3;

    explicit InputSystem(Engine& engine);

    // Raw events: queued now, applied in the next input phase in the order given.
    /// Button goes down at a screen point (pixels, bottom-left origin).
    void Press(Vec2 position, int button = 0);
    /// Pointer moves (dragging or hovering).
    void Move(Vec2 position);
    /// Button goes up at a screen point.
    void Release(Vec2 position, int button = 0);
    /// Down in the next input phase, up in the one after.
    void Tap(Vec2 position, int button = 0);
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);
    /// Translates an SDL mouse, touch or key event (the window loop passes every event).
    void HandleSdlEvent(const SDL_Event& event);

    /// Loads a JSON list of timed entries (see docs); false with an error logged when invalid.
    bool LoadScript(const std::filesystem::path& file);
    bool LoadScript(const Json& entries, const std::string& fileName);
    bool scriptFinished() const { return nextEntry_ >= script_.size() && delayed_.empty(); }

    /// Applies queued events and due script entries (the input phase calls it).
    void Sample();

    const ButtonState& button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
    Vec2 position() const { return position_; }
    bool KeyHeld(std::string_view key) const { return keysHeld_.contains(key); }
    bool KeyBegan(std::string_view key) const { return keysBegan_.contains(key); }
    bool KeyEnded(std::string_view key) const { return keysEnded_.contains(key); }

private:
    struct Event {
        enum Kind { Down, Up, MoveTo, KeyPress, KeyRelease, Pause, Resume } kind;
        Vec2 position{0};
        int button = 0;
        std::string key;
        bool here = false;  // a release where the pointer already is
    };
    struct ScriptEntry {
        double at = 0;
        std::vector<Event> now;
        std::vector<Event> next;  // the release half of a tap, one frame later
    };
    void Apply(const Event& e);

    Engine& engine_;
    std::array<ButtonState, kButtons> buttons_{};
    Vec2 position_{0};
    std::set<std::string, std::less<>> keysHeld_, keysBegan_, keysEnded_;
    std::vector<Event> queue_;
    std::vector<Event> delayed_;     // applied in the next sample
    std::vector<Event> afterQueue_;  // moved to delayed_ once the queue is applied
    std::vector<ScriptEntry> script_;
    std::size_t nextEntry_ = 0;
    double scriptStart_ = -1;
};

/// The input module has no content types; present for symmetry with the other modules.
void RegisterInputTypes(Registry& registry);

}  // namespace engine
