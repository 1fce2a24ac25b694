// A test that needs what the machine lacks is skipped on a developer's machine and fails in CI.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/MachineSkip.h"

namespace {

void NeedsAMissingDevice() { SM_SKIP_UNLESS_CI("no such device: " << 42); }

TEST(MachineSkip, WithCiTrueAMissingDeviceFailsTheTest) {
    const char* was = std::getenv("CI");
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    setenv("CI", "true", 1);
    EXPECT_FATAL_FAILURE(NeedsAMissingDevice(), "no such device: 42");
    if (saved)
        setenv("CI", saved->c_str(), 1);
    else
        unsetenv("CI");
}

} // namespace
