// The play-scene and menu-scene event buses: bare events, each a multicast of owner-bound callbacks.
#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/scene/Signal.h"

namespace game {

namespace detail {

// One bus: a signal per event name, made on first use, plus how often each event was raised.
template <class Name, std::size_t Count>
class EventBus {
public:
    engine::Signal<>& GetEvent(Name name) { return events_[name]; }
    template <class T>
    void Register(Name name, T* owner, void (T::*callBack)()) {
        GetEvent(name).Connect(owner, callBack);
    }
    template <class T>
    void UnRegister(Name name, T* owner, void (T::*callBack)()) {
        GetEvent(name).Disconnect(owner, callBack);
    }
    void Trigger(Name name) {
        ++raised_[static_cast<std::size_t>(name)];
        GetEvent(name).Emit();
    }
    void Clear() { events_.clear(); }
    int RaisedCount(Name name) const { return raised_[static_cast<std::size_t>(name)]; }
    void ResetCounts() { raised_.fill(0); }

private:
    std::map<Name, engine::Signal<>> events_;
    std::array<int, Count> raised_{};
};

}  // namespace detail

/// The static face of one bus; each scene's bus derives from it with its own event names.
template <class Derived, class Name, std::size_t Count>
class SceneEventBus {
public:
    using EventName = Name;
    static constexpr std::size_t kEventCount = Count;

    static engine::Signal<>& GetEvent(EventName name) { return Bus().GetEvent(name); }
    template <class T>
    static void RegisterEvent(EventName name, T* owner, void (T::*callBack)()) {
        Bus().Register(name, owner, callBack);
    }
    template <class T>
    static void UnRegisterEvent(EventName name, T* owner, void (T::*callBack)()) {
        Bus().UnRegister(name, owner, callBack);
    }
    static void TriggerEvent(EventName name) { Bus().Trigger(name); }
    static void ClearAllEvent() { Bus().Clear(); }
    static int RaisedCount(EventName name) { return Bus().RaisedCount(name); }
    static void ResetCounts() { Bus().ResetCounts(); }

private:
    static detail::EventBus<EventName, Count>& Bus() {
        static detail::EventBus<EventName, Count> bus;
        return bus;
    }
};

enum class PlaySceneEvent {
    onUIOff,
    onUIOn,
    onEscapeModeActivated,
    onBlueHandActivated,
    onRedHandActivated,
    onGreenHandActivated,
    onRescueModeActive,
    onGameReady,
    onPlayerWin,
    onPlayerLose,
    onShieldActivated,
    onShieldCounterAttack_Activated,
    onB52_Normal_Activated,
    onB52_Enhanced_Activated,
    onGravityBallActive,
    onGravityBallStop,
    onBossGrabPlayer,
    onStopBossGrabPlayer,
    onCallingWaterRaising,
    onBossThrowObject,
    onBossGetHit,
    BossImmobilized,
    onCameraTargetChange_Start,
    onCameraTargetChange_Finished,
    onMoneyChange,
    omBoosterChange,
};

enum class MenuSceneEvent {
    onMoneyChange,
    onGunChange,
    onSkinChange,
    onGameStart,
    onBoosterAdded,
    onButtonStartClicked,
    onButtonTutorialClicked,
};

/// The play scene's bus.
class EventManager : public SceneEventBus<EventManager, PlaySceneEvent, 26> {
public:
    static const char* Name(EventName name);
};

/// The menu scene's bus.
class EventManagerMenuScene : public SceneEventBus<EventManagerMenuScene, MenuSceneEvent, 7> {
public:
    static const char* Name(EventName name);
};

}  // namespace game
