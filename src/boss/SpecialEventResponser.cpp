// SpecialEventResponser: plays the attack zoom.
#include "boss/SpecialEventResponser.h"

#include "platform/scene/Methods.h"

namespace game {

// Plays a camera zoom sequence when a method bound by name is called, and does nothing if no
// sequence is assigned.
void SpecialEventResponser::Fields(engine::FieldVisitor& v) {
    v("bossFight_BossAttack_CameraZoom", bossFight_BossAttack_CameraZoom);
}

void SpecialEventResponser::Methods(engine::MethodTable& m) {
    m("StartZoomCamera", &SpecialEventResponser::StartZoomCamera);
    m("StopShootAction_Player", &SpecialEventResponser::StopShootAction_Player);
}

void SpecialEventResponser::Start() {
    playerController = Singleton<PlayerController>::instance();
}

// The argument is left unnamed because it has no effect; it keeps the signature that the bound
// call uses.
void SpecialEventResponser::StartZoomCamera(float) {
    if (bossFight_BossAttack_CameraZoom) bossFight_BossAttack_CameraZoom->Play();
}

}  // namespace game
