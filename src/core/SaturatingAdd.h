// SaturatingAdd: money credits and progress counters stop at the int's limits instead of wrapping.
#pragma once

#include <limits>

namespace game {

/// value + amount, held at INT_MAX (or INT_MIN) where the sum would leave the int's range.
constexpr int SaturatingAdd(int value, int amount) {
    int sum = 0;
    if (!__builtin_add_overflow(value, amount, &sum)) return sum;
    return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

/// Adds amount to a saved counter in place; a full counter stays full.
constexpr void Credit(int& counter, int amount) {
    counter = SaturatingAdd(counter, amount);
}

}  // namespace game
