// Easing functions.
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Maps linear progress to eased progress with one closed formula per curve. Each runs from 0 at t
// = 0 to 1 at t = 1, within float rounding, and t is not clamped here.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // Both halves meet at 0.5: 2 * 0.25 on the left, -1 + 3 * 0.5 on the right.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            if (t < 0.5f) return 4 * t * t * t;
            {
                const float u = 2 * t - 2;
                return 0.5f * u * u * u + 1;
            }
        case Ease::InBack:
            // Negative until t passes about 0.63; at t = 0.5 the result is about -0.088.
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::InOutBack: {
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((kBackInOut + 1) * u - kBackInOut));
            // Shifts the second half from [1, 2] to [-1, 0], so it ends at exactly 1.
            u -= 2;
            return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
        }
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
    }
    return t;
}

}  // namespace engine
