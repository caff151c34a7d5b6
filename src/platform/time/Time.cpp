// Time: static accessors over the running engine's time state.
#include "platform/time/Time.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace engine {
namespace {
// Gives static access to the TimeState of the current engine, which is looked up afresh on each
// call. Engine::Frame advances the clocks, while the setters here only store values for the frame
// loop to read. A scale set during Update therefore reaches deltaTime in the next frame, because
// this frame's value is already computed.
TimeState& State() {
    return Engine::Current().time();
}
}  // namespace

float Time::deltaTime() {
    const TimeState& t = State();
    return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(State().unscaledDeltaTime);
}
float Time::time() {
    return static_cast<float>(State().time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtime);
}
double Time::realtimeAsDouble() {
    return State().realtime;
}
std::int64_t Time::frameCount() {
    return State().frameCount;
}
float Time::fixedDeltaTime() {
    return static_cast<float>(State().fixedDeltaTime);
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor keeps the step above zero; RunFixedSteps subtracts it from the accumulator and
    // also divides by it in fmod.
    State().fixedDeltaTime = std::max(static_cast<double>(seconds), TimeState::kMinFixedStep);
}
float Time::timeScale() {
    return static_cast<float>(State().EffectiveScale());
}
float Time::gameplayTimeScale() {
    return static_cast<float>(State().gameplayScale);
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so game time can stop but not run backwards.
    State().gameplayScale = std::max(0.0f, scale);
}
void Time::SetPaused(bool paused) {
    State().paused = paused;
}
bool Time::paused() {
    return State().paused;
}
void Time::ResetTimeScale() {
    TimeState& t = State();
    t.paused = false;
    t.gameplayScale = 1.0;
    t.fixedDeltaTime = TimeState::kNormalFixedStep;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}
int Time::targetFrameRate() {
    return State().targetFrameRate;
}

}  // namespace engine
