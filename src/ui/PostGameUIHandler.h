// PostGameUIHandler: the after-win chain's entry, handed the win by the heads-up display once the
// mission-passed panel has shown. The chain's panels come with it; until then the entry does nothing.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class PostGameUIHandler : public engine::Component {
public:
    virtual void Handle_PostGameUI_PlayerWin() {}
};

}  // namespace game
