// GorvathFeedBack: plays and stops the charge and release sequences.
#include "boss/GorvathFeedBack.h"

#include "core/EventManager.h"
#include "platform/scene/Methods.h"

namespace game {

// Plays the boss's charge and release effects through methods registered by name, so clip events
// can call them. A release ends the charge first, and onBossGetHit stops both; an effect left
// unset is skipped.
void GorvathFeedBack::Fields(engine::FieldVisitor& v) {
    v("accumulation_FB", accumulation_FB);
    v("release_FB", release_FB);
}

void GorvathFeedBack::Methods(engine::MethodTable& m) {
    m("AccumulationFB", &GorvathFeedBack::AccumulationFB);
    m("ReleaseFB", &GorvathFeedBack::ReleaseFB);
    m("StopFeedback", &GorvathFeedBack::StopFeedback);
}

void GorvathFeedBack::OnEnable() {
    EventManager::RegisterEvent(EventManager::EventName::onBossGetHit, this, &GorvathFeedBack::StopFeedback);
}

void GorvathFeedBack::AccumulationFB() {
    if (accumulation_FB) accumulation_FB->Play();
}

void GorvathFeedBack::ReleaseFB() {
    // The charge has to end here, because nothing else stops it when the attack goes through
    // without onBossGetHit.
    if (accumulation_FB) accumulation_FB->Stop();
    if (release_FB) release_FB->Play();
}

void GorvathFeedBack::StopFeedback() {
    if (accumulation_FB) accumulation_FB->Stop();
    if (release_FB) release_FB->Stop();
}

}  // namespace game
