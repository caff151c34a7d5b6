// PlatformGlue: module registration and the wiring between modules.
#include "app/PlatformGlue.h"

#include "app/SdkPlaceholderView.h"

#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/CameraBlender.h"
#include "platform/camera/CameraTypes.h"
#include "platform/effects/EffectSequence.h"
#include "platform/effects/EffectsTypes.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/nav/NavTypes.h"
#include "platform/particles/ParticlesTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/spline/SplineTypes.h"
#include "platform/ui/FloatingTexts.h"
#include "platform/ui/Ui.h"

namespace app {
namespace {

// The UI reads the same presses as gameplay.
class InputPointer final : public engine::PointerSource {
public:
    // Holds no state of its own: the pointer is rebuilt from the input module on each call, with
    // button 0 standing for the press. Held is the level, while pressed and released come from the
    // separate down and up queries.
    engine::PointerState Read() override {
        engine::PointerState state;
        state.position = engine::Input::mousePosition();
        state.held = engine::Input::GetMouseButton(0);
        state.pressed = engine::Input::GetMouseButtonDown(0);
        state.released = engine::Input::GetMouseButtonUp(0);
        return state;
    }
};

// Gives null both when loading throws a ContentError and when the asset is of another type; both
// are logged here, so callers just skip the sound. Other exceptions pass through.
std::shared_ptr<engine::AudioClip> FindClip(engine::Engine& engine, const std::string& name) {
    try {
        auto clip = std::dynamic_pointer_cast<engine::AudioClip>(engine.content().LoadAsset(name));
        if (!clip) engine::Log::Error("'" + name + "' is not an audio clip");
        return clip;
    } catch (const engine::ContentError& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
}

}  // namespace

void RegisterPlatformTypes(engine::Registry& registry) {
    engine::RegisterRenderTypes(registry);
    engine::RegisterInputTypes(registry);
    engine::RegisterAudioTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterNavTypes(registry);
    engine::RegisterAnimTypes(registry);
    engine::RegisterCameraTypes(registry);
    engine::RegisterEffectsTypes(registry);
    engine::RegisterSplineTypes(registry);
    engine::RegisterParticlesTypes(registry);
    engine::RegisterUiTypes(registry);
    engine::RegisterSdkTypes(registry);
}

// Order matters around this call: RunGame makes it after the engine is built and before the first
// scene loads, so effect steps started by that scene find the callbacks below already set.
void ConnectPlatform(engine::Engine& engine) {
    // Input samples before the UI reads the pointer in the same phase.
    engine.System<engine::InputSystem>();
    engine.System<engine::UiSystem>().SetPointerSource(std::make_shared<InputPointer>());
    ConnectSdkPlaceholderView(engine);

    engine::EffectServices& effects = engine.System<engine::EffectSystem>().services;
    // The callbacks copy this pointer and stay in the effect system after this function returns,
    // so the engine has to outlive them and keep its address.
    engine::Engine* e = &engine;
    // The clip is looked up by name when the step runs, so a wrong name shows up as an error in
    // the log at that moment and the callback returns without playing.
    effects.playSound = [e](const std::string& clip, float volume, const engine::SceneObject& source) {
        if (auto sound = FindClip(*e, clip)) engine::Audio::PlayEffect(sound, volume, &source);
    };
    effects.playMusic = [e](const std::string& clip, float volume, const engine::SceneObject& source) {
        if (auto music = FindClip(*e, clip)) engine::Audio::PlayMusic(music, volume, &source);
    };
    effects.setChannelMuted = [](engine::AudioChannel channel, bool muted) {
        engine::Audio::SetMuted(channel, muted);
    };
    effects.setVibrationAllowed = [e](bool allowed) {
        e->System<engine::SdkSystem>().haptics().SetAllowed(allowed);
    };
    effects.vibrate = [e](float seconds, float) {
        // Rounds to the nearest whole millisecond: 0.25 s gives 250.5, cut to 250, and 0.0006 s
        // gives 1.1, cut to 1. Without the added half, 0.0006 s would be cut to 0. The callback's
        // second argument is not used.
        e->System<engine::SdkSystem>().haptics().Vibrate(static_cast<int>(seconds * 1000.0f + 0.5f));
    };
    // Shake and zoom go to whichever blender shows the view when the step runs.
    effects.shakeCamera = [](float seconds, float strength) {
        // With no main camera, or one without a blender, the shake is dropped without a log line.
        if (engine::Camera* camera = engine::Camera::Main())
            if (auto* blender = camera->GetComponent<engine::CameraBlender>())
                blender->Shake(seconds, strength);
    };
    effects.zoomCamera = [](float fieldOfView, float seconds) {
        if (engine::Camera* camera = engine::Camera::Main())
            if (auto* blender = camera->GetComponent<engine::CameraBlender>())
                blender->Zoom(fieldOfView, seconds);
    };
    effects.showFloatingText = [e](const engine::FloatingText& text) {
        e->System<engine::FloatingTexts>().Show(text.text, text.position, text.color, text.duration);
    };
}

}  // namespace app
