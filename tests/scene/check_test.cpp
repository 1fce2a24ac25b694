// The engine's checks of recoverable errors: a failed check names the condition and where it was
// checked and the caller takes its fallback; the game's own words stay its line. A null Ref is no
// recoverable error: dereferencing one stops the program, naming the type, in every build.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Check.h"
#include "platform/scene/GameObject.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

using ChecksTest = TestWorld;

int Halve(int n) {
    SM_CHECK_OR_RETURN(n % 2 == 0, -1);
    return n / 2;
}

void Greet(const GameObject* who, std::string& said) {
    SM_CHECK_SAY_OR_RETURN(who, "Greeter: nobody to greet", );
    said = "hello " + who->name();
}

TEST_F(ChecksTest, AFailedCheckNamesItsConditionAndPlaceAndTheCallerFallsBack) {
    EXPECT_EQ(Halve(8), 4);
    EXPECT_TRUE(LogLines().empty()) << "a check that holds says nothing";
    EXPECT_EQ(Halve(7), -1);
    ASSERT_EQ(LogLines().size(), 1u);
    const std::string line = LogLines().front();
    EXPECT_EQ(line.rfind("check failed: n % 2 == 0 (", 0), 0u) << line;
    EXPECT_NE(line.find("check_test.cpp:"), std::string::npos) << line;
}

TEST_F(ChecksTest, TheGameWordsStayItsLine) {
    std::string said;
    Log::SetStderr(true);
    ::testing::internal::CaptureStderr();
    Greet(nullptr, said);
    const std::string console = ::testing::internal::GetCapturedStderr();
    Log::SetStderr(false);
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Greeter: nobody to greet"});
    // The condition and the place are for the console alone, on the line after the game's.
    EXPECT_EQ(console.rfind("Greeter: nobody to greet\n  (check failed: who, ", 0), 0u) << console;
    EXPECT_NE(console.find("check_test.cpp:"), std::string::npos) << console;
    Greet(GameObject::Create("Ana"), said);
    EXPECT_EQ(said, "hello Ana");
    EXPECT_EQ(LogLines().size(), 1u);
}

using RefDeathTest = TestWorld;

TEST_F(RefDeathTest, DereferencingANullRefStopsNamingTheType) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Ref<GameObject> none;
    EXPECT_DEATH(static_cast<void>(none->name()),
                 "Ref<engine::GameObject>: dereferenced a destroyed or missing object");
    GameObject* gone = GameObject::Create("Gone");
    const Ref<GameObject> stale(gone);
    DestroyImmediate(gone);
    EXPECT_DEATH(static_cast<void>(stale->name()), "Ref<engine::GameObject>");
}

} // namespace
} // namespace smtest
