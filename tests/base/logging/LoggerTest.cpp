/*
 * Tests the logging path from the static Log calls through the current Logger to its transports,
 * then the engine console transport and the category styling behind its tags. Messages are handed
 * over as callables, so counters inside the lambdas show whether a message was built at all, not
 * merely whether it was written. A recording transport keeps whatever reaches it for later
 * comparison. The LogTest cases share one process-wide logger, which the fixture replaces before
 * each test and puts back afterwards; the other tests create their own transports and loggers.
 */
#include "base/logging/CategoryStyle.h"
#include "base/logging/EngineDebugTransport.h"
#include "base/logging/Log.h"
#include "platform/system/Exceptions.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace LoggerTest {

using namespace KorvaneModules::KorvaneLogging;

namespace {

// One received call. The category arrives as a view, so it is copied into an owned string that
// stays valid after the call; context is kept as passed, so a test can compare it with the address
// it gave.
struct Line {
    Level level;
    std::string category;
    std::string message;
    LogContext context;
};

// Appends its name to the vector behind order on each call, so several transports given the same
// vector reveal the sequence in which they were called. The vector is borrowed: it must outlive
// the last Log call, and a null pointer turns this part off.
class RecordingTransport : public ITransport {
public:
    explicit RecordingTransport(std::vector<std::string>* order = nullptr, std::string name = {})
        : order(order), name(std::move(name)) {}
    void Log(Level level, std::string_view category, const std::string& message,
             LogContext context) override {
        lines.push_back({level, std::string(category), message, context});
        if (order) order->push_back(name);
    }
    std::vector<Line> lines;
    std::vector<std::string>* order;
    std::string name;
};

// Muting goes by this text and not by the object: DisableCategory with the string Ads silences the
// calls that pass kAds.
const NamedLogCategory kAds("Ads");

// Each test gets a fresh process-wide logger and gives the old one back.
class LogTest : public ::testing::Test {
protected:
    // SetLogger returns the logger it replaces. Holding that one until TearDown means that loggers
    // a test body installs on top do not remain in place for the next test.
    void SetUp() override { previous = Log::SetLogger(std::make_shared<Logger>()); }
    void TearDown() override { Log::SetLogger(previous); }
    std::shared_ptr<Logger> previous;
};

TEST_F(LogTest, NoTransportMeansTheMessageIsNeverBuilt) {
    int built = 0;
    Log::Error(kAds, [&] {
        ++built;
        return std::string("x");
    });
    EXPECT_EQ(built, 0);
}

// The threshold is inclusive: at Warning, the Warning and Error lambdas run while Trace, Debug and
// Info are dropped unbuilt. Off lets none of the five calls through.
TEST_F(LogTest, LevelThresholdDecidesWhichMessagesAreBuilt) {
    struct Case {
        Level threshold;
        std::vector<Level> written;
    };
    const std::vector<Case> cases = {
        {Level::Trace, {Level::Trace, Level::Debug, Level::Info, Level::Warning, Level::Error}},
        {Level::Warning, {Level::Warning, Level::Error}},
        {Level::Off, {}},
    };
    for (const auto& c : cases) {
        // Every case needs its own logger, because the transport added in the previous round would
        // otherwise still be registered and receive these messages too.
        Log::SetLogger(std::make_shared<Logger>());
        auto t = std::make_shared<RecordingTransport>();
        Log::AddTransport(t);
        Log::GetLogger().SetLogLevel(c.threshold);
        std::vector<Level> built;
        Log::Trace(kAds, [&] {
            built.push_back(Level::Trace);
            return std::string("t");
        });
        Log::Debug(kAds, [&] {
            built.push_back(Level::Debug);
            return std::string("d");
        });
        Log::Info(kAds, [&] {
            built.push_back(Level::Info);
            return std::string("i");
        });
        Log::Warning(kAds, [&] {
            built.push_back(Level::Warning);
            return std::string("w");
        });
        Log::Error(kAds, [&] {
            built.push_back(Level::Error);
            return std::string("e");
        });
        // The calls above go from Trace up to Error, so built fills in the same order as the
        // written list and the two can be compared directly.
        EXPECT_EQ(built, c.written) << LevelName(c.threshold);
        // Stops the test on a size mismatch, since the loop below indexes lines by the size of the
        // expected list.
        ASSERT_EQ(t->lines.size(), c.written.size());
        for (std::size_t i = 0; i < c.written.size(); ++i) {
            EXPECT_EQ(t->lines[i].level, c.written[i]);
            EXPECT_EQ(t->lines[i].category, "Ads");
        }
    }
}

TEST_F(LogTest, MutedCategoryIsWrittenAtNoLevel) {
    auto t = std::make_shared<RecordingTransport>();
    Log::AddTransport(t);
    Log::GetLogger().DisableCategory("Ads");
    int built = 0;
    Log::Error(kAds, [&] {
        ++built;
        return std::string("x");
    });
    // Another category still passes while Ads is muted. The Error above came first but left no
    // entry, so this message is the one at index 0.
    Log::Info(NamedLogCategory("Other"), [&] { return std::string("kept"); });
    EXPECT_EQ(built, 0);
    ASSERT_EQ(t->lines.size(), 1u);
    EXPECT_EQ(t->lines[0].message, "kept");
    // Enabling the category undoes the muting for the next call, whose lambda then takes built
    // from 0 to 1.
    Log::GetLogger().EnableCategory("Ads");
    Log::Error(kAds, [&] {
        ++built;
        return std::string("x");
    });
    EXPECT_EQ(built, 1);
}

TEST_F(LogTest, TransportsReceiveInAddingOrderWithoutDuplicates) {
    std::vector<std::string> order;
    auto a = std::make_shared<RecordingTransport>(&order, "a");
    auto b = std::make_shared<RecordingTransport>(&order, "b");
    Log::AddTransport(a);
    Log::AddTransport(b);
    // Adding a second time must neither make a receive the message twice nor move it behind b: the
    // expected order is a, b.
    Log::AddTransport(a);
    int context = 0;
    int built = 0;
    Log::Info(
        kAds,
        [&] {
            ++built;
            return std::string("hello");
        },
        &context);
    // Two transports received the message, yet the lambda ran once, so both get the same built
    // text.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a->lines.at(0).context, &context);
    // The lookup accepts a base type as well as the exact one: ITransport is found through the
    // recording transports. EngineDebugTransport was not added, so it is not found.
    EXPECT_TRUE(Log::TransportOfTypeExists<RecordingTransport>());
    EXPECT_TRUE(Log::TransportOfTypeExists<ITransport>());
    EXPECT_FALSE(Log::TransportOfTypeExists<EngineDebugTransport>());
}

TEST_F(LogTest, FailuresReachTheCaller) {
    std::vector<std::string> order;
    class Throwing : public ITransport {
    public:
        void Log(Level, std::string_view, const std::string&, LogContext) override {
            throw std::runtime_error("t");
        }
    };
    auto after = std::make_shared<RecordingTransport>(&order, "after");
    // Absent category fails even with no transport registered.
    const ILogCategory* none = nullptr;
    EXPECT_THROW(Log::Info(none, [] { return std::string(); }), System::NullReferenceException);

    Log::AddTransport(std::make_shared<Throwing>());
    Log::AddTransport(after);
    EXPECT_THROW(Log::Info(kAds, [] { return std::string("x"); }), std::runtime_error);
    // The throwing transport was added first, and its exception ends the call before this one gets
    // its turn.
    EXPECT_TRUE(after->lines.empty());
    // The throwing transport is still registered, yet this call and the next expect other
    // exception types than its runtime_error. The message is therefore built before the first
    // transport is called, and an empty function is reported as a null reference.
    EXPECT_THROW(Log::Info(kAds, MessageFunc()), System::NullReferenceException);
    EXPECT_THROW(Log::Info(kAds, []() -> std::string { throw System::FormatException("f"); }),
                 System::FormatException);
}

TEST(EngineDebugTransportTest, LogTypeFromLevel) {
    // Seven levels map to three console types. Off is included although it serves as a threshold
    // above, and it gets the plain Log type.
    const std::vector<std::pair<Level, Engine::LogType>> cases = {
        {Level::Trace, Engine::LogType::Log},       {Level::Debug, Engine::LogType::Log},
        {Level::Info, Engine::LogType::Log},        {Level::Off, Engine::LogType::Log},
        {Level::Warning, Engine::LogType::Warning}, {Level::Error, Engine::LogType::Error},
        {Level::Fatal, Engine::LogType::Error},
    };
    for (auto [level, type] : cases) {
        EXPECT_EQ(EngineDebugTransport::LogTypeFromLevel(level), type) << LevelName(level);
    }
}

TEST(EngineDebugTransportTest, WritesTaggedEntryWithTheLoggersStyle) {
    std::vector<std::tuple<Engine::LogType, std::string, std::string>> entries;
    // The function passed in receives the finished tag and message in place of the console. It
    // captures entries by reference, so entries is declared first and outlives the transport.
    auto transport = std::make_shared<EngineDebugTransport>(
        [&](Engine::LogType type, const std::string& tag, const std::string& message, LogContext) {
            entries.emplace_back(type, tag, message);
        });
    EXPECT_FALSE(transport->GetLoggingStyle().has_value());
    Logger logger;
    // The style is set on the logger before the transport joins it and must still take effect: Ads
    // with Parentheses, Normal text and no colour becomes the tag (Ads).
    logger.SetEngineDebugTransportLoggingStyle(
        LoggingStyle(CategoryFormat::Parentheses, CategoryTextStyle::Normal, false));
    logger.AddTransport(transport);
    logger.Warning("Ads", [] { return std::string("low fill"); });
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0],
              std::make_tuple(Engine::LogType::Warning, std::string("(Ads)"), std::string("low fill")));

    transport->SetLoggingStyle(std::nullopt); // absent style: the default, tag unchanged
    logger.Info("Ads", [] { return std::string("m"); });
    EXPECT_EQ(std::get<1>(entries.at(1)), "Ads");
}

TEST(EngineDebugTransportTest, DefaultLoggerWritesToTheEngineConsole) {
    TestSupport::LogCapture logs;
    // Without a function of its own the transport writes to the engine console, which LogCapture
    // makes readable. The checks fix the type and the presence of category and message, leaving
    // the exact layout of the line open.
    EngineDebugTransport transport;
    transport.Log(Level::Error, "Ads", "boom", nullptr);
    const auto& console = logs.Console();
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0].type, Engine::LogType::Error);
    EXPECT_NE(console[0].message.find("Ads"), std::string::npos);
    EXPECT_NE(console[0].message.find("boom"), std::string::npos);
}

TEST(CategoryStyleTest, FormatsAndStyles) {
    struct Case {
        CategoryFormat format;
        CategoryTextStyle style;
        std::string expected;
    };
    // Brackets go around the category first and the text style tags around the brackets; for
    // BoldItalic the bold tag is the outer one. The last row casts 9 to both enums and expects the
    // text unchanged, so a value that selects no bracket or style is not an error.
    const std::vector<Case> cases = {
        {CategoryFormat::Plain, CategoryTextStyle::Normal, "Ads"},
        {CategoryFormat::SquareBrackets, CategoryTextStyle::Normal, "[Ads]"},
        {CategoryFormat::Braces, CategoryTextStyle::Italic, "<i>{Ads}</i>"},
        {CategoryFormat::Parentheses, CategoryTextStyle::Bold, "<b>(Ads)</b>"},
        {CategoryFormat::AngleBrackets, CategoryTextStyle::BoldItalic, "<b><i><Ads></i></b>"},
        {static_cast<CategoryFormat>(9), static_cast<CategoryTextStyle>(9), "Ads"},
    };
    for (const auto& c : cases) {
        const LoggingStyle style(c.format, c.style, false);
        EXPECT_EQ(CategoryStyleApplier::Apply("Ads", &style), c.expected);
        // An empty category stays empty under each style, so no bare brackets or tags are written.
        // The colour case below keeps the same rule.
        EXPECT_EQ(CategoryStyleApplier::Apply("", &style), "");
    }
    EXPECT_EQ(CategoryStyleApplier::Apply("Ads", nullptr), "Ads");
    const LoggingStyle colour(CategoryFormat::Plain, CategoryTextStyle::Normal, true);
    EXPECT_EQ(CategoryStyleApplier::Apply("", &colour), "");
}

// The colour depends on the category after brackets and style tags have been added, not on the
// bare name, so changing the style can change the colour. The colour tag is put on last and
// encloses everything else.
TEST(CategoryStyleTest, ColourIsPickedFromTheStyledText) {
    const LoggingStyle style(CategoryFormat::SquareBrackets, CategoryTextStyle::Bold, true);
    const std::string styled = "<b>[Ads]</b>";
    const std::string hex = CategoryColorGenerator::GetColorForCategory(styled).ToHtmlStringRGB();
    EXPECT_EQ(CategoryStyleApplier::Apply("Ads", &style), "<color=#" + hex + ">" + styled + "</color>");
    const auto& palette = CategoryColorGenerator::ColorPalette;
    // The hash of the styled text modulo 14, the number of palette entries checked in the next
    // test, gives the index.
    EXPECT_EQ(hex, palette[CategoryColorGenerator::Hash(styled) % 14].ToHtmlStringRGB());
}

TEST(CategoryStyleTest, PaletteTextForms) {
    const char* expected[14] = {"3399E5", "E54D4D", "4DCC66", "E5B233", "B266E5", "33CCCC", "E580B2",
                                "99CC4D", "B24DE5", "4D80CC", "CC334D", "66B233", "804DB2", "CC9966"};
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(CategoryColorGenerator::ColorPalette[i].ToHtmlStringRGB(), expected[i]) << i;
    }
    // The empty category gets a grey that is not among the fourteen palette entries.
    EXPECT_EQ(CategoryColorGenerator::GetColorForCategory("").ToHtmlStringRGB(), "808080");
}

} // namespace

} // namespace LoggerTest
