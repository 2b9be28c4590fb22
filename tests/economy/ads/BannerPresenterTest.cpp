/*
 * Drives a banner presenter through a show and a hide and then a simulated restart, on a fake
 * clock and in-memory storage. Requirements decide whether a banner may show, judged against the
 * configuration and the stored record, and the provider's callbacks come out as presenter events.
 * The time of the last hide reaches the shared store and outlasts a rebuild, while the placement
 * count lasts for one session. Placements therefore have to be registered before a show is
 * allowed.
 */
#include "economy/ads/BannerPresenter.h"

#include "core/fibers/Fiber.h"
#include "core/signed_prefs/ILocalStorageString.h"
#include "economy/ads/PayingUser.h"
#include "economy/ads/RewardedVideoAds.h"
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

namespace BannerPresenterTest {

namespace {

using namespace KorvaneModules::Ads;
using System::TimeSpan;

class MemoryString final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override { text = data; }
    std::string Load() override { return text.value_or(""); }
    bool Exists() override { return text.has_value(); }
    void Delete() override { text.reset(); }
    // An empty optional means nothing was saved, which Exists can tell apart from a saved empty
    // string although Load returns the same for both.
    std::optional<std::string> text;
};

class ActiveBanner final : public IAdConfigurationProvider {
public:
    std::shared_ptr<const Configuration::RewardedVideoContextConfiguration>
    GetRewardedVideoPlacementConfig(const std::string&) override {
        return nullptr;
    }
    Engine::Signal<>& OnConfigurationChanged() override { return changed; }
    std::shared_ptr<const Configuration::BannerConfiguration> GetBannerConfig() override { return config; }
    std::shared_ptr<Configuration::BannerConfiguration> config;
    Engine::Signal<> changed;
};

class Banner final : public IBannerProvider {
public:
    std::string AdProviderDisplayName() override { return "B"; }
    bool AreBannersEnabled() override { return true; }
    bool IsBannerActive() override { return active; }
    std::int32_t Priority() override { return 1; }
    bool IsBannerAvailable() override { return true; }
    void RequestBanner() override {}
    // Has no yield, so the impression callback runs and the routine finishes in one go, which is
    // why the test can expect an active banner right after Start.
    Fibers::Routine ShowBanner(std::function<void(const BannerParameters&)> impression) override {
        active = true;
        impression({"imp"});
        co_return;
    }
    void HideBanner(std::function<void(const BannerParameters&)> hidden) override {
        active = false;
        hidden({"imp"});
    }
    void DestroyBanner() override { active = false; }
    bool active = false;
};

TEST(BannerPresenterTest, SkipsTheSessionsFirstPlacementsAndCoolsDownFromTheLastHide) {
    auto clock = std::make_shared<System::FakeClock>();
    auto store = std::make_shared<MemoryString>();
    auto configuration = std::make_shared<ActiveBanner>();
    // Each call makes a new storage, requirements and presenter over the same store, clock and
    // configuration, which is how the test plays a restart. The storage goes out through the
    // reference so that its record can be inspected.
    auto build = [&](std::shared_ptr<BannerStorage>& storage) {
        storage = std::make_shared<BannerStorage>(store, clock);
        auto requirements = std::make_shared<BannerRequirements>(storage);
        requirements->Register(std::make_shared<BannerCooldownRequirement>(configuration, clock));
        requirements->Register(std::make_shared<BannerSkipPlacementRequirement>(configuration));
        return std::make_shared<BannerPresenter>(nullptr, requirements, storage);
    };
    std::shared_ptr<BannerStorage> storage;
    auto presenter = build(storage);
    auto banner = std::make_shared<Banner>();
    presenter->RegisterProvider(banner);
    EXPECT_FALSE(presenter->CanShow()); // no banner configuration
    configuration->config = std::make_shared<Configuration::BannerConfiguration>();
    configuration->config->CooldownInSeconds = 60;
    configuration->config->PlacementsToSkipBeforeFirstAd = 2;
    presenter->RegisterPlacementShown();
    presenter->RegisterPlacementShown();
    EXPECT_FALSE(presenter->CanShow());
    // Two placements are to be skipped, so a count of 2 is still refused and 3 is the first to
    // pass.
    presenter->RegisterPlacementShown();
    EXPECT_TRUE(presenter->CanShow()); // a fresh install passes the cool-down

    std::vector<std::string> events;
    auto a = presenter->OnBannerImpression().Subscribe(
        [&](const BannerEventData& d) { events.push_back("shown " + d.Location); });
    auto b = presenter->OnBannerHidden().Subscribe(
        [&](const BannerEventData& d) { events.push_back("hidden " + d.Location); });
    presenter->HideBanner("Map"); // nothing active: nothing happens
    Fibers::Fiber fiber;
    fiber.Start(presenter->ShowBanner("Map"));
    EXPECT_TRUE(presenter->IsBannerActive());
    clock->Advance(TimeSpan::FromSeconds(2));
    presenter->HideBanner("Map");
    EXPECT_EQ(events, (std::vector<std::string>{"shown Map", "hidden Map"}));
    clock->Advance(TimeSpan::FromSeconds(59));
    EXPECT_FALSE(presenter->CanShow()); // shown 61 s ago, hidden 59 s ago
    // Exactly 60 s since the hide is enough: the cool-down bound is inclusive.
    clock->Advance(TimeSpan::FromSeconds(1));
    EXPECT_TRUE(presenter->CanShow());

    // A new run counts placements from 0 again.
    std::shared_ptr<BannerStorage> again;
    auto restarted = build(again);
    EXPECT_EQ(again->GetData().PlacementsShownThisSession, 0);
    EXPECT_EQ(again->GetData().LastBannerHidden, storage->GetData().LastBannerHidden);
    // The cool-down has passed, as the hide is 60 s old, so the refusal comes from the session's
    // count of 0 against 2 placements to skip.
    EXPECT_FALSE(restarted->CanShow());
}

} // namespace

} // namespace BannerPresenterTest
