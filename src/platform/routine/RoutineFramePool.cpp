// RoutineFramePool: size-class free lists for coroutine frames.
#include "platform/routine/RoutineFramePool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ROUTINE_FRAME_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ROUTINE_FRAME_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ROUTINE_FRAME_POISON(p, n) ((void)(p), (void)(n))
#define ROUTINE_FRAME_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 256;  // frames up to 4 KiB are pooled

struct FreeFrame {
    FreeFrame* next;
};

constexpr std::size_t kChunkBytes = 64 * 1024;

// Plain zero-initialised storage with no destructor: frames freed during static destruction, after
// every engine and scheduler is gone, still find their list.
struct Pool {
    FreeFrame* heads[kClasses];
    RoutineFrameStats stats;
    // Fresh frames are cut one after another from large chunks, so routines started together lie
    // side by side and the routine phase reads them as one run of memory (no allocator header
    // between two frames). Chunks are never given back, like the free lists' frames.
    char* chunk;
    std::size_t chunkLeft;
};
constinit Pool gPool{};

void* CutFrame(std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    // One allocation a frame keeps the sanitizer's red zones between frames.
    return ::operator new(bytes);
#endif
    if (gPool.chunkLeft < bytes) {
        gPool.chunk = static_cast<char*>(::operator new (kChunkBytes, std::align_val_t{64}));
        gPool.chunkLeft = kChunkBytes;
    }
    void* frame = gPool.chunk;
    gPool.chunk += bytes;
    gPool.chunkLeft -= bytes;
    return frame;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

RoutineFrameStats RoutineFramePoolStats() {
    return gPool.stats;
}

namespace detail {

void* AllocateRoutineFrame(std::size_t size) {
    if (size == 0) size = 1;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ++gPool.stats.oversize;
        return ::operator new(size);
    }
    ++gPool.stats.inUse;
    if (FreeFrame* f = gPool.heads[c]) {
        gPool.heads[c] = f->next;
        ROUTINE_FRAME_UNPOISON(f, size);
        ++gPool.stats.reused;
        return f;
    }
    ++gPool.stats.fresh;
    // The whole class size, so that any frame of the class fits when this one is recycled.
    return CutFrame((c + 1) * kGranule);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (size == 0) size = 1;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame, size);
        return;
    }
    --gPool.stats.inUse;
    auto* f = static_cast<FreeFrame*>(frame);
    ROUTINE_FRAME_UNPOISON(f, sizeof(FreeFrame));
    f->next = gPool.heads[c];
    gPool.heads[c] = f;
    // A pooled frame is dead memory: a use after the routine ended still trips the sanitizer. The
    // link stays readable, or the leak checker, which skips poisoned bytes, would lose the list.
    ROUTINE_FRAME_POISON(reinterpret_cast<char*>(f) + sizeof(FreeFrame),
                         (c + 1) * kGranule - sizeof(FreeFrame));
}

}  // namespace detail

}  // namespace engine
