// HelicopterPathPointAsigner: path hand-over to the helicopter.
#include "player/HelicopterPathPointAsigner.h"

#include "platform/scene/Methods.h"
#include "player/HelicopterController.h"

namespace game {

void HelicopterPathPointAsigner::Fields(engine::FieldVisitor& v) {
    v("pathPoints", pathPoints);
}

void HelicopterPathPointAsigner::Methods(engine::MethodTable& m) {
    m("AsignPathPoint", &HelicopterPathPointAsigner::AsignPathPoint);
}

// The helicopter is looked up before the hand-over because AsignPathPoint works from the stored
// reference. Each enabling refreshes it; a call by name uses the one already held.
void HelicopterPathPointAsigner::OnEnable() {
    helicopterController = HelicopterController::instance();
    AsignPathPoint();
}

// With no helicopter stored the call does nothing, and pathPoints stays as it is.
void HelicopterPathPointAsigner::AsignPathPoint() {
    if (HelicopterController* helicopter = helicopterController.get()) helicopter->SetPathPoints(pathPoints);
}

}  // namespace game
