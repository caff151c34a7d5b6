// RoutineFramePool: recycled memory for routine coroutine frames, one free list per size class.
#pragma once

#include <cstddef>

namespace engine {

/// What the frame pool has done since the process began (it is process-wide: frames may outlive
/// the engine that started them).
struct RoutineFrameStats {
    std::size_t fresh = 0;     // frames taken from the system allocator (bounded by peak use)
    std::size_t reused = 0;    // frames served from a free list
    std::size_t inUse = 0;     // frames handed out and not yet given back
    std::size_t oversize = 0;  // frames too large for a size class, never pooled
};

RoutineFrameStats RoutineFramePoolStats();

namespace detail {
/// Single-threaded like the rest of the engine. Pooled frames are never returned to the system.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

}  // namespace engine
