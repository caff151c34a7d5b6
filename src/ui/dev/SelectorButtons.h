// SelectorButtons: a row of developer buttons where button i picks choice i and the picked one is
// the only disabled button.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace game {

using ButtonRow = std::vector<engine::Ref<engine::Button>>;

/// Enables every button and wires button i to `select(i)`; listeners live as long as `owner`.
inline void WireButtonRow(const ButtonRow& buttons, const engine::Object* owner,
                          const std::function<void(int)>& select) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::Button* button = buttons[i].get();
        if (!button) continue;
        button->SetInteractable(true);
        const int index = static_cast<int>(i);
        button->AddListener(owner, [select, index] { select(index); });
    }
}

/// Every button interactable except the picked one.
inline void MarkPicked(const ButtonRow& buttons, int picked) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (engine::Button* button = buttons[i].get()) button->SetInteractable(static_cast<int>(i) != picked);
}

}  // namespace game
