// InputSystem: event queue, per-frame edges, SDL translation and the timed script.
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/app/App.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/storage/File.h"

namespace engine {
namespace {

// Turns input from three sources (SDL events, direct calls such as Press, and a timed script) into
// one list of events that Sample applies once per input phase. Nothing changes the visible state
// until then, so code running after that phase sees one consistent set of held, began and ended
// flags for the frame. Apply holds the rules for state changes, and LoadScript checks a whole
// script before it replaces the current one. The static Input functions at the end read the state
// of whichever engine is current.
std::string KeyName(SDL_Keycode code) {
    std::string name = SDL_GetKeyName(code);
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII key names.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

InputSystem& Current() {
    return Engine::Current().System<InputSystem>();
}

bool ValidButton(int button) {
    return button >= 0 && button < InputSystem::kButtons;
}

}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    // The callback keeps this pointer, so the system must stay at its address for as long as the
    // engine can run the phase.
    engine.OnPhase(FramePhase::Input, [this] { Sample(); });
}

void InputSystem::Press(Vec2 position, int button) {
    queue_.push_back({Event::Down, position, button, {}});
}

void InputSystem::Move(Vec2 position) {
    queue_.push_back({Event::MoveTo, position, 0, {}});
}

void InputSystem::Release(Vec2 position, int button) {
    queue_.push_back({Event::Up, position, button, {}});
}

// The two halves go to different queues. With both in queue_, one Sample would apply them together
// and the button would never read as held.
void InputSystem::Tap(Vec2 position, int button) {
    queue_.push_back({Event::Down, position, button, {}});
    afterQueue_.push_back({Event::Up, position, button, {}});
}

void InputSystem::KeyDown(const std::string& key) {
    queue_.push_back({Event::KeyPress, {}, 0, key});
}

void InputSystem::KeyUp(const std::string& key) {
    queue_.push_back({Event::KeyRelease, {}, 0, key});
}

void InputSystem::HandleSdlEvent(const SDL_Event& e) {
    // SDL counts window pixels from the top; ours count from the bottom.
    const float height = static_cast<float>(App::ScreenHeight());
    // Scales window units to drawable pixels, then flips y. In a 400-wide window with an 800-wide
    // drawable the scale is 2, so y = 100 at height 1600 becomes 1600 - 200 = 1400. The width
    // ratio serves both axes, and the scale stays 1 when the window is not found.
    auto windowPoint = [&](int x, int y) {
        int drawW = 0, drawH = 0, winW = 0, winH = 0;
        SDL_Window* window = SDL_GetWindowFromID(e.window.windowID);
        float scale = 1.0f;
        if (window) {
            SDL_GL_GetDrawableSize(window, &drawW, &drawH);
            SDL_GetWindowSize(window, &winW, &winH);
            if (winW > 0) scale = static_cast<float>(drawW) / static_cast<float>(winW);
        }
        return Vec2(static_cast<float>(x) * scale, height - static_cast<float>(y) * scale);
    };
    // Every button other than left and right shares index 2, which keeps the result below
    // kButtons.
    auto sdlButton = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : 2; };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch event itself is used
            Press(windowPoint(e.button.x, e.button.y), sdlButton(e.button.button));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Release(windowPoint(e.button.x, e.button.y), sdlButton(e.button.button));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Move(windowPoint(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window from the top left: (0.5, 0.25)
            // on a 400x800 screen becomes (200, 600).
            const Vec2 p(e.tfinger.x * static_cast<float>(App::ScreenWidth()), (1.0f - e.tfinger.y) * height);
            if (e.type == SDL_FINGERDOWN) Press(p);
            if (e.type == SDL_FINGERUP) Release(p);
            if (e.type == SDL_FINGERMOTION) Move(p);
            break;
        }
        case SDL_KEYDOWN:
            // Key repeats are dropped here, so holding a key queues a single press.
            if (!e.key.repeat) KeyDown(KeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            KeyUp(KeyName(e.key.keysym.sym));
            break;
        default:
            break;
    }
}

void InputSystem::Apply(const Event& e) {
    switch (e.kind) {
        case Event::Down:
        case Event::Up: {
            if (!ValidButton(e.button)) return;
            ButtonState& b = buttons_[static_cast<std::size_t>(e.button)];
            // The position is taken before the check for a repeated state, so a second press of a
            // held button still moves the pointer though it raises no edge.
            if (!e.here) position_ = e.position;
            const bool down = e.kind == Event::Down;
            // Edges come from real changes only: a release without a press, or a second press,
            // sets neither began nor ended. A press and release in one sample set both and leave
            // held false.
            if (down == b.held) return;
            b.held = down;
            (down ? b.began : b.ended) = true;
            break;
        }
        case Event::MoveTo:
            position_ = e.position;
            break;
        case Event::KeyPress:
            // insert reports whether the key was new, so a key already held does not begin again.
            if (keysHeld_.insert(e.key).second) keysBegan_.insert(e.key);
            break;
        case Event::KeyRelease:
            if (keysHeld_.erase(e.key)) keysEnded_.insert(e.key);
            break;
        case Event::Pause:
        case Event::Resume:
            engine_.SetApplicationPaused(e.kind == Event::Pause);
            break;
    }
}

void InputSystem::Sample() {
    // Edges last one frame, so they are cleared before any event of this frame can set them.
    for (ButtonState& b : buttons_) b.began = b.ended = false;
    keysBegan_.clear();
    keysEnded_.clear();
    // Releases left over from the last sample go ahead of new events, so tapping again on the next
    // frame gives up, then down, and the second press counts.
    std::vector<Event> events = std::move(delayed_);
    delayed_.clear();
    events.insert(events.end(), queue_.begin(), queue_.end());
    queue_.clear();
    // This must follow the take-over of delayed_ above; done earlier, a tap's release would land
    // in the same sample as its press.
    delayed_ = std::move(afterQueue_);
    afterQueue_.clear();
    for (const Event& e : events) Apply(e);

    if (nextEntry_ < script_.size()) {
        // Script time starts at the first sample after loading, so "at" values are relative to
        // that frame, not to the load.
        if (scriptStart_ < 0) scriptStart_ = engine_.time().realtime;
        const double now = engine_.time().realtime - scriptStart_;
        // Applies every entry that is due, so a slow frame catches up: at 0.25 s, entries for 0.1
        // and 0.2 both run. The small tolerance covers rounding in summed frame times, where eight
        // steps of 0.1 give 0.7999999999999999 and would miss an entry at 0.8.
        while (nextEntry_ < script_.size() && script_[nextEntry_].at <= now + 1e-9) {
            const ScriptEntry& entry = script_[nextEntry_++];
            for (const Event& e : entry.now) Apply(e);
            delayed_.insert(delayed_.end(), entry.next.begin(), entry.next.end());
        }
    }
}

bool InputSystem::LoadScript(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadFile(file);
    if (!text) {
        Log::Error("input script '" + file.string() + "' cannot be read");
        return false;
    }
    std::string error;
    const std::optional<Json> json = ParseJson(*text, &error);
    if (!json) {
        Log::Error("input script '" + file.string() + "': " + error);
        return false;
    }
    return LoadScript(*json, file.string());
}

// Takes either a bare list or an object with an "events" list. Entries are built in a local
// vector, so any failure returns with the running script untouched.
bool InputSystem::LoadScript(const Json& json, const std::string& fileName) {
    const Json& entries = json.is_object() && json.contains("events") ? json["events"] : json;
    if (!entries.is_array()) {
        Log::Error("input script '" + fileName + "': expected a list of entries");
        return false;
    }
    std::vector<ScriptEntry> script;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Json& j = entries[i];
        const std::string where = "input script '" + fileName + "' entry " + std::to_string(i);
        try {
            ScriptEntry entry;
            if (!j.is_object()) {
                Log::Error(where + ": expected {\"at\": SECONDS, ACTION: VALUE}");
                return false;
            }
            const Json& at = j.at("at");
            if (!at.is_number() || !std::isfinite(at.get<double>()) || at.get<double>() < 0) {
                Log::Error(where + ": \"at\" needs seconds from 0 on, got " + at.dump());
                return false;
            }
            entry.at = at.get<double>();
            const Json& buttonJson = j.contains("button") ? j["button"] : Json(0);
            // Read as 64 bits and range-checked before narrowing, so 4294967296 is rejected rather
            // than wrapping to 0. Anything but an integer becomes -1 and fails the same check.
            const std::int64_t buttonNumber =
                buttonJson.is_number_integer() ? buttonJson.get<std::int64_t>() : -1;
            if (buttonNumber < 0 || buttonNumber >= kButtons) {
                Log::Error(where + ": \"button\" needs 0 to " + std::to_string(kButtons - 1) + ", got " +
                           buttonJson.dump());
                return false;
            }
            const int button = static_cast<int>(buttonNumber);
            // A point off the screen by more than a screen is a typo, not a drag past its edge.
            const double width = App::ScreenWidth(), height = App::ScreenHeight();
            auto point = [&](const Json& p) {
                const Vec2 v(p.at(0).get<double>(), p.at(1).get<double>());
                // On a 400x800 screen x may run from -400 to 800 and y from -800 to 1600. The
                // negated test also rejects NaN, for which every comparison is false.
                if (!(v.x >= -width && v.x <= 2 * width && v.y >= -height && v.y <= 2 * height))
                    throw std::out_of_range("the point " + p.dump() + " is far outside the " +
                                            std::to_string(App::ScreenWidth()) + "x" +
                                            std::to_string(App::ScreenHeight()) + " screen");
                return v;
            };
            bool known = false;
            // One entry may hold several actions, queued in the order the JSON object yields its
            // keys. Where order matters, separate entries with the same "at" keep their order in
            // the list.
            for (const auto& [key, value] : j.items()) {
                if (key == "at" || key == "button") continue;
                known = true;
                if (key == "press") {
                    entry.now.push_back({Event::Down, point(value), button, {}});
                } else if (key == "release") {
                    entry.now.push_back({Event::Up, value.is_array() ? point(value) : Vec2(0), button, {}});
                    // A release without a point marks the event so that Apply ignores the
                    // placeholder position and leaves the pointer where it is.
                    entry.now.back().here = !value.is_array();
                } else if (key == "move") {
                    entry.now.push_back({Event::MoveTo, point(value), 0, {}});
                } else if (key == "tap") {
                    entry.now.push_back({Event::Down, point(value), button, {}});
                    entry.next.push_back({Event::Up, point(value), button, {}});
                } else if (key == "key") {
                    entry.now.push_back({Event::KeyPress, {}, 0, value.get<std::string>()});
                    entry.next.push_back({Event::KeyRelease, {}, 0, value.get<std::string>()});
                } else if (key == "keyDown") {
                    entry.now.push_back({Event::KeyPress, {}, 0, value.get<std::string>()});
                } else if (key == "keyUp") {
                    entry.now.push_back({Event::KeyRelease, {}, 0, value.get<std::string>()});
                } else if (key == "pause") {
                    entry.now.push_back({value.get<bool>() ? Event::Pause : Event::Resume, {}, 0, {}});
                } else {
                    Log::Error(where + ": unknown action '" + key + "'");
                    return false;
                }
            }
            if (!known) {
                Log::Error(where + ": no action");
                return false;
            }
            script.push_back(std::move(entry));
        } catch (const std::exception& e) {
            Log::Error(where + ": " + e.what());
            return false;
        }
    }
    // Sample stops at the first entry that is not due, so the list must be in time order; the
    // stable sort keeps entries with equal times as written.
    std::stable_sort(script.begin(), script.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    script_ = std::move(script);
    nextEntry_ = 0;
    // A negative start makes the next Sample restart the clock. delayed_ is not cleared, so a
    // release still pending from before the load is applied.
    scriptStart_ = -1;
    return true;
}

// The range check comes first because button() indexes the array unchecked; an unknown button
// simply reads as false.
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && Current().button(button).began;
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && Current().button(button).held;
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && Current().button(button).ended;
}
Vec2 Input::mousePosition() {
    return Current().position();
}
// Derived from button 0, so a held left mouse button counts as a touch too.
int Input::touchCount() {
    return Current().button(0).held ? 1 : 0;
}
// The lookup is an exact match, and SDL keys are stored in lower case, so "Space" would not find
// "space".
bool Input::GetKeyDown(std::string_view key) {
    return Current().KeyBegan(key);
}
bool Input::GetKey(std::string_view key) {
    return Current().KeyHeld(key);
}
bool Input::GetKeyUp(std::string_view key) {
    return Current().KeyEnded(key);
}

void RegisterInputTypes(Registry&) {}

}  // namespace engine
