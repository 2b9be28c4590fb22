#include "economy/ads/RewardedVideoAds.h"

#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "core/json/JsonText.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/ads/AdsClientConfigs.h"
#include "economy/ads/PayingUser.h"
#include "economy/ads/RewardedVideoCoolDowns.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/loop/Time.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::Ads {

namespace {

using KorvaneAnalytics::EventParameter;

class AdPlacementDisplayedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    AdPlacementDisplayedEvent(const RewardedVideoParameters& parameters, bool videoAvailable)
        : location_(parameters.adGroupContext.Name), rewards_(parameters.rewards),
          extraContext_(parameters.context.value_or("")), videoAvailable_(videoAvailable) {}
    std::string EventName() const override { return "adPlacementDisplayed"; }
    std::vector<EventParameter> Parameters() const override {
        std::vector<EventParameter> parameters{{"location", JSON::Value(location_), true},
                                               {"rewards", JSON::Value(rewards_), true},
                                               {"transactionId", JSON::Value(std::string()), false},
                                               {"extraContext", JSON::Value(extraContext_), false}};
        // The mediation's one provider names no ad id.
        if (videoAvailable_) parameters.push_back({"provider", JSON::Value("Mediation"), false});
        return parameters;
    }

private:
    std::string location_, rewards_, extraContext_;
    bool videoAvailable_;
};

class AdPlacementButtonClickedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    explicit AdPlacementButtonClickedEvent(std::string location) : location_(std::move(location)) {}
    std::string EventName() const override { return "adPlacementButtonClicked"; }
    std::vector<EventParameter> Parameters() const override {
        return {{"format", JSON::Value("RewardedVideo"), true}, {"location", JSON::Value(location_), true}};
    }

private:
    std::string location_;
};

} // namespace

RewardedVideoParameters::RewardedVideoParameters(AdGroupContext adGroupContext,
                                                 const std::vector<RewardedVideoReward>& rewardList,
                                                 std::optional<std::string> extraContext)
    : adGroupContext(std::move(adGroupContext)), context(std::move(extraContext)) {
    JSON::ArrayList list;
    list.reserve(rewardList.size());
    for (const RewardedVideoReward& reward : rewardList) {
        JSON::Hashtable entry;
        entry.Set("ItemType", JSON::Value(reward.ItemType));
        entry.Set("Amount", JSON::Value(reward.Amount));
        list.emplace_back(std::move(entry));
    }
    rewards = JSON::JsonText::Write(JSON::Value(std::move(list)));
}

std::int32_t MainLevelGameProgressionProvider::Get() {
    return progression_ ? progression_->CurrentLevelNumber() : 0;
}

AdConfigurationProvider::AdConfigurationProvider(
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<Configuration::AdConfiguration>>
        configuration,
    std::shared_ptr<IGameProgressionProvider> progression,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> repository,
    std::function<std::int64_t()> secondsSinceInstall)
    : secondsSinceInstall_(std::move(secondsSinceInstall)), configuration_(std::move(configuration)),
      progression_(std::move(progression)), repository_(std::move(repository)) {
    if (repository_) updated_ = repository_->ConfigurationUpdated().Subscribe([this] { changed_.Raise(); });
}

bool AdConfigurationProvider::IsRuleMet(const Configuration::AdConfiguration& config,
                                        const std::optional<std::string>& ruleId) {
    if (!config.ConfigurationSelectionRules) return false;
    for (const Configuration::ConfigurationSelectionRule& rule : *config.ConfigurationSelectionRules) {
        if (rule.RuleId != ruleId) continue;
        // A rule without requirements asks for nothing.
        if (!rule.RequirementsConfiguration) return true;
        const auto& r = *rule.RequirementsConfiguration;
        const bool installed =
            (secondsSinceInstall_ ? secondsSinceInstall_() : 0) >= r.MinimumSecondsBeforeFirstAd;
        const bool level = (progression_ ? progression_->Get() : 0) >= r.LevelRequired;
        switch (r.RequirementsType) {
        case Configuration::RequirementsType::And:
            return installed && level;
        case Configuration::RequirementsType::Or:
            return installed || level;
        }
        return false; // an unknown rule type is not met
    }
    return false; // a rule id without a selection rule is not met
}

// The entries are read in place: the result points into the record it keeps alive.
template <class T>
std::shared_ptr<const T>
AdConfigurationProvider::LastMet(const std::shared_ptr<Configuration::AdConfiguration>& config,
                                 std::optional<std::vector<T>> Configuration::AdConfiguration::*list) {
    if (!config || !((*config).*list)) return nullptr;
    const std::vector<T>& entries = *((*config).*list);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (IsRuleMet(*config, entry->RuleId)) return std::shared_ptr<const T>(config, &*entry);
    return nullptr;
}

std::shared_ptr<const Configuration::RewardedVideoContextConfiguration>
AdConfigurationProvider::GetRewardedVideoPlacementConfig(const std::string& context) {
    std::shared_ptr<Configuration::AdConfiguration> config = configuration_ ? configuration_->Get() : nullptr;
    auto match = LastMet(config, &Configuration::AdConfiguration::RewardedVideoConfigurations);
    if (!match || !match->RewardedVideoContextConfigurationsNames ||
        !config->RewardedVideoContextConfiguration)
        return nullptr;
    for (const std::string& name : *match->RewardedVideoContextConfigurationsNames)
        for (const auto& placement : *config->RewardedVideoContextConfiguration)
            if (placement.Name == name) {
                // The first configuration of the name decides; a later one of the same name is never read.
                if (placement.RewardedVideoContext == context)
                    return std::shared_ptr<const Configuration::RewardedVideoContextConfiguration>(
                        config, &placement);
                break;
            }
    return nullptr;
}

std::shared_ptr<const Configuration::InterstitialConfiguration>
AdConfigurationProvider::GetActiveInterstitialConfig() {
    std::shared_ptr<Configuration::AdConfiguration> config = configuration_ ? configuration_->Get() : nullptr;
    return LastMet(config, &Configuration::AdConfiguration::InterstitialConfigurations);
}

std::shared_ptr<const Configuration::BannerConfiguration> AdConfigurationProvider::GetBannerConfig() {
    std::shared_ptr<Configuration::AdConfiguration> config = configuration_ ? configuration_->Get() : nullptr;
    return LastMet(config, &Configuration::AdConfiguration::BannerConfiguration);
}

void AdsAnalyticsFacade::LogVideoPlacementDisplayed(const RewardedVideoParameters& parameters) {
    if (!analytics_) return;
    const bool available = presenter_ && presenter_->CanShowRewardedVideo(parameters.adGroupContext);
    analytics_->LogEvent(std::make_shared<AdPlacementDisplayedEvent>(parameters, available));
}

void AdsAnalyticsFacade::LogRewardedVideoButtonClicked(const std::string& location) {
    if (analytics_) analytics_->LogEvent(std::make_shared<AdPlacementButtonClickedEvent>(location));
}

AdsSystemComposer::AdsSystemComposer(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<Korvane::IUserSettings> userSettings, std::shared_ptr<Items::IItems> items,
    std::shared_ptr<InventoryItems::IInventoryItems> inventoryItems,
    std::shared_ptr<IMusicControlProvider> musicControl, std::shared_ptr<IBannerViewProvider> bannerView)
    : gameProgressionProvider(
          std::make_shared<MainLevelGameProgressionProvider>(std::move(mainLevelsProgression))),
      adConfigurationProvider(std::make_shared<AdConfigurationProvider>(
          configurationGetterFactory
              ? configurationGetterFactory->GetConfiguration<Configuration::AdConfiguration>()
              : nullptr,
          gameProgressionProvider, std::move(configurationRepository))) {
    // Cool-downs and the placement switch of the active configuration decide.
    auto stores = std::make_shared<RewardedVideoStoreFactory>();
    auto presenter = std::make_shared<RewardedVideoPresenter>(
        musicControl, std::make_shared<RewardedVideoCoolDowns>(adConfigurationProvider, stores), nullptr,
        std::make_shared<RewardedVideoAmountWatchedTodayRetriever>(stores),
        std::make_shared<RewardedVideoProviderRepository>());
    presenter->RegisterRequirement(
        std::make_shared<RewardedVideoEnabledRequirement>(adConfigurationProvider));
    rewardedVideoPresenter = presenter;
    adsAnalyticsFacade = std::make_shared<AdsAnalyticsFacade>(std::move(analytics), rewardedVideoPresenter);
    auto payingUser = std::make_shared<PayingUser>(
        configurationGetterFactory
            ? configurationGetterFactory->GetConfiguration<Client::Ads::InterstitialConfig>()
            : nullptr,
        std::move(userSettings), std::move(items), std::move(inventoryItems));
    payingUserProvider = payingUser;
    payingUserUpdater = std::move(payingUser);

    auto sessionHandler = std::make_shared<NullSessionHandler>();
    auto interstitialStorage = std::make_shared<InterstitialStorage>(
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>("Interstitial", "ProviderManagerData"),
        nullptr, gameProgressionProvider);
    auto interstitials =
        std::make_shared<InterstitialPresenter>(interstitialStorage, nullptr, sessionHandler);
    interstitials->RegisterRequirement(
        std::make_shared<InterstitialCooldownRequirement>(adConfigurationProvider));
    interstitials->RegisterRequirement(
        std::make_shared<IsUnderDailyInterstitialLimitRequirement>(adConfigurationProvider));
    interstitials->RegisterRequirement(
        std::make_shared<InterstitialNotPayingUserRequirement>(payingUserProvider));
    interstitialPresenter = std::move(interstitials);

    auto bannerStorage = std::make_shared<BannerStorage>(
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>("Banner", "BannerProviderData"));
    auto requirements = std::make_shared<BannerRequirements>(bannerStorage);
    requirements->Register(std::make_shared<BannerCooldownRequirement>(adConfigurationProvider));
    requirements->Register(std::make_shared<BannerNotPayingUserRequirement>(payingUserProvider));
    requirements->Register(std::make_shared<BannerSkipPlacementRequirement>(adConfigurationProvider));
    bannerRequirements = requirements;
    bannerPresenter = std::make_shared<BannerPresenter>(std::move(bannerView), requirements, bannerStorage);
}

void RegisterRewardedVideoAdsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.ads");
    assembly.Interface<IRewardedVideoPresenter>("KorvaneModules.Ads.IRewardedVideoPresenter");
    assembly.Interface<IGameProgressionProvider>("KorvaneModules.Ads.IGameProgressionProvider");
    assembly.Interface<IAdConfigurationProvider>("KorvaneModules.Ads.IAdConfigurationProvider");
    assembly.Interface<IAdsAnalyticsFacade>("KorvaneModules.Ads.IAdsAnalyticsFacade");
    assembly.Interface<IPayingUserProvider>("KorvaneModules.Ads.IPayingUserProvider");
    assembly.Interface<IPayingUserUpdater>("KorvaneModules.Ads.IPayingUserUpdater");
    assembly.Interface<IInterstitialPresenter>("KorvaneModules.Ads.IInterstitialPresenter");
    assembly.Interface<IBannerPresenter>("KorvaneModules.Ads.IBannerPresenter");
    assembly.Interface<IBannerRequirements>("KorvaneModules.Ads.IBannerRequirements");
    assembly.Interface<IMusicControlProvider>("KorvaneModules.Ads.IMusicControlProvider");
    assembly.Interface<IBannerViewProvider>("KorvaneModules.Ads.IBannerViewProvider");
    assembly.Class<AdsSystemComposer>("KorvaneModules.Ads.AdsSystemComposer")
        .Implements<::KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository>,
                     std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<Korvane::IUserSettings>, std::shared_ptr<Items::IItems>,
                     std::shared_ptr<InventoryItems::IInventoryItems>, std::shared_ptr<IMusicControlProvider>,
                     std::shared_ptr<IBannerViewProvider>>(
            {.Parameters = {"configurationGetterFactory", "configurationRepository", "analytics",
                            "mainLevelsProgression", "userSettings", "items", "inventoryItems",
                            "musicControl", "bannerView"}})
        .Field("rewardedVideoPresenter", &AdsSystemComposer::rewardedVideoPresenter)
        .Field("interstitialPresenter", &AdsSystemComposer::interstitialPresenter)
        .Field("bannerPresenter", &AdsSystemComposer::bannerPresenter)
        .Field("bannerRequirements", &AdsSystemComposer::bannerRequirements)
        .Field("gameProgressionProvider", &AdsSystemComposer::gameProgressionProvider)
        .Field("adConfigurationProvider", &AdsSystemComposer::adConfigurationProvider)
        .Field("adsAnalyticsFacade", &AdsSystemComposer::adsAnalyticsFacade)
        .Field("payingUserProvider", &AdsSystemComposer::payingUserProvider)
        .Field("payingUserUpdater", &AdsSystemComposer::payingUserUpdater);
}

} // namespace KorvaneModules::Ads
