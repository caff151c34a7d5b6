// AnimatorController lookups and load-time checks.
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace engine {

// Checks the names that link clips, states, triggers and transitions, and offers the lookups
// Animator uses to turn them into indices. Validate passes each problem to check with its path,
// such as "states[2].clip", and goes through the whole asset. The lookups scan in list order, so
// the first of two equal names wins, and the index searches give -1 for no match.
void AnimatorController::Validate(const ContentCheck& check) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        const std::string at = "states[" + std::to_string(i) + "]";
        if (FindClip(s.clip) < 0) check.Fail(at + ".clip", "unknown clip '" + s.clip + "'");
        if (!s.exitTo.empty() && FindState(s.exitTo) < 0)
            check.Fail(at + ".exitTo", "unknown state '" + s.exitTo + "'");
    }
    // An empty name is allowed, as Animator::Bind then starts with the first state.
    if (!defaultState.empty() && FindState(defaultState) < 0)
        check.Fail("defaultState", "unknown state '" + defaultState + "'");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const TriggerTransition& t = transitions[i];
        const std::string at = "transitions[" + std::to_string(i) + "]";
        if (!HasTrigger(t.trigger)) check.Fail(at + ".trigger", "unknown trigger '" + t.trigger + "'");
        if (!t.from.empty() && FindState(t.from) < 0)
            check.Fail(at + ".from", "unknown state '" + t.from + "'");
        if (FindState(t.to) < 0) check.Fail(at + ".to", "unknown state '" + t.to + "'");
    }
    // Animator divides clock times by the length and wraps with it, so it has to be above 0.
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].length <= 0)
            check.Fail("clips[" + std::to_string(i) + "].length", "a clip lasts more than 0 seconds");
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Hashes each name on the spot, so a hash from Animator::StringToHash needs no stored table.
int AnimatorController::FindStateByHash(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (Animator::StringToHash(states[i].name) == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::HasTrigger(std::string_view name) const {
    return std::find(triggers.begin(), triggers.end(), name) != triggers.end();
}

}  // namespace engine
