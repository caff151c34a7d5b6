// DeveloperOnly: placed first on the panel's root, so that none of the panel's own components (their
// keys, their save edits) is ever created in a player's game.
#include "ui/dev/DeveloperOnly.h"

#include "platform/app/App.h"
#include "platform/scene/SceneObject.h"

namespace game {

void DeveloperOnly::Create() {
    if (!engine::App::DeveloperMode()) object().SetActive(false);
}

}  // namespace game
