#include "economy/ads/mediation/AdsMediationComposer.h"

#include "economy/ads/BannerPresenter.h"
#include "economy/ads/InterstitialPresenter.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "tests/economy/ads/mediation/FakeAdUnits.h"
#include "tests/support/ads/NeutralRewardedVideoPresenter.h"

#include <gtest/gtest.h>
#include <typeindex>
#include <typeinfo>

namespace AdsMediationComposerTest {

namespace {

using namespace KorvaneModules::AdsMediation;
using namespace AdsTestSupport;
namespace Ads = KorvaneModules::Ads;

std::vector<std::string>* registrations = nullptr;

class Videos final : public TestSupport::NeutralRewardedVideoPresenter {
public:
    void RegisterRewardedVideoProvider(const std::shared_ptr<Ads::IRewardedVideoProvider>& p) override {
        registrations->push_back(
            std::string("video ") +
            (dynamic_cast<SequentialRewardedVideoProvider*>(p.get()) ? "sequential" : "default"));
    }
};

class Interstitials final : public Ads::IInterstitialPresenter {
public:
    void Register(const std::shared_ptr<Ads::IInterstitialProvider>& p) override {
        registrations->push_back(
            std::string("interstitial ") +
            (dynamic_cast<SequentialInterstitialProvider*>(p.get()) ? "sequential" : "default"));
    }
    bool IsInterstitialAvailable() override { return false; }
    bool IsInterstitialAvailableForProvider(const std::string&) override { return false; }
    void RegisterRequirement(const std::shared_ptr<Ads::IInterstitialRequirement>&) override {}
    void RequestInterstitial() override {}
    Fibers::Routine ShowInterstitial() override { co_return; }
    bool InterstitialRequirementsAreMet() override { return false; }
    Fibers::Routine FetchAndShowInterstitial(std::int32_t) override { co_return; }
};

class Banners final : public Ads::IBannerPresenter {
public:
    bool IsBannerActive() override { return false; }
    void RegisterProvider(const std::shared_ptr<Ads::IBannerProvider>&) override {
        registrations->push_back("banner default");
    }
    bool CanShow() override { return false; }
    void RequestBanner() override {}
    Fibers::Routine ShowBanner(std::string) override { co_return; }
    void HideBanner(const std::string&) override {}
    void DestroyBanner() override {}
    void RegisterPlacementShown() override {}
};

class Repository final : public KorvaneModules::Configuration::IConfigurationRepositoryGetter {
public:
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        if (type == std::type_index(typeid(AdUnitsConfig))) return units;
        return nullptr;
    }
    std::shared_ptr<AdUnitsConfig> units = std::make_shared<AdUnitsConfig>();
};

class Getters final : public KorvaneModules::Configuration::IConfigurationGetterFactory {
public:
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepositoryGetter>
    GetRepositoryGetter() override {
        return repository;
    }
    std::shared_ptr<Repository> repository = std::make_shared<Repository>();
};

struct ComposerFixture {
    std::vector<std::string> heard;
    std::shared_ptr<Getters> getters = std::make_shared<Getters>();
    std::shared_ptr<Data> data = std::make_shared<Data>();
    std::unique_ptr<AdsMediationSystemComposer> composer;

    ComposerFixture() { registrations = &heard; }
    ~ComposerFixture() { registrations = nullptr; }
    void Compose() {
        data->units =
            std::make_shared<AdUnitsData>(getters->GetConfiguration<AdUnitsConfig>(), "int", "rv", "ban");
        composer = std::make_unique<AdsMediationSystemComposer>(
            nullptr, nullptr, nullptr, nullptr, data, std::make_shared<Interstitials>(),
            std::make_shared<Videos>(), std::make_shared<Banners>(), nullptr, nullptr, nullptr, getters);
    }
    void SdkStarted() {
        SDKInfo info;
        info.IsInitialized = true;
        composer->adMediationEventsFacade->SDKEvents()->SDKInitialized().Raise(info);
    }
};

TEST(AdsMediationSystemComposerTest, TheProvidersAreHandedOverOnceAtTheFirstSdkStart) {
    ComposerFixture f;
    f.Compose();
    EXPECT_TRUE(f.heard.empty()); // nothing before the SDK starts
    f.SdkStarted();
    f.SdkStarted();
    EXPECT_EQ(f.heard, (std::vector<std::string>{"interstitial default", "video default", "banner default"}));
    EXPECT_EQ(f.composer->adMediationEventsFacade.get(),
              dynamic_cast<IAdMediationEventsFacade*>(f.composer->adMediationEventsFacadeRegistry.get()));
}

TEST(AdsMediationSystemComposerTest, ConfiguredUnitsGetTheWaterfallsAfterTheUnitsExist) {
    ComposerFixture f;
    auto& config = f.getters->repository->units;
    config->Enabled = true;
    config->AndroidAdUnits = std::make_shared<PlatformAdUnits>();
    auto rewarded = std::make_shared<AdUnitsFormatConfigData>();
    rewarded->MaxCachedAds = -3;
    AdUnitConfigData entry;
    entry.Name = "First";
    entry.ID = "rv-1";
    rewarded->AdUnits = std::vector<AdUnitConfigData>{entry};
    config->AndroidAdUnits->RewardedVideoAdUnits = rewarded;
    f.Compose();
    EXPECT_FALSE(f.composer->rewardedLimiter->CanRequestAnother());    // -3 reads as 0
    EXPECT_TRUE(f.composer->interstitialLimiter->CanRequestAnother()); // no section: 1
    // Taken before the units exist: the lists are the live ones and fill in with the start.
    const AdUnitList& rewardedUnits = f.composer->adUnitsFacade->GetRewardedAdUnits();
    const AdUnitList& interstitialUnits = f.composer->adUnitsFacade->GetInterstitialAdUnits();
    EXPECT_TRUE(rewardedUnits.empty());
    f.SdkStarted();
    EXPECT_EQ(f.heard,
              (std::vector<std::string>{"interstitial sequential", "video sequential", "banner default"}));
    ASSERT_EQ(rewardedUnits.size(), 1U);
    EXPECT_EQ(rewardedUnits[0]->AdUnitId(), "rv-1");
    EXPECT_EQ(&interstitialUnits, &f.composer->adUnitsFacade->GetInterstitialAdUnits());
}

} // namespace

} // namespace AdsMediationComposerTest
