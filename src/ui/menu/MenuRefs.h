// MenuRefs: the menu components' null-safe steps on editor references (objects that may be unset,
// arrays that may be short) and the content check for per-gun, per-skin and per-kind arrays.
#pragma once

#include <string>
#include <vector>

#include "platform/effects/EffectSequence.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Format.h"

namespace game::menu {

inline void SetActive(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.get()) o->SetActive(on);
}

template <class T>
T* Entry(const std::vector<engine::Ref<T>>& refs, int index) {
    return index >= 0 && index < static_cast<int>(refs.size()) ? refs[index].get() : nullptr;
}

inline void SetEntry(const std::vector<engine::Ref<engine::SceneObject>>& objects, int index, bool on) {
    if (engine::SceneObject* o = Entry(objects, index)) o->SetActive(on);
}

inline void Play(const engine::Ref<engine::EffectSequence>& effect) {
    if (engine::EffectSequence* e = effect.get()) e->Play();
}

/// Fails the field unless it has `count` entries, one per `what` ("guns", "skins", ...).
inline void RequireEntries(const engine::ContentCheck& check, const char* field, std::size_t size, int count,
                           const char* what) {
    if (size < static_cast<std::size_t>(count))
        check.Fail(field, "needs an entry for each of the " + engine::ToInvariant(count) + " " + what +
                              ", has " + engine::ToInvariant(static_cast<int>(size)));
}

}  // namespace game::menu
