// Signal<Args...>: ordered multicast callbacks bound to owners; a destroyed owner's handlers never run.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Handle.h"

namespace engine {

/// Identifies one connection made with a callable, for Disconnect.
struct ConnectionId {
    std::uint64_t value = 0;
    friend bool operator==(ConnectionId, ConnectionId) = default;
};

namespace detail {

// A member or free function pointer, kept as bytes so that equal (owner, method) pairs compare equal.
struct CallableKey {
    const void* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool set = false;

    template <class P>
    static CallableKey Of(P pointer) {
        static_assert(sizeof(P) <= 2 * sizeof(void*));
        static const char tag = 0;
        CallableKey key;
        key.type = &tag;
        std::memcpy(key.bytes.data(), &pointer, sizeof(P));
        key.set = true;
        return key;
    }
    friend bool operator==(const CallableKey&, const CallableKey&) = default;
};

inline std::uint64_t NextConnectionId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace detail

template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    /// Calls owner->method on every trigger while the owner lives.
    template <class T, class R>
    void Connect(T* owner, R (T::*method)(Args...)) {
        Add(Owner(owner), true, detail::CallableKey::Of(method),
            [owner, method](Args... args) { (owner->*method)(args...); });
    }
    /// Removes the most recent connection equal to (owner, method); nothing when there is none.
    template <class T, class R>
    void Disconnect(T* owner, R (T::*method)(Args...)) {
        RemoveLast(Owner(owner), detail::CallableKey::Of(method));
    }
    /// A free function with process lifetime.
    void Connect(void (*function)(Args...)) {
        Add({}, false, detail::CallableKey::Of(function), [function](Args... args) { function(args...); });
    }
    void Disconnect(void (*function)(Args...)) { RemoveLast({}, detail::CallableKey::Of(function)); }
    /// Any callable, bound to an owner (null owner: process lifetime).
    template <class F>
    requires std::is_invocable_v<F&, Args...> ConnectionId Connect(const Object* owner, F&& callable) {
        return Add(owner ? owner->handle() : Handle{}, owner != nullptr, {}, std::forward<F>(callable));
    }
    void Disconnect(ConnectionId id) {
        Mutate([&](List& list) {
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->id == id.value) {
                    list.erase(it);
                    return;
                }
        });
    }
    void DisconnectAll(const Object* owner) {
        if (!owner) return;
        Handle h = owner->handle();
        Mutate(
            [&](List& list) { std::erase_if(list, [&](const Slot& s) { return s.owned && s.owner == h; }); });
    }
    void Clear() { list_.reset(); }

    /// True when at least one handler with a live owner is connected.
    bool HasHandlers() const {
        if (!list_) return false;
        for (const Slot& s : *list_)
            if (!s.owned || HandleTable::IsAlive(s.owner)) return true;
        return false;
    }
    std::size_t Count() const {
        std::size_t n = 0;
        if (list_)
            for (const Slot& s : *list_) n += (!s.owned || HandleTable::IsAlive(s.owner)) ? 1 : 0;
        return n;
    }

    /// Runs the handlers connected when the trigger began; re-entrant.
    void Emit(Args... args) const {
        if (!list_) return;
        std::shared_ptr<const List> snapshot = list_;
        bool sawDead = false;
        for (const Slot& s : *snapshot) {
            if (s.owned && !HandleTable::IsAlive(s.owner)) {
                sawDead = true;
                continue;
            }
            s.call(args...);
        }
        if (sawDead) const_cast<Signal*>(this)->PruneDead();
    }
    void operator()(Args... args) const { Emit(args...); }

private:
    struct Slot {
        Handle owner;
        bool owned = false;
        detail::CallableKey key;
        std::uint64_t id = 0;
        std::function<void(Args...)> call;
    };
    using List = std::vector<Slot>;

    template <class T>
    static Handle Owner(T* owner) {
        static_assert(std::is_base_of_v<Object, T>, "signal owners are engine objects");
        return owner ? static_cast<const Object*>(owner)->handle() : Handle{};
    }

    template <class F>
    ConnectionId Add(Handle owner, bool owned, detail::CallableKey key, F&& call) {
        ConnectionId id{detail::NextConnectionId()};
        Mutate([&](List& list) {
            list.push_back(
                Slot{owner, owned, key, id.value, std::function<void(Args...)>(std::forward<F>(call))});
        });
        return id;
    }

    void RemoveLast(Handle owner, const detail::CallableKey& key) {
        Mutate([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if (it->key == key && it->owner == owner) {
                    list.erase(std::next(it).base());
                    return;
                }
        });
    }

    void PruneDead() {
        Mutate([](List& list) {
            std::erase_if(list, [](const Slot& s) { return s.owned && !HandleTable::IsAlive(s.owner); });
        });
    }

    // Copy on write: a running trigger keeps iterating the list it started with.
    template <class M>
    void Mutate(M&& mutate) {
        if (!list_) list_ = std::make_shared<List>();
        if (list_.use_count() > 1) list_ = std::make_shared<List>(*list_);
        mutate(*list_);
    }

    std::shared_ptr<List> list_;
};

}  // namespace engine
