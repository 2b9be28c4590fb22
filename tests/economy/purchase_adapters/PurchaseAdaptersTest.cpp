#include "economy/purchase_adapters/PurchaseAdapters.h"

#include "core/fibers/Fiber.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "levels/main_progression/MainLevelsProgression.h"

#include <gtest/gtest.h>

namespace {

struct Spinner final : KorvaneModules::SharedViewControllers::ISpinnerViewController {
    void ShowView(const std::string& message) override { log.push_back("show " + message); }
    void UpdateMessage(const std::string&) override {}
    void CloseView() override { log.push_back("close"); }
    std::vector<std::string> log;
};

struct Progression final : KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return level - 1; }
    std::int32_t CurrentLevelNumber() override { return level; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 100; }
    std::function<void()> changed;
    std::int32_t level = 42;
};

TEST(PurchaseAdaptersTest, EveryPurchaseGetsItsOwnProgressViewOverTheOneSpinnerEndingInTheSameStep) {
    auto spinner = std::make_shared<Spinner>();
    Client::InAppPurchase::InAppPurchaseProgressViewControllerFactory factory(spinner);
    auto first = factory.CreateProgressViewController();
    EXPECT_NE(first, factory.CreateProgressViewController());
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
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
    progression->level = 43;
    EXPECT_EQ(provider.Get(), 43);
}

} // namespace
