// Numbers as the game writes them into saved texts and log lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/base/NumberText.h"

namespace smtest {
namespace {

// Checks the two ways of turning numbers into text: a set count of decimals, and the shortest text
// that still names the same float. In the first, -0.0004 at three decimals loses its minus sign
// and 0.999999 carries over to "1.000".
TEST(NumberText, FixedAndShortest) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } fixed[] = {{1.0 / 3, 3, "0.333"}, {1, 3, "1.000"}, {0.0005, 3, "0.001"},  {-0.0004, 3, "0.000"},
                 {-2.5, 1, "-2.5"},     {42, 0, "42"},   {0.999999, 3, "1.000"}};
    for (const auto& c : fixed)
        EXPECT_EQ(engine::FixedText(c.value, c.decimals), c.text) << c.value;
    for (float v : {0.5f, 3.f, 0.1f, 0.33f, 1e-7f, 123456.78f, -2.75f}) {
        const std::string text = engine::ShortestText(v);
        // Reading the text back must give the identical float, so the comparison is exact.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
        EXPECT_EQ(text.find(','), std::string::npos);
    }
    EXPECT_EQ(engine::ShortestText(0.1f), "0.1");
    EXPECT_EQ(engine::ShortestText(3.f), "3");
}

} // namespace
} // namespace smtest
