// PooledList: the purpose pools' list of copies: first copy whose own flag is off, else a new batch.
#pragma once

#include <vector>

#include "platform/scene/Engine.h"

namespace game {

class PooledList {
public:
    engine::TemplateRef templ;
    std::vector<engine::Ref<engine::SceneObject>> copies;

    /// Makes count copies: children of the pool object (keeping their world placement), switched off.
    void Fill(engine::Component& pool, int count);
    /// The first copy that is switched off, or the first of a new batch of batchSize copies.
    engine::SceneObject* Get(engine::Component& pool, int batchSize);
};

}  // namespace game
