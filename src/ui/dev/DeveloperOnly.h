// DeveloperOnly: keeps a developer panel away from players: its object switches itself off when it is
// first created unless the game was started with the developer option.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class DeveloperOnly : public engine::Component {
public:
    void Create() override;
};

}  // namespace game
