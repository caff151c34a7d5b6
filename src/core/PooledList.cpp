// PooledList: batch creation and the front-to-back scan.
#include "core/PooledList.h"

namespace game {

void PooledList::Fill(engine::Component& pool, int count) {
    // Without a template nothing is added, so Get on an empty list returns null.
    if (!templ) return;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* copy = pool.object().engine().Instantiate(templ);
        if (!copy) return;
        copy->SetActive(false);
        copy->transform().SetParent(&pool.transform(), true);
        copies.push_back(copy);
    }
}

engine::SceneObject* PooledList::Get(engine::Component& pool, int batchSize) {
    for (const auto& ref : copies)
        if (engine::SceneObject* copy = ref.get(); copy && !copy->activeSelf()) return copy;
    // The old size is the index of the first copy the batch adds: with 6 busy copies, copies[6] is
    // handed out.
    const std::size_t first = copies.size();
    Fill(pool, batchSize);
    return first < copies.size() ? copies[first].get() : nullptr;
}

}  // namespace game
