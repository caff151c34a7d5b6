// Generation-checked handles: every engine object owns a slot; destroying it bumps the slot's generation.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

/// Index plus generation; a default handle is null and a stale one reads as null.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend bool operator==(Handle a, Handle b) = default;
};

/// Process-wide slot table behind every Handle (a documented engine singleton).
class HandleTable {
public:
    /// Gives an object a fresh live handle.
    static Handle Allocate(Object* object);
    /// Makes every copy of the handle read as null; the slot is reused later with a new generation.
    static void Release(Handle handle);
    static bool IsAlive(Handle handle) {
        return handle.generation != 0 && handle.index < slots_.size() &&
               slots_[handle.index].generation == handle.generation;
    }
    static Object* Resolve(Handle handle) { return IsAlive(handle) ? slots_[handle.index].object : nullptr; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    inline static std::vector<Slot> slots_;
    inline static std::vector<std::uint32_t> free_;
};

/// Base of everything a handle can name: scene objects, components and data assets.
class Object {
public:
    Object() : handle_(HandleTable::Allocate(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (HandleTable::IsAlive(handle_)) HandleTable::Release(handle_);
    }

    Handle handle() const { return handle_; }
    /// False from the moment the object is destroyed, even before its memory is freed.
    bool IsAlive() const { return HandleTable::IsAlive(handle_); }

protected:
    void ReleaseHandle() {
        if (HandleTable::IsAlive(handle_)) HandleTable::Release(handle_);
    }

private:
    Handle handle_;
};

}  // namespace engine
