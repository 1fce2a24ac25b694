/*
 * Maps a linear time factor to an eased one, using one closed-form polynomial or pair of halves
 * per ease.
 */
#include "platform/tween/Ease.h"

#include "platform/base/Math.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    // Returned early because the back polynomials could miss the ends by a rounding error.
    if (t == 0.f || t == 1.f) return t;
    constexpr float s = kBackOvershoot;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.f);
    case Ease::InOutQuad:
        // Doubling picks the half: 0.25 becomes 0.5 and gives 0.125; 0.75 becomes 1.5, then 0.5,
        // and gives 0.875.
        t *= 2.f;
        if (t < 1.f) return 0.5f * t * t;
        t -= 1.f;
        return -0.5f * (t * (t - 2.f) - 1.f);
    case Ease::InBack:
        return t * t * ((s + 1.f) * t - s);
    case Ease::OutBack:
        t -= 1.f;
        return t * t * ((s + 1.f) * t + s) + 1.f;
    case Ease::InOutBack: {
        const float s2 = s * 1.525f;
        t *= 2.f;
        if (t < 1.f) return 0.5f * (t * t * ((s2 + 1.f) * t - s2));
        t -= 2.f;
        return 0.5f * (t * t * ((s2 + 1.f) * t + s2) + 2.f);
    }
    }
    return t;
}

} // namespace engine
