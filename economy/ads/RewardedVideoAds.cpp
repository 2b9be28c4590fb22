/*
 * Builds the ads system and describes it to the type registry. AdsSystemComposer first sets up how
 * the active configuration is resolved, then builds the rewarded video, interstitial and banner
 * presenters, whose rules read that configuration through one shared AdConfigurationProvider. The
 * two provider classes adapt outside sources: one turns the level progression's single callback
 * into a signal, the other passes on changes of the active configuration and looks up its parts.
 * The finished objects end up in the composer's public fields, which the registration exposes by
 * name.
 */
#include "economy/ads/RewardedVideoAds.h"

#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "core/console/ConsoleCommand.h"
#include "core/json/JsonText.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/ads/AdsClientConfigs.h"
#include "economy/ads/AdsPersistableState.h"
#include "economy/ads/PayingUser.h"
#include "economy/ads/RewardedVideoCoolDowns.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/timers/TimeTracker.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/loop/Time.h"
#include "services/analytics/InstallTime.h"
#include "services/user_settings/IUserSettings.h"
#include "services/user_settings/UserSettingsGetters.h"

namespace KorvaneModules::Ads {

// Turns the reward list into JSON text at once, so the parameters keep no reference to the
// caller's list. One reward with Amount 50 becomes an array of one object holding ItemType and
// Amount 50; an empty list becomes an empty array.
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
        // The table is moved into the list because it is rebuilt for the next reward anyway.
        list.emplace_back(std::move(entry));
    }
    rewards = JSON::JsonText::Write(JSON::Value(std::move(list)));
}

GameProgressionProvider::GameProgressionProvider(
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression)
    : progression_(std::move(progression)) {
    if (!progression_) return;
    // The progression offers one callback: the one set before keeps being called first.
    std::function<void()>& changed = progression_->ProgressionChanged();
    // The captures are set up before the assignment, so the old callback is moved out of the slot
    // and then replaced by the lambda that holds it. The lambda stays in the progression and may
    // outlive this provider, hence the weak pointer: once alive_ is gone, the raw this is no
    // longer touched. With two providers on one progression, the older one is called first, and
    // after its end its link still passes the call on.
    changed = [previous = std::move(changed), this, alive = std::weak_ptr<bool>(alive_)] {
        // The slot may have been empty, and calling an empty std::function throws.
        if (previous) previous();
        // Tested after previous() returns, so a provider destroyed during that call is not raised.
        if (!alive.expired()) progressionChanged_.Raise();
    };
}

std::int32_t GameProgressionProvider::Get() {
    return progression_ ? progression_->CurrentLevelNumber() : 0;
}

AdConfigurationProvider::AdConfigurationProvider(std::shared_ptr<IActiveAdConfiguration> active)
    : active_(std::move(active)) {
    // The lambda holds a raw this, so the subscription kept in activeChanged_ must not outlive the
    // provider.
    if (active_) activeChanged_ = active_->ActiveConfigChanged().Subscribe([this] { changed_.Raise(); });
}

// Looks a placement up in two steps: the active rewarded video configuration lists names, and each
// name leads to a configuration that carries its own context. With names A for "shop" and B for
// "lives", a request for "lives" reads A, passes over it and returns B, while "map" gives null.
std::shared_ptr<const Configuration::RewardedVideoContextConfiguration>
AdConfigurationProvider::GetRewardedVideoPlacementConfig(const std::string& context) {
    auto match = active_ ? active_->ActiveRewardedVideoConfiguration() : nullptr;
    // No active configuration and no list of names give the same null as a context that is not
    // found.
    if (!match || !match->RewardedVideoContextConfigurationsNames) return nullptr;
    for (const std::string& name : *match->RewardedVideoContextConfigurationsNames) {
        // The first configuration of a name decides; a later one of the same name is never read.
        auto placement = active_->GetRewardedVideoContextConfigurationForName(name);
        // A name without a configuration is skipped and the search goes on. If two names carry the
        // same context, the one earlier in the list wins.
        if (placement && placement->RewardedVideoContext == context) return placement;
    }
    return nullptr;
}

// Null when there is no active source, so callers must check before reading; the banner and data
// getters below behave the same.
std::shared_ptr<const Configuration::InterstitialConfiguration>
AdConfigurationProvider::GetActiveInterstitialConfig() {
    return active_ ? active_->ActiveInterstitialConfiguration() : nullptr;
}

std::shared_ptr<const Configuration::BannerConfiguration> AdConfigurationProvider::GetBannerConfig() {
    return active_ ? active_->ActiveBannerConfiguration() : nullptr;
}

std::shared_ptr<const AdsConfigData> AdConfigurationProvider::GetAdsConfigData() {
    return active_ ? active_->GetAdsConfigData() : nullptr;
}

// The order of the steps follows the constructor arguments: each object is built before the ones
// that take it. Shared pointers needed again are copied, and a parameter is moved only at its last
// use.
AdsSystemComposer::AdsSystemComposer(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<IGameProgressionProvider> gameProgressionProvider,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<IPayingUserProvider> payingUserProvider,
    std::shared_ptr<IMusicControlProvider> musicControl, std::shared_ptr<IBannerViewProvider> bannerView,
    std::shared_ptr<Analytics::IInstallTime> installTime,
    std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle) {
    // Without the game's answer the player stays on level 0.
    if (!gameProgressionProvider)
        gameProgressionProvider = std::make_shared<GameProgressionProvider>(nullptr);
    // One handler goes to both the rewarded video and the interstitial presenter, so they share
    // its session state.
    auto sessionHandler = SessionHandlerFactory::Create();
    auto installTimeForAds = std::make_shared<InstallTimeForAds>(
        std::move(installTime),
        userSettingsGetterFactory ? userSettingsGetterFactory->GetUserSettings<AdsPersistableState>()
                                  : nullptr,
        userSettings);
    // Runs before the resolver and the install time update are given the object, so neither can
    // meet it uninitialised.
    installTimeForAds->Initialize();
    auto resolver =
        std::make_shared<RequirementsConfigurationResolver>(installTimeForAds, gameProgressionProvider);
    // Without a factory this stays null and is passed on as such to the install time update and
    // the active configuration.
    auto adConfig = configurationGetterFactory
                        ? configurationGetterFactory->GetConfiguration<Configuration::AdConfiguration>()
                        : nullptr;
    // Kept in a member, like the event and the active configuration below, so it lasts as long as
    // the composer. It has to exist before resolveEvent_, which takes it as a source.
    installTimeUpdate_ = std::make_shared<InstallTimeRequirementUpdate>(adConfig, installTimeForAds,
                                                                        configurationRepository, timeTracker);
    // lifeCycle is copied here because the foreground listener below still needs it.
    resolveEvent_ = std::make_shared<RequirementNeedsResolveEvent>(
        configurationRepository, gameProgressionProvider, installTimeUpdate_, lifeCycle);
    activeAdConfiguration_ = std::make_shared<ActiveAdConfiguration>(adConfig, resolver, resolveEvent_);
    // The console commands are static and have no constructor to receive the configuration, so it
    // is handed to them here.
    ConfigurationConsoleCommands::InjectDependencies(activeAdConfiguration_);
    adConfigurationProvider = std::make_shared<AdConfigurationProvider>(activeAdConfiguration_);

    // Cool-downs and the placement switch of the active configuration decide.
    auto stores = std::make_shared<RewardedVideoStoreFactory>();
    // The cool-downs and the watched-today count get the same store factory; separate ones could
    // leave the two working from different stores.
    auto presenter = std::make_shared<RewardedVideoPresenter>(
        musicControl, std::make_shared<RewardedVideoCoolDowns>(adConfigurationProvider, stores),
        sessionHandler, std::make_shared<RewardedVideoAmountWatchedTodayRetriever>(stores),
        std::make_shared<RewardedVideoProviderRepository>());
    // Added before the presenter is published, so no user of the field meets it without this rule.
    presenter->RegisterRequirement(
        std::make_shared<RewardedVideoEnabledRequirement>(adConfigurationProvider));
    // Last use of lifeCycle, so it is moved; the parameter is empty from here on.
    foregroundCloseListener_ =
        std::make_shared<RewardedVideoForegroundCloseListener>(std::move(lifeCycle), presenter);
    // Both fields point to one presenter: a listener on the events field is attached to the object
    // that runs the shows.
    rewardedVideoPresenter = presenter;
    rewardedVideoEvents = presenter;

    // The key pair is the one named for InterstitialStorage and differs from the banner pair
    // below, so the two records do not overwrite each other. The null is the clock.
    auto interstitialStorage = std::make_shared<InterstitialStorage>(
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>("Interstitial", "ProviderManagerData"),
        nullptr, gameProgressionProvider);
    auto interstitials =
        std::make_shared<InterstitialPresenter>(interstitialStorage, nullptr, sessionHandler);
    // The rules are registered as cool-down, daily limit and paying user, and the presenter keeps
    // them in that order.
    interstitials->RegisterRequirement(
        std::make_shared<InterstitialCooldownRequirement>(adConfigurationProvider));
    interstitials->RegisterRequirement(
        std::make_shared<IsUnderDailyInterstitialLimitRequirement>(adConfigurationProvider));
    interstitials->RegisterRequirement(
        std::make_shared<InterstitialNotPayingUserRequirement>(payingUserProvider));
    // Copied first and moved second; the other way round, interstitialPresenter would receive an
    // empty pointer.
    interstitialPresenter = interstitials;
    interstitialEvents = std::move(interstitials);

    auto bannerStorage = std::make_shared<BannerStorage>(
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>("Banner", "BannerProviderData"));
    // The rules and the banner presenter share one storage, so both work from the same record of
    // banners.
    auto requirements = std::make_shared<BannerRequirements>(bannerStorage);
    requirements->Register(std::make_shared<BannerCooldownRequirement>(adConfigurationProvider));
    requirements->Register(std::make_shared<BannerNotPayingUserRequirement>(payingUserProvider));
    requirements->Register(std::make_shared<BannerSkipPlacementRequirement>(adConfigurationProvider));
    // The presenter gets this same object, so what is asked or changed through the field concerns
    // the rules the presenter uses.
    bannerRequirements = requirements;
    auto banners = std::make_shared<BannerPresenter>(std::move(bannerView), requirements, bannerStorage);
    bannerPresenter = banners;
    bannerEvents = std::move(banners);
}

// Registers the ads types under fixed text names. Code that looks a type up by name depends on the
// exact spelling, so renaming a C++ class does not call for a new string here.
void RegisterRewardedVideoAdsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.ads");
    KorvaneModules::Configuration::RegisterConfigurationModule<Configuration::AdConfiguration>(
        assembly, "KorvaneModules.Ads.Configuration.AdConfiguration",
        Configuration::AdConfiguration::ConfigurationKey);
    assembly.Interface<IRewardedVideoPresenter>("KorvaneModules.Ads.IRewardedVideoPresenter");
    assembly.Interface<IGameProgressionProvider>("KorvaneModules.Ads.IGameProgressionProvider");
    assembly.Interface<IAdConfigurationProvider>("KorvaneModules.Ads.IAdConfigurationProvider");
    assembly.Interface<IAdsAnalyticsFacade>("KorvaneModules.Ads.IAdsAnalyticsFacade");
    assembly.Interface<IPayingUserProvider>("KorvaneModules.Ads.IPayingUserProvider");
    assembly.Interface<IPayingUserUpdater>("KorvaneModules.Ads.IPayingUserUpdater");
    assembly.Interface<IInterstitialPresenter>("KorvaneModules.Ads.IInterstitialPresenter");
    assembly.Interface<IBannerPresenter>("KorvaneModules.Ads.IBannerPresenter");
    assembly.Interface<IBannerRequirements>("KorvaneModules.Ads.IBannerRequirements");
    assembly.Interface<IRewardedVideoEvents>("KorvaneModules.Ads.IRewardedVideoEvents");
    assembly.Interface<IInterstitialEvents>("KorvaneModules.Ads.IInterstitialEvents");
    assembly.Interface<IBannerEvents>("KorvaneModules.Ads.IBannerEvents");
    assembly.Interface<IMusicControlProvider>("KorvaneModules.Ads.IMusicControlProvider");
    assembly.Interface<IBannerViewProvider>("KorvaneModules.Ads.IBannerViewProvider");
    // The eleven parameter names pair with the eleven constructor types by position: the third
    // type, IGameProgressionProvider, goes with "gameProgressionProvider". The compiler does not
    // notice two swapped names, so a change to the constructor has to be made in both lists.
    assembly.Class<AdsSystemComposer>("KorvaneModules.Ads.AdsSystemComposer")
        .Implements<::KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository>,
                     std::shared_ptr<IGameProgressionProvider>, std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<IPayingUserProvider>, std::shared_ptr<IMusicControlProvider>,
                     std::shared_ptr<IBannerViewProvider>, std::shared_ptr<Analytics::IInstallTime>,
                     std::shared_ptr<Korvane::IUserSettingsGetterFactory>,
                     std::shared_ptr<TimeTracking::ITimeTracker>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>(
            {.Parameters = {"configurationGetterFactory", "configurationRepository",
                            "gameProgressionProvider", "userSettings", "payingUserProvider", "musicControl",
                            "bannerView", "installTime", "userSettingsGetterFactory", "timeTracker",
                            "lifeCycle"}})
        .Field("rewardedVideoPresenter", &AdsSystemComposer::rewardedVideoPresenter)
        .Field("interstitialPresenter", &AdsSystemComposer::interstitialPresenter)
        .Field("bannerPresenter", &AdsSystemComposer::bannerPresenter)
        .Field("rewardedVideoEvents", &AdsSystemComposer::rewardedVideoEvents)
        .Field("interstitialEvents", &AdsSystemComposer::interstitialEvents)
        .Field("bannerEvents", &AdsSystemComposer::bannerEvents)
        .Field("bannerRequirements", &AdsSystemComposer::bannerRequirements)
        .Field("adConfigurationProvider", &AdsSystemComposer::adConfigurationProvider);
    // Registered as static, with no constructor; ShowConfiguration depends on the active
    // configuration that the composer injects.
    assembly
        .Class<ConfigurationConsoleCommands>("KorvaneModules.Ads.Configuration.ConfigurationConsoleCommands")
        .Static()
        .StaticMethod("ShowConfiguration", &ConfigurationConsoleCommands::ShowConfiguration,
                      {.Attributes = {ReflectionUtilities::Attr(RuntimeConsole::ConsoleCommand(
                           "Ads", "ShowConfiguration", "Shows current configuration being used",
                           RuntimeConsole::ConsoleCommandOptions::None))}});
}

} // namespace KorvaneModules::Ads
