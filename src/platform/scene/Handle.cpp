// Slot table for generation-checked handles.
#include "platform/scene/Handle.h"

namespace engine {

// Reuses freed slots before growing the table, and retires a handle by bumping its slot's
// generation, so old copies stop matching.
Handle HandleTable::Allocate(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void HandleTable::Release(Handle handle) {
    // A stale or null handle stops here, so no slot enters the free list twice.
    if (!IsAlive(handle)) return;
    Slot& slot = slots_[handle.index];
    slot.object = nullptr;
    // Generation 0 is reserved for null handles.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(handle.index);
}

}  // namespace engine
