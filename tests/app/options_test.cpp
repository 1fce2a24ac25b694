// The command line: good options parse, bad ones give one line naming the option.
#include <gtest/gtest.h>

#include "platform/app/Options.h"

using namespace engine;

namespace {

// Feeds argument lists to ParseOptions and checks either the fields of the parsed options or the
// exact error text. Parse puts the program name in front, since the parser expects argv with that
// in slot 0, so most tests list just the options. A good line gives a filled optional; a bad one
// gives an empty optional and sets the caller's error string.
std::optional<AppOptions> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "solemark");
    return ParseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLine, ParsesEveryOption) {
    std::string error;
    auto o =
        Parse({"--headless",   "--scene",  "widgets",      "--data-dir", "/tmp/x",     "--frames", "120",
               "--fixed-dt",   "0.02",     "--seed",       "7",          "--autoplay", "--script", "s.txt",
               "--screenshot", "a.png@10", "--screenshot", "b@c.png@20", "--window",   "720x1280"},
              error);
    // Stops the test here on failure, because the lines below dereference the optional.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "widgets");
    EXPECT_EQ(o->frames, 120);
    EXPECT_FLOAT_EQ(o->fixedDt, 0.02f);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_TRUE(o->autoplay);
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[1].file, "b@c.png");
    EXPECT_EQ(o->screenshots[1].frame, 20u);
    EXPECT_EQ(o->windowWidth, 720);
}

TEST(CommandLine, ParsesTheFrameFigureOptions) {
    std::string error;
    auto o = Parse({"--frame-stats", "f.csv", "--draw-every-frame", "--pace"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frameStats, "f.csv");
    EXPECT_TRUE(o->drawEveryFrame);
    EXPECT_TRUE(o->pace);
    EXPECT_FALSE(Parse({"--frame-stats"}, error));
    EXPECT_EQ(error, "solemark: option --frame-stats needs a value");
}

// Messages are compared whole, so rewording one in the parser means changing it here. A following
// word such as --autoplay is refused as a value, while -3 is taken as one and then fails the
// number check.
TEST(CommandLine, BadOptionsNameThemselves) {
    const struct {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--fly"}, "solemark: unknown option --fly"},
        {{"--frames"}, "solemark: option --frames needs a value"},
        {{"--frames", "ten"}, "solemark: --frames takes a whole number of frames, not 'ten'"},
        {{"--frames", "-3"}, "solemark: --frames takes a whole number of frames, not '-3'"},
        {{"--fixed-dt", "0"}, "solemark: --fixed-dt takes seconds between 0 and 1, not '0'"},
        {{"--seed", "1x"}, "solemark: --seed takes a whole number, not '1x'"},
        {{"--screenshot", "shot.png"},
         "solemark: --screenshot takes FILE@FRAME with a frame from 1, not 'shot.png'"},
        {{"--screenshot", "shot.png@0"},
         "solemark: --screenshot takes FILE@FRAME with a frame from 1, not 'shot.png@0'"},
        {{"--window", "10x10"}, "solemark: --window takes WxH between 64 and 8192, not '10x10'"},
        {{"--data-dir", "--autoplay"},
         "solemark: option --data-dir needs a value, not the option --autoplay"},
        {{"--script", "--frames", "3"}, "solemark: option --script needs a value, not the option --frames"},
        {{"--frames", "10", "--screenshot", "late.png@11"},
         "solemark: --screenshot late.png@11 comes after the last frame (--frames 10)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

// --help succeeds even though the unknown --fly comes after it.
TEST(CommandLine, HelpAsksForTheUsageThatListsTheScenesTheGameNames) {
    std::string error;
    const char* args[] = {"solemark", "--frames", "3", "--help", "--fly"};
    // The count passed must match the array, program name included.
    const auto o = ParseOptions(5, args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->help);
    EXPECT_NE(UsageText({"game", "widgets", "showroom"}).find("[--scene game|widgets|showroom]"),
              std::string::npos);
    // With no scene names given, the usage shows the placeholder NAME.
    EXPECT_NE(UsageText().find("[--scene NAME]"), std::string::npos);
}

} // namespace
