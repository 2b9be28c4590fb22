/*
 * Checks that nested captures record separately and that the outer one resumes when the inner one
 * ends. Each round writes one console warning and one logger error, so both sources can be told
 * apart by their text.
 */
#include "tests/support/LogCapture.h"

#include "base/logging/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace LogCaptureTest {
namespace {

using KorvaneModules::KorvaneLogging::Level;
using KorvaneModules::KorvaneLogging::Log;
using KorvaneModules::KorvaneLogging::NamedLogCategory;
using ::testing::ElementsAre;

const NamedLogCategory kCategory("Tests");

// One call gives two problems, the console's first: "two" becomes the warning "console two" and
// the error "logger two".
void WriteBoth(const std::string& what) {
    Engine::Debug::LogWarning("console " + what);
    Log::Error(kCategory, [&] { return "logger " + what; });
}

// A capture inside another takes the lines while it lives; the outer one gets them again after,
// which is what restoring the previous sink and logger means.
TEST(LogCapture, RecordsTheConsoleAndTheLoggerAndHandsBothBackWhenItGoes) {
    TestSupport::LogCapture outer;
    WriteBoth("one");
    {
        TestSupport::LogCapture inner(Level::Warning);
        WriteBoth("two");
        // Info lies under the inner capture's Warning threshold, so LinesWithCategory() below
        // holds a single line.
        Log::Info(kCategory, [] { return std::string("below the inner threshold"); });
        Engine::Debug::Log("console note");
        EXPECT_THAT(inner.Warnings(), ElementsAre("console two"));
        EXPECT_THAT(inner.Errors(), ElementsAre("logger two")) << "the logger's errors are errors too";
        EXPECT_THAT(inner.LinesWithCategory(), ElementsAre("Tests: logger two"));
        EXPECT_TRUE(inner.Contains("logger two"));
        EXPECT_FALSE(inner.Contains("console note")) << "a plain console line is neither warning nor error";
    }
    // The inner capture has ended with its block, so this round reaches the outer one, whose lists
    // skip "two".
    WriteBoth("three");
    EXPECT_THAT(outer.Warnings(), ElementsAre("console one", "console three"));
    EXPECT_THAT(outer.Messages(Level::Error), ElementsAre("logger one", "logger three"));
    EXPECT_EQ(outer.Count(Engine::LogType::Warning), 2);
    EXPECT_EQ(outer.Count(Level::Error), 2);
    outer.Clear();
    EXPECT_TRUE(outer.Empty());
}

} // namespace
} // namespace LogCaptureTest
