/*
 * Checks how progress reports travel from registered sources to a combined progressor. Sources are
 * registered by type, the factory looks them up and wraps them with multipliers, and the combined
 * progressor forwards each scaled amount to its own subscribers. The errors for duplicate and
 * unknown types are covered too, as is the end of forwarding once the combined progressor is
 * destroyed. The logger is tested apart from that path, through captured lines.
 */
#include "foundation/progressor/CompositeProgressorFactory.h"
#include "foundation/progressor/ProgressorException.h"
#include "foundation/progressor/ProgressorLogger.h"
#include "foundation/progressor/Progressors.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <vector>

namespace ProgressorTest {

using namespace KorvaneModules::Progressor;
using KorvaneModules::KorvaneLogging::Level;

namespace {

// A source the test controls: Report raises the same signal that ProgressChanged hands out, so an
// amount enters the chain exactly as given.
class TestProgressor final : public IProgressor {
public:
    explicit TestProgressor(std::string type) : type_(std::move(type)) {}
    std::string Type() const override { return type_; }
    Engine::Signal<std::int32_t>& ProgressChanged() override { return signal_; }
    void Report(std::int32_t amount) { signal_.Raise(amount); }

private:
    std::string type_;
    Engine::Signal<std::int32_t> signal_;
};

// The callback captures this, so a Recorder must stay where it was built and not be copied or
// moved. The amounts are declared before the subscription, so they exist before a callback can
// arrive and are destroyed after the subscription has ended.
struct Recorder {
    explicit Recorder(IProgressor& progressor)
        : subscription(progressor.ProgressChanged().Subscribe(
              [this](std::int32_t amount) { amounts.push_back(amount); })) {}
    std::vector<std::int32_t> amounts;
    Engine::Subscription subscription;
};

class ProgressorSystemTest : public ::testing::Test {
protected:
    ProgressorSystemComposer composer;
    std::shared_ptr<TestProgressor> levels = std::make_shared<TestProgressor>("Levels");
    std::shared_ptr<TestProgressor> stars = std::make_shared<TestProgressor>("Stars");
};

} // namespace

TEST_F(ProgressorSystemTest, CombinedProgressorScalesEachSourceByItsMultiplier) {
    composer.progressorRegistry->Register(levels);
    composer.progressorRegistry->Register(stars);
    auto combined =
        composer.progressorFactory->Create(IProgressorFactory::MultiplierTable{{"Levels", 3}, {"Stars", 0}});
    EXPECT_EQ(combined->Type(), "Reserved");
    Recorder recorder(*combined);

    levels->Report(1);
    stars->Report(5);
    levels->Report(2);
    // Reports are forwarded one by one and not summed: 1 * 3 = 3, 5 * 0 = 0, 2 * 3 = 6. A
    // multiplier of 0 still produces a report.
    EXPECT_EQ(recorder.amounts, (std::vector<std::int32_t>{3, 0, 6}));

    // The product wraps at 32 bits rather than being undefined.
    auto doubled = composer.progressorFactory->Create(IProgressorFactory::MultiplierTable{{"Levels", 2}});
    Recorder wrapped(*doubled);
    // 0x40000000 * 2 = 0x80000000, which as a signed 32-bit value is -2147483648.
    levels->Report(0x40000000);
    EXPECT_EQ(wrapped.amounts, (std::vector<std::int32_t>{static_cast<std::int32_t>(0x80000000u)}));
}

TEST_F(ProgressorSystemTest, ListFormUsesMultiplierOneAndRefusesDuplicates) {
    composer.progressorRegistry->Register(levels);
    auto combined = composer.progressorFactory->Create(std::vector<std::string>{"Levels"});
    Recorder recorder(*combined);
    levels->Report(4);
    EXPECT_EQ(recorder.amounts, std::vector<std::int32_t>{4});

    // Naming a type twice is an error of the argument, unlike an unknown type, which raises
    // ProgressorException.
    EXPECT_THROW(composer.progressorFactory->Create(std::vector<std::string>{"Levels", "Levels"}),
                 System::ArgumentException);

    // An empty list is valid and gives a progressor that has the usual type but stays silent, even
    // when a registered source reports.
    auto empty = composer.progressorFactory->Create(std::vector<std::string>{});
    Recorder silent(*empty);
    levels->Report(1);
    EXPECT_EQ(empty->Type(), "Reserved");
    EXPECT_TRUE(silent.amounts.empty());
}

TEST_F(ProgressorSystemTest, RegistrationAndLookupErrors) {
    composer.progressorRegistry->Register(levels);
    try {
        composer.progressorRegistry->Register(std::make_shared<TestProgressor>("Levels"));
        FAIL();
    } catch (const ProgressorException& e) {
        EXPECT_STREQ(e.what(), "Progress of type Levels is already registered!");
    }
    // The refused registration leaves the first progressor in place.
    EXPECT_EQ(composer.progressorRepository->Get("Levels"), levels);

    // Types match exactly, case included; the factory refuses what nobody registered.
    try {
        composer.progressorRepository->Get("levels");
        FAIL();
    } catch (const ProgressorException& e) {
        EXPECT_STREQ(e.what(), "Cannot find a registered progressor for levels");
    }
    EXPECT_THROW(composer.progressorFactory->Create(std::vector<std::string>{"Stars"}), ProgressorException);
}

// Used on its own, the repository is lenient: an unknown type gives a placeholder and a second
// registration is accepted but does not replace the first. The exceptions in the test above come
// from the objects the composer supplies.
TEST(ProgressorRepository, UnregisteredTypesAnswerANullProgressorAndFirstMatchWins) {
    ProgressorRepository repository;
    auto unknown = repository.Get("Levels");
    EXPECT_EQ(unknown->Type(), "Null");
    EXPECT_NE(dynamic_cast<NullProgressor*>(unknown.get()), nullptr);

    auto first = std::make_shared<TestProgressor>("Levels");
    repository.Register(first);
    repository.Register(std::make_shared<TestProgressor>("Levels"));
    EXPECT_EQ(repository.Get("Levels"), first);
}

TEST(ProgressorWithMultiplier, StopsForwardingWhenDestroyed) {
    auto source = std::make_shared<TestProgressor>("Levels");
    {
        // The composite is the only owner of the multiplier, so leaving this scope destroys both,
        // while the source lives on outside. Had the multiplier not unsubscribed, the report after
        // the scope would call into a destroyed object.
        auto combined = std::make_shared<CompositeProgressor>(
            std::vector<std::shared_ptr<IProgressor>>{std::make_shared<ProgressorWithMultiplier>(source, 2)});
        Recorder recorder(*combined);
        source->Report(1);
        EXPECT_EQ(recorder.amounts, std::vector<std::int32_t>{2});
    }
    EXPECT_EQ(source->ProgressChanged().Count(), 0u);
    source->Report(1); // nothing left to call back
}

TEST(ProgressorLogger, WritesUnderItsCategoryAtTheMatchingLevels) {
    // Created before the logger and its calls, so that their lines are recorded.
    TestSupport::LogCapture capture;
    ProgressorLogger logger;
    logger.Log("a");
    logger.Warning("b");
    logger.Error("c");
    ProgressorLogger::Write(ProgressorLogType::Exception, "d");
    EmptyProgressorLogger().Error("e");

    // Five calls give three lines: a direct Write of the Exception type adds none here, and
    // neither does the empty logger.
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].level, Level::Debug);
    EXPECT_EQ(capture.Lines()[1].level, Level::Warning);
    EXPECT_EQ(capture.Lines()[2].level, Level::Error);
    EXPECT_EQ(capture.Lines()[2].message, "c");
    for (const auto& line : capture.Lines())
        EXPECT_EQ(line.category, "Progressor");
}

} // namespace ProgressorTest
