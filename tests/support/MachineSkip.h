// Tests that need what a machine may lack (an off-screen EGL context, SDL's offscreen video)
// are skipped where it is missing on a developer's machine: the code may still be right. In CI
// (CI=true) the same test fails instead, so a machine that cannot draw never goes green.
//
//     if (!gl.ok()) SM_SKIP_UNLESS_CI("no off-screen GL context: " << gl.error());
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace smtest {

inline bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) == "true";
}

} // namespace smtest

// Returns from the test (or SetUp): skipped, or failed with CI=true. `message` may be a chain of
// `<<` operands. One statement with no `else`, so it may follow an `if` without braces.
#define SM_SKIP_UNLESS_CI(message)                                                                           \
    return GTEST_MESSAGE_AT_(__FILE__, __LINE__,                                                             \
                             ::smtest::InCi() ? "CI=true, and the machine cannot run this test" : "",        \
                             ::smtest::InCi() ? ::testing::TestPartResult::kFatalFailure                     \
                                              : ::testing::TestPartResult::kSkip)                            \
           << message
