/*
 * Drives three small purchase adapters against hand-written stubs: a progress view laid over a
 * spinner, a provider of the current main level number, and a bridge from finished level sessions
 * to subscribers. The tests keep shared pointers to the stubs, so they can change a stub after the
 * adapter is built and see whether the adapter notices. The stubs log calls or count reads, which
 * lets a test also prove that something did not happen.
 */
#include "economy/purchase_adapters/PurchaseAdapters.h"

#include "core/fibers/Fiber.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"

#include <gtest/gtest.h>

namespace PurchaseAdaptersTest {

namespace {

// UpdateMessage leaves no trace in the log, so comparing the log checks the order of shows and
// closes and nothing else.
struct Spinner final : KorvaneModules::SharedViewControllers::ISpinnerViewController {
    void ShowView(const std::string& message) override { log.push_back("show " + message); }
    void UpdateMessage(const std::string&) override {}
    void CloseView() override { log.push_back("close"); }
    std::vector<std::string> log;
};

// Index and number differ by one, 41 and 42 at the start, so an adapter that took the index would
// fail. Reads of the number alone are counted.
struct Progression final : KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return level - 1; }
    std::int32_t CurrentLevelNumber() override {
        ++reads;
        return level;
    }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 100; }
    std::function<void()> changed;
    std::int32_t level = 42;
    int reads = 0;
};

class Session final : public KorvaneModules::LevelAbstractions::ILevelSessionData {
public:
    explicit Session(bool completed) : completed_(completed) {}
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return completed_; }
    const KorvaneModules::LevelAbstractions::LevelPlayingContext& Context() const override {
        return context_;
    }
    std::shared_ptr<KorvaneModules::LevelAbstractions::ICustomLevelSessionData>
    FindCustomData(std::type_index) const override {
        return nullptr;
    }

private:
    bool completed_;
    std::string id_ = "session";
    KorvaneModules::LevelAbstractions::LevelPlayingContext context_{"MainLevels", "regular", "normal"};
};

TEST(PurchaseAdaptersTest, EveryPurchaseGetsItsOwnProgressViewOverTheOneSpinnerEndingInTheSameStep) {
    auto spinner = std::make_shared<Spinner>();
    Client::InAppPurchase::InAppPurchaseProgressViewControllerFactory factory(spinner);
    auto first = factory.CreateProgressViewController();
    // The first controller is still held here, so a second one at the same address could not be a
    // mere reuse of freed memory.
    EXPECT_NE(first, factory.CreateProgressViewController());
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    // A manual fiber moves on Step, so a single step has to carry the routine to its end; a wait
    // for another frame would leave it unfinished.
    fiber.Start(first->ShowView());
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    fiber.Start(first->CloseView());
    fiber.Step();
    EXPECT_EQ(spinner->log, (std::vector<std::string>{"show Please wait", "close"}));
}

TEST(PurchaseAdaptersTest, TrackingReadsTheCurrentMainLevelNumber) {
    auto progression = std::make_shared<Progression>();
    Client::InAppPurchase::PurchaseTrackingGameProgressionProvider provider(progression);
    EXPECT_EQ(provider.Get(), 42);
    // A number cached when the provider was built would still be 42 at the next read.
    progression->level = 43;
    EXPECT_EQ(provider.Get(), 43);
}

TEST(PurchaseAdaptersTest, TheComposedProviderTracksAtTheCurrentMainLevelNumber) {
    auto progression = std::make_shared<Progression>();
    Client::Providers::PurchaseTrackingClientSystemComposer composer(progression);
    ASSERT_TRUE(composer.gameProgressionProvider);
    EXPECT_EQ(composer.gameProgressionProvider->Get(), 42);
}

// Partners hear each completed level at the number the player is on once it is won; a lost or
// abandoned session says nothing, chapters never come, and without a listener nothing is read.
TEST(PurchaseAdaptersTest, ACompletedLevelIsToldToThePartnersWithTheCurrentLevelNumber) {
    auto events = std::make_shared<KorvaneModules::LevelAbstractions::LevelSessionEvents>();
    auto progression = std::make_shared<Progression>();
    Client::InAppPurchase::ExternalAnalyticsProgressionEventsClientSystemComposer composer(events,
                                                                                           progression);
    auto& client = *composer.clientProgressionEvents;
    events->InvokeFinalResult(std::make_shared<Session>(true));
    EXPECT_EQ(progression->reads, 0) << "nobody listens";

    // Declared before the subscriptions, because the handlers capture these vectors by reference
    // and locals are destroyed in reverse order.
    std::vector<std::int32_t> levels, chapters;
    auto level = client.SubscribeLevelCompleted([&](std::int32_t n) { levels.push_back(n); });
    auto chapter = client.SubscribeChapterCompleted([&](std::int32_t n) { chapters.push_back(n); });
    events->InvokeFinalResult(std::make_shared<Session>(false));
    // The level rises from 42 to 43 after subscribing, so the expected 43 shows that the number is
    // read when the result arrives.
    progression->level = 43;
    events->InvokeFinalResult(std::make_shared<Session>(true));
    // Neither a session-ended event nor a null result may add a second entry after the win.
    events->InvokeSessionEnded(std::make_shared<Session>(true));
    events->InvokeFinalResult(nullptr);
    EXPECT_EQ(levels, std::vector<std::int32_t>{43});
    EXPECT_TRUE(chapters.empty());

    level.Reset();
    events->InvokeFinalResult(std::make_shared<Session>(true));
    EXPECT_EQ(levels.size(), 1u) << "an unsubscribed handler hears no more";
}

} // namespace

} // namespace PurchaseAdaptersTest
