#include "tests/support/journeys/LogWatch.h"

#include "base/logging/Log.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace LogWatchTest {
namespace {

using KorvaneModules::KorvaneLogging::Log;
using KorvaneModules::KorvaneLogging::NamedLogCategory;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using TestSupport::Journeys::LogWatch;

const NamedLogCategory kCategory("Spawning");

TEST(LogWatch, TellsEachErrorLineOfTheConsoleAndTheLogger) {
    TestSupport::LogCapture logs;
    LogWatch watch;
    Engine::Debug::Log("a plain line");
    Engine::Debug::LogWarning("a warning");
    EXPECT_THAT(watch.Check(logs, 1), IsEmpty());
    Engine::Debug::LogError("console broke");
    Log::Error(kCategory, [] { return std::string("logger broke"); });
    EXPECT_THAT(watch.Check(logs, 2), ElementsAre(HasSubstr("error logged: console broke"),
                                                  HasSubstr("error logged: Spawning: logger broke")));
    // Lines already read are not told again.
    EXPECT_THAT(watch.Check(logs, 3), IsEmpty());
}

// A line may come back a few times a second; more is a flood, told once, whatever numbers it carries.
TEST(LogWatch, TellsALineRepeatedMoreThanAFewTimesASecondOnce) {
    struct Case {
        const char* name;
        int lines;
        int framesApart;
        bool flood;
    };
    const Case cases[] = {
        {"as many as allowed within a second", LogWatch::kMostPerSecond, 1, false},
        {"one more within a second", LogWatch::kMostPerSecond + 1, 1, true},
        {"many, spread over seconds", 20, LogWatch::kFramesPerSecond / LogWatch::kMostPerSecond + 1, false},
        {"every frame for a second", LogWatch::kFramesPerSecond, 1, true},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture logs;
        LogWatch watch;
        std::vector<std::string> told;
        for (int i = 0; i < c.lines; ++i) {
            Engine::Debug::Log("looked for a spawner " + std::to_string(i) + " times");
            for (auto& problem : watch.Check(logs, 1 + i * c.framesApart))
                told.push_back(problem);
        }
        if (c.flood)
            EXPECT_THAT(told, ElementsAre(HasSubstr("within a second: console: looked for a spawner")))
                << c.name;
        else
            EXPECT_THAT(told, IsEmpty()) << c.name;
    }
}

// Numbers joined to a name tell lines about different things apart: three offers scheduling two
// expiry notifications each in one frame are six lines, no flood; a notification rescheduled over
// and over, or a named thing's changing count, still is one.
TEST(LogWatch, LinesAboutDifferentlyNumberedThingsAreNotOneLineRepeated) {
    const auto scheduled = [](int i) {
        return "NotificationTime: 12/29/2026 17:0" + std::to_string(i) + ":00, NotificationID: feature-" +
               std::to_string(10 + i / 2) + "_expires_" + (i % 2 == 0 ? "3600" : "900");
    };
    struct Case {
        const char* name;
        std::string (*line)(int);
        bool flood;
    };
    const Case cases[] = {
        {"six notifications of three offers", +scheduled, false},
        {"one notification six times",
         [](int i) {
             return "NotificationTime: 12/29/2026 17:0" + std::to_string(i) +
                    ":00, NotificationID: feature-12_expires_900";
         },
         true},
        {"a named thing's changing number",
         [](int i) { return "feature-12 left " + std::to_string(i) + " s"; }, true},
        {"digits after a lone dash are a number", [](int i) { return "moved by -" + std::to_string(i); },
         true},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture logs;
        LogWatch watch;
        for (int i = 0; i <= LogWatch::kMostPerSecond; ++i)
            Engine::Debug::Log(c.line(i));
        EXPECT_EQ(watch.Check(logs, 1).size(), c.flood ? 1u : 0u) << c.name;
    }
}

} // namespace
} // namespace LogWatchTest
