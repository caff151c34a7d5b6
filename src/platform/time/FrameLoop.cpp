// The frame loop: every phase of one frame, in order.
#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"

namespace engine {

template <class Fn>
void Engine::RunList(std::vector<Component*>& list, Fn hook) {
    // Components added during the loop have not started, so they would be skipped anyway.
    const std::size_t count = list.size();
    Component* const* entries = list.data();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i]->runnable_) hook(*entries[i]);
        entries = list.data();  // a hook may have grown the list
    }
}

void Engine::RunStartPass() {
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        c->startQueued_ = false;
        if (c->destroyed_ || !c->enabledState_ || c->started_) continue;
        c->started_ = true;
        c->runnable_ = true;
        c->Start();
    }
    startQueue_.clear();
}

void Engine::RunFixedSteps() {
    if (time_.EffectiveScale() <= 0) return;
    time_.fixedAccumulator += time_.deltaTime;
    int steps = 0;
    while (time_.fixedAccumulator >= time_.fixedDeltaTime && steps < TimeState::kMaxFixedSteps) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        ++steps;
        time_.inFixedStep = true;
        RunList(fixedUpdateList_, [](Component& c) { c.FixedUpdate(); });
        RunPhase(FramePhase::PhysicsStep);
        time_.inFixedStep = false;
        routines_.ResumeFixedStep();
    }
    // Past the step cap the backlog is dropped rather than carried into a spiral.
    if (time_.fixedAccumulator >= time_.fixedDeltaTime)
        time_.fixedAccumulator = std::fmod(time_.fixedAccumulator, time_.fixedDeltaTime);
}

void Engine::Frame() {
    if (quitDone_) return;
    const double now = clock_->Now();
    const double real = std::max(0.0, now - lastRealtime_);
    lastRealtime_ = now;
    time_.realtime += real;
    time_.unscaledDeltaTime = real;
    ++time_.frameCount;

    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Sdk);

    if (appPaused_) {
        // Real time goes on; game time and game hooks wait for the resume.
        time_.deltaTime = 0;
        DestroyPending();
        ProcessSceneChange();
        return;
    }
    resumeCapPending_ = false;

    time_.deltaTime = std::min(real, TimeState::kMaxFrameDelta) * time_.EffectiveScale();
    time_.time += time_.deltaTime;

    RunStartPass();
    RunFixedSteps();
    RunList(updateList_, [](Component& c) { c.Update(); });
    routines_.ResumeDue();
    routines_.RunDueInvokes();
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::Navigation);
    RunPhase(FramePhase::Effects);
    RunList(lateUpdateList_, [](Component& c) { c.LateUpdate(); });
    RunPhase(FramePhase::CameraBlend);
    RunPhase(FramePhase::Render);
    DestroyPending();
    ProcessSceneChange();
}

}  // namespace engine
