// ObjectPoolingManager: stock made at creation, stack scans and growth.
#include "core/ObjectPoolingManager.h"

namespace game {

// Keeps one stack of copies per template, with _templates, _poolSize and _pools matched by index.
// Create stocks the stacks, Get looks for an inactive copy, and IncreasePool adds one when none is
// free. MakeCopy serves both paths and switches the copy off before it is stored.
void ObjectPoolingManager::Fields(engine::FieldVisitor& v) {
    v("_templates", _templates);
    v("_poolSize", _poolSize, engine::AtLeast(0).AtMost(engine::kMaxPoolSize));
}

void ObjectPoolingManager::Validate(const engine::ContentCheck& check) const {
    // The pools are how bullets, effects and thrown objects appear: none would ever show.
    if (_templates.empty()) check.Fail("_templates", "the pool manager has no templates");
    // Create reads _poolSize at each template's index without a bounds check. Extra sizes are
    // accepted and ignored.
    if (_poolSize.size() < _templates.size())
        check.Fail("_poolSize", "has " + std::to_string(_poolSize.size()) + " entries for " +
                                    std::to_string(_templates.size()) + " templates");
    for (std::size_t i = 0; i < _templates.size(); ++i) {
        const std::string field = "_templates[" + std::to_string(i) + "]";
        if (!_templates[i]) check.Fail(field, "missing template");
        const engine::Json& root = _templates[i].get()->root;
        // Only the root's own component list is searched, so a PooledObject on a child doesn't
        // satisfy the check.
        bool pooled = false;
        if (root.contains("components"))
            for (const engine::Json& c : root["components"]) pooled |= c.value("type", "") == "PooledObject";
        if (!pooled) check.Fail(field, "template '" + _templates[i].path() + "' has no PooledObject");
    }
}

PooledObject* ObjectPoolingManager::MakeCopy(int index) {
    engine::SceneObject* copy = object().engine().Instantiate(_templates[static_cast<std::size_t>(index)]);
    if (!copy) return nullptr;
    copy->SetActive(false);
    return copy->GetComponent<PooledObject>();
}

void ObjectPoolingManager::Create() {
    // Sized before any copy is made, because Create and IncreasePool index straight into _pools.
    _pools.assign(_templates.size(), {});
    for (std::size_t i = 0; i < _templates.size(); ++i)
        for (int n = 0; n < _poolSize[i]; ++n)
            if (PooledObject* copy = MakeCopy(static_cast<int>(i))) {
                // Stock copies become children of the manager, while those added by IncreasePool
                // stay unparented.
                copy->transform().SetParent(&transform());
                _pools[i].push_back(copy);
            }
}

PooledObject* ObjectPoolingManager::Get(const engine::TemplateRef& _projectile) {
    for (std::size_t i = 0; i < _templates.size(); ++i) {
        // The first matching entry decides the result, so a template listed twice is served from
        // its first pool only.
        if (!(_templates[i] == _projectile)) continue;
        auto& stack = _pools[i];
        // Scans from the newest copy to the oldest: of three copies with the last one active, the
        // second is returned if it is free. References that no longer hold an object are passed
        // over.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (PooledObject* copy = it->get(); copy && !copy->object().activeInHierarchy()) return copy;
        IncreasePool(static_cast<int>(i));
        return stack.empty() ? nullptr : stack.back().get();
    }
    return nullptr;
}

void ObjectPoolingManager::IncreasePool(int _specifiedPool) {
    // Handed out off and unparented, so the caller's placement comes before its enable hook.
    if (PooledObject* copy = MakeCopy(_specifiedPool))
        _pools[static_cast<std::size_t>(_specifiedPool)].push_back(copy);
}

}  // namespace game
