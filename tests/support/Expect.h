// Comparisons of vectors component by component, with the tolerance the test names.
#pragma once
#include <gtest/gtest.h>

#include "platform/base/Math.h"

namespace smtest {

inline void ExpectNear(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace smtest
