// TweenSystem: stepping scheduled tweens on their clocks and dropping finished or orphaned ones.
#include "platform/tween/TweenSystem.h"

#include <algorithm>

namespace engine {

// Registers Step for the Tweens phase, where each scheduled tween gets its elapsed time advanced
// and is moved by Seek. Killing only marks a tween as done; Step removes marked tweens after its
// loop, along with those a sequence has adopted. Tweens added during the loop wait in added_ until
// it ends.
TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
    engine_.OnPhase(FramePhase::Tweens, [this] { Step(); });
}

void TweenSystem::Add(TweenPtr tween) {
    (stepping_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenSystem::Step() {
    stepping_ = true;
    const float gameDt = static_cast<float>(engine_.time().deltaTime);
    // Real time is not capped as game time is: after a 1 s hitch at scale 1, a real-time tween
    // moves 1 s and a game-time one a third of a second.
    const float realDt = static_cast<float>(engine_.time().unscaledDeltaTime);
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenPtr t = tweens_[i];
        if (t->done_ || t->parent_) continue;
        if (!t->OwnerAlive()) {
            t->done_ = true;  // dropped with its target, no completion
            continue;
        }
        if (t->firstUpdate_)
            t->firstUpdate_ = false;  // the first update only begins: the tween lasts from now on
        else
            t->elapsed_ += t->realTime_ ? realDt : gameDt;
        // The callbacks run by Seek may kill the tween, and a killed tween must not complete.
        if (t->Seek(t->elapsed_) && !t->done_) t->Finish(true);
    }
    stepping_ = false;
    // Adopted tweens leave the list here but live on in the items of their sequence.
    std::erase_if(tweens_, [](const TweenPtr& t) { return t->done_ || t->parent_; });
    for (TweenPtr& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

int TweenSystem::Kill(const void* target, bool complete) {
    int count = 0;
    for (auto* list : {&tweens_, &added_})
        for (std::size_t i = 0; i < list->size(); ++i) {
            // A copy, because completing may run a callback that adds a tween and reallocates the
            // list.
            TweenPtr t = (*list)[i];
            if (!t->done_ && !t->parent_ && t->key_ == target) {
                t->Kill(complete);
                ++count;
            }
        }
    return count;
}

int TweenSystem::KillAll(bool complete) {
    int count = 0;
    for (auto* list : {&tweens_, &added_})
        for (std::size_t i = 0; i < list->size(); ++i) {
            TweenPtr t = (*list)[i];
            if (!t->done_ && !t->parent_) {
                t->Kill(complete);
                ++count;
            }
        }
    return count;
}

std::size_t TweenSystem::activeCount() const {
    std::size_t n = 0;
    for (auto* list : {&tweens_, &added_})
        for (const TweenPtr& t : *list)
            if (!t->done_ && !t->parent_) ++n;
    return n;
}

}  // namespace engine
