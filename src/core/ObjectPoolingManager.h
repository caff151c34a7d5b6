// ObjectPoolingManager: one pool of copies per pooled template; a copy is free while inactive.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Template.h"

namespace game {

/// Marks a pooled template and its copies.
class PooledObject : public engine::Component {
public:
    /// Switches the copy on; users call it right after placing a copy taken with Get.
    void SetActive() { object().SetActive(true); }
};

/// A pool's size and template as a data asset; no pool reads it.
class ObjectPoolingSO : public engine::DataAsset {
public:
    int amount = 0;
    engine::TemplateRef poolingObject;

    void Fields(engine::FieldVisitor& v) override {
        v("amount", amount);
        v("poolingObject", poolingObject);
    }
};

class ObjectPoolingManager : public Singleton<ObjectPoolingManager> {
public:
    std::vector<engine::TemplateRef> _templates;
    std::vector<int> _poolSize;
    std::vector<std::vector<engine::Ref<PooledObject>>> _pools;  // back is the top of each stack

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Create() override;

    /// A free copy of the template (inactive; place it, then switch it on), or null for a template
    /// no pool holds. When every copy is busy the pool grows by one copy, handed out switched off.
    PooledObject* Get(const engine::TemplateRef& _projectile);
    void IncreasePool(int _specifiedPool);

private:
    PooledObject* MakeCopy(int index);
};

}  // namespace game
