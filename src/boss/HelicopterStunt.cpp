// HelicopterStunt: seat and fly-away of the rescue helicopter.
#include "boss/HelicopterStunt.h"

#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"

namespace game {

// Gives the hostage a seat to board and plays the departure effect on request. Validate insists on
// the seat, whereas the effect is optional and StartFlyAway does nothing without it;
// HostageController plays the same effect directly after boarding.
void HelicopterStunt::Fields(engine::FieldVisitor& v) {
    v("hostageTarGetPos", hostageTarGetPos);
    v("canFlyAway", canFlyAway);
    v("flyAway_FB", flyAway_FB);
}

void HelicopterStunt::Methods(engine::MethodTable& m) {
    m("StartFlyAway", &HelicopterStunt::StartFlyAway);
}

void HelicopterStunt::Validate(const engine::ContentCheck& check) const {
    if (!hostageTarGetPos) check.Fail("hostageTarGetPos", "the rescue helicopter needs the hostage's seat");
}

void HelicopterStunt::StartFlyAway() {
    if (engine::EffectSequence* sequence = flyAway_FB.get()) sequence->Play();
}

}  // namespace game
