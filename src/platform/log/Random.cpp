/*
 * One Mersenne Twister, built on first use with a fixed seed, feeds both Range functions, so a
 * draw by either moves the sequence on for the other.
 */
#include "platform/log/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 e{0x5013a4c};
    return e;
}
} // namespace

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 random bits map exactly onto [0, 1] so both ends are reachable.
    const auto bits = static_cast<std::uint32_t>(Engine()() >> 40);
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

} // namespace engine
