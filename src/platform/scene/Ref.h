// Ref<T>: a typed handle that reads as null once its target is destroyed.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/scene/Handle.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) handle_ = HandleOf(target);
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    /// The target, or null when it was never set or has been destroyed.
    T* get() const { return HandleTable::IsAlive(handle_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return handle_; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    static Handle HandleOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(target)->handle();
        } else {
            // Interfaces reach their object through the dynamic type.
            auto* object = dynamic_cast<const Object*>(target);
            return object ? object->handle() : Handle{};
        }
    }

    T* target_ = nullptr;
    Handle handle_;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
