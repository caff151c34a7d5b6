// KillCounterController: kill counts, streak effects and the streak's end.
#include "ui/hud/KillCounterController.h"

#include <string>

#include "platform/scene/Methods.h"
#include "platform/time/Time.h"

namespace game {

// Counts kills twice: a level total for the label and a streak that selects an effect. Each
// counted kill stamps the time, and Update ends the streak once the stamp is older than resetTime;
// the total is left alone.
void KillCounterController::Fields(engine::FieldVisitor& v) {
    v("killEffects", killEffects);
    v("killCount_Txt", killCount_Txt);
    v("resetTime", resetTime);
}

void KillCounterController::Methods(engine::MethodTable& m) {
    m("IncreaseKillCount", &KillCounterController::IncreaseKillCount);
    m("IncreaseBossKillCount", &KillCounterController::IncreaseBossKillCount);
    m("ResetKillCount", &KillCounterController::ResetKillCount);
}

void KillCounterController::Start() {
    ResetKillCount();
}

void KillCounterController::Update() {
    // The reset renews the stamp too, so while idle it repeats once per resetTime, not every
    // frame.
    if (engine::Time::time() - lastKillTime > resetTime) ResetKillCount();
}

void KillCounterController::IncreaseKillCount() {
    ++killCount_Temp;
    ++killCountTotal;
    if (killCount_Txt) killCount_Txt->SetText(std::to_string(killCountTotal));
    lastKillTime = engine::Time::time();
    // Entry i stands for a streak of i + 2: the second kill lights entry 0, the third entry 1.
    for (std::size_t i = 0; i < killEffects.size(); ++i)
        if (engine::SceneObject* effect = killEffects[i].get())
            effect->SetActive(killCount_Temp == static_cast<int>(i) + 2);
    if (killCount_Temp >= 8 && !killEffects.empty())
        if (engine::SceneObject* last = killEffects.back().get()) last->SetActive(true);
}

void KillCounterController::ResetKillCount() {
    killCount_Temp = 0;
    lastKillTime = engine::Time::time();
    for (const auto& effect : killEffects)
        if (effect) effect->SetActive(false);
}

}  // namespace game
