#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/analytics_sdk/EventLog.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

// A line that is not valid JSON makes parse throw and so fails the test. Files with a cut line
// therefore have to be read as plain text.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

class AnalyticsSdkTest : public TestWorld {};

TEST_F(AnalyticsSdkTest, EventsGoToTheFileAndToMemoryAsTheSameLines) {
    // Nothing here creates the sub folder, so Open has to do it.
    const auto file = dataDir() / "sub" / "events.jsonl";
    ASSERT_TRUE(EventLog::Current().Open(file.string()));
    AnalyticsSdk::Initialize();
    Step(3);
    AnalyticsSdk::NewProgressionEvent(ProgressionStatus::Start, "0.1.0", "7");
    AnalyticsSdk::NewAdEvent(AdAction::FailedShow, AdType::RewardedVideo, "IronSource", "no fill");
    AnalyticsSdk::NewDesignEvent("DailyReward:Day", 3.f);

    // The log is still open while the file is read, so each event must have been written out by
    // the time its call returns. The four lines are initialize and the three events.
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines, EventLog::Current().Recorded());
    EXPECT_EQ(lines[0]["event"], "initialize");
    EXPECT_EQ(lines[1]["sdk"], "analytics");
    EXPECT_EQ(lines[1]["status"], "Start");
    EXPECT_EQ(lines[1]["progression01"], "0.1.0");
    EXPECT_EQ(lines[1]["progression02"], "7");
    EXPECT_EQ(lines[1]["frame"], 3);
    EXPECT_EQ(lines[2]["action"], "FailedShow");
    EXPECT_EQ(lines[2]["adType"], "RewardedVideo");
    EXPECT_EQ(lines[2]["adSdkName"], "IronSource");
    EXPECT_EQ(lines[2]["placement"], "no fill");
    EXPECT_EQ(lines[3]["eventId"], "DailyReward:Day");
    EXPECT_DOUBLE_EQ(lines[3]["value"].get<double>(), 3.0);
}

TEST_F(AnalyticsSdkTest, EventsBeforeInitialisationAreHeldInOrderWithTheirOwnFrame) {
    Step(2);
    AnalyticsSdk::NewProgressionEvent(ProgressionStatus::Fail, "v", "1");
    AnalyticsSdk::NewProgressionEvent(ProgressionStatus::Complete, "v", "2");
    EXPECT_TRUE(EventLog::Current().Recorded().empty());
    Step(1);
    AnalyticsSdk::Initialize();
    AnalyticsSdk::Initialize(); // a second start-up call changes nothing
    const auto& rec = EventLog::Current().Recorded();
    // The two held events and a single initialize, which comes first although it was sent last.
    // The held ones keep frame 2, when they happened, and not frame 3, when they were released.
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0]["event"], "initialize");
    EXPECT_EQ(rec[1]["status"], "Fail");
    EXPECT_EQ(rec[1]["frame"], 2);
    EXPECT_EQ(rec[2]["status"], "Complete");
}

TEST_F(AnalyticsSdkTest, AFileThatCannotBeOpenedLeavesTheEventsInMemory) {
    // The data folder itself is not a file that can be appended to.
    EXPECT_FALSE(EventLog::Current().Open(dataDir().string()));
    EXPECT_FALSE(LogLinesWith("EventLog: cannot open").empty());
    AnalyticsSdk::Initialize();
    AnalyticsSdk::NewDesignEvent("x", 1.f);
    // The initialize event and the design event: a failed Open costs the file but no events.
    EXPECT_EQ(EventLog::Current().Recorded().size(), 2u);
}

TEST_F(AnalyticsSdkTest, ARunAppendsToTheLinesOfEarlierRuns) {
    const auto file = dataDir() / "events.jsonl";
    {
        // A log of its own stands for the earlier run, and the scope closes its file before the
        // next one opens it. Append writes without any Initialize, so the holding back is done by
        // AnalyticsSdk and not by the log.
        EventLog first;
        ASSERT_TRUE(first.Open(file.string()));
        first.Append({{"sdk", "analytics"}, {"event", "earlier"}});
    }
    ASSERT_TRUE(EventLog::Current().Open(file.string()));
    AnalyticsSdk::Initialize();
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "earlier");
    EXPECT_EQ(lines[1]["event"], "initialize");
}

// A full disk or a power loss cut the last line of an earlier run: the next run's first event
// starts a line of its own instead of being glued onto the cut one.
TEST_F(AnalyticsSdkTest, ACutLastLineIsEndedBeforeTheNextRunWrites) {
    const auto file = dataDir() / "events.jsonl";
    // One complete line, then a cut one without a line break. Binary mode keeps the bytes exactly
    // as written, and the unnamed stream closes the file before Open looks at it.
    std::ofstream(file, std::ios::binary) << "{\"sdk\":\"analytics\",\"event\":\"earlier\"}\n{\"sdk\":\"anal";
    ASSERT_TRUE(EventLog::Current().Open(file.string()));
    AnalyticsSdk::Initialize();
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The cut text stays as it was, on a line of its own; the log ends it and does not repair or
    // remove it.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "earlier");
    EXPECT_EQ(lines[1], "{\"sdk\":\"anal");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "initialize");
}

// A disk that fills in the middle of a line (here a file size limit, which the kernel enforces as
// it would a full disk) leaves no half line behind: the line is there whole or not at all.
TEST_F(AnalyticsSdkTest, ALineCutByAFullDiskIsTakenBack) {
    const auto file = dataDir() / "events.jsonl";
    ASSERT_TRUE(EventLog::Current().Open(file.string()));
    EventLog::Current().Append({{"sdk", "analytics"}, {"event", "kept"}});
    const auto before = std::filesystem::file_size(file);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct sigaction quiet = {}, old = {};
    quiet.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &quiet, &old);
    rlimit tight = saved;
    tight.rlim_cur = before + 10; // ten bytes of the next line fit
    setrlimit(RLIMIT_FSIZE, &tight);
    EventLog::Current().Append({{"sdk", "analytics"}, {"event", "cut by the full disk"}});
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_EQ(std::filesystem::file_size(file), before);
    EXPECT_FALSE(EventLog::Current().persistent());
    EXPECT_TRUE(Logged("EventLog: cannot write " + file.string() + ", events are kept in memory only"));
    // The next start appends whole lines to the whole ones.
    ASSERT_TRUE(EventLog::Current().Open(file.string()));
    EventLog::Current().Append({{"sdk", "analytics"}, {"event", "next run"}});
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "next run");
}

// A link put where the log belongs would make the game append to a file elsewhere: the link is
// moved aside (the file it points to untouched) and a log of the game's own starts there.
TEST_F(AnalyticsSdkTest, ALinkInPlaceOfTheLogIsMovedAsideAndNeverWrittenThrough) {
    const auto outside = dataDir() / "outside.txt";
    std::ofstream(outside) << "not the game's\n";
    const auto file = dataDir() / "data" / "events.jsonl";
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::create_symlink(outside, file);
    ASSERT_TRUE(EventLog::Current().Open(file.string()));
    AnalyticsSdk::Initialize();
    std::ifstream in(outside);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "not the game's\n");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(ReadLines(file).size(), 1u);
    const auto moved = LogLinesWith("EventLog: " + file.string() + " was a link, moved aside to ");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_symlink(moved[0].substr(moved[0].rfind(' ') + 1)));
}

// Every event stays in the file; memory keeps only the latest, so a long session stays flat.
TEST_F(AnalyticsSdkTest, MemoryKeepsTheLatestEventsOnly) {
    const auto file = dataDir() / "events.jsonl";
    ASSERT_TRUE(EventLog::Current().Open(file.string()));
    // Well past the limit and not a multiple of it, so the run does not stop on a round count.
    const std::size_t sent = 5 * EventLog::kKeptInMemory + 17;
    for (std::size_t i = 0; i < sent; ++i)
        EventLog::Current().Append({{"sdk", "analytics"}, {"n", i}});
    const auto& kept = EventLog::Current().Recorded();
    // Memory may hold up to twice the limit, so code reading Recorded must not count on an exact
    // size.
    EXPECT_GE(kept.size(), EventLog::kKeptInMemory);
    EXPECT_LE(kept.size(), 2 * EventLog::kKeptInMemory);
    EXPECT_EQ(kept.back()["n"], sent - 1);
    // Only the oldest may be dropped. With a limit of 100, for example, 517 would be sent; if 117
    // were kept, they would run from number 400 to 516.
    EXPECT_EQ(kept.front()["n"], sent - kept.size());
    EXPECT_EQ(ReadLines(file).size(), sent);
}

} // namespace
} // namespace smtest
