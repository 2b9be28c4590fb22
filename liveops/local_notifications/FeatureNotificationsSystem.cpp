/*
 * Turns live-ops features into local notifications as the app comes and goes. The composer's
 * constructor builds one graph of objects that share a config provider, a feature snapshot, a
 * daily record and a time reserver, then subscribes to the events that drive it. A pause or quit
 * starts the runner; boot, resume and a config update that switches the module off start the
 * cleanup. The snapshot answers from its last Build, so that must come before its queries, and
 * pause and quit are hooked only once boot has completed.
 */
#include "liveops/local_notifications/FeatureNotificationsSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/items/lives/ILives.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_themes/FeatureThemes.h"
#include "platform/engine/core/GameObject.h"
#include "services/platform/local_notifications/FeatureRequirements.h"
#include "services/platform/local_notifications/IScheduler.h"
#include "services/user_settings/IUserSettings.h"
#include "services/user_settings/UserSettingsGetters.h"

#include <limits>

namespace KorvaneModules::LocalNotifications {

// The result is non-null in every case: without a getter factory, or when the getter yields null,
// a default config stands in, whose general settings have Enabled false. Callers rely on this and
// dereference it unchecked.
std::shared_ptr<const LocalNotificationsForFeaturesConfig>
LocalNotificationsForFeaturesConfigProvider::Read() {
    if (!getterFactory_) return std::make_shared<LocalNotificationsForFeaturesConfig>();
    auto config = getterFactory_->GetConfiguration<LocalNotificationsForFeaturesConfig>()->Get();
    return config ? config : std::make_shared<LocalNotificationsForFeaturesConfig>();
}

// Before the first Refresh a call reads through and leaves cached_ empty, so two such calls may
// return different objects.
std::shared_ptr<const LocalNotificationsForFeaturesConfig>
LocalNotificationsForFeaturesConfigProvider::Config() {
    return cached_ ? cached_ : Read();
}

// Clears every list first, so nothing from an earlier pass survives, then takes the server time
// and the features together. featureManager_ must not be null.
void LocalNotificationsFeatureManagerDataProvider::Build() {
    handlerTypes_.clear();
    upcoming_.clear();
    available_.clear();
    activated_.clear();
    byId_.clear();
    now_ = featureManager_->ServerTime();
    for (const auto& handler : featureManager_->GetAllFeatureHandlers()) {
        if (!handler) continue;
        handlerTypes_.push_back(handler->FeatureType());
        // The type is already recorded above, so DoesFeatureTypeHandlerExist is true for
        // multi-instance handlers too. Only the request for a single available feature is skipped.
        if (handler->AllowMultipleFeatureInstances()) continue;
        if (auto feature = featureManager_->GetAvailableFeature(handler)) available_.push_back(feature);
    }
    for (const auto& feature : featureManager_->GetAllCloudUpcomingFeatures())
        if (feature) upcoming_.push_back(feature);
    // Null links are filtered out here because the loops below and GetInstancesForEvent
    // dereference list entries without a check.
    for (const auto& instance : featureManager_->GetAllActivatedFeaturesUnfiltered())
        if (instance && instance->FeatureInstanceActivationData &&
            instance->FeatureInstanceActivationData->ActivatedFeatureData)
            activated_.push_back(instance->FeatureInstanceActivationData->ActivatedFeatureData);
    // Later lists overwrite earlier ones: an id "x" found in both upcoming_ and activated_ ends up
    // pointing at the activated copy. Features with a missing or empty id are not indexed.
    for (const auto* list : {&upcoming_, &available_, &activated_})
        for (const auto& feature : *list)
            if (feature->Id && !feature->Id->empty()) byId_[*feature->Id] = feature;
}

// Pairs each matching feature's id with its start time for AboutToStart and Started, or its
// corrected end time for AboutToEnd and Ended. The time is that of the event itself; no lead
// minutes are subtracted here. A type with no features gives an empty vector.
std::vector<FeatureNotificationInstance>
LocalNotificationsFeatureManagerDataProvider::GetInstancesForEvent(const std::string& featureType,
                                                                   FeatureEvent event) {
    std::vector<FeatureNotificationInstance> instances;
    auto add = [&](const std::vector<Feature>& list, bool atEnd) {
        for (const auto& f : list) {
            // A feature without a Type compares unequal to any string, so it is skipped too.
            if (f->Type != featureType || !f->Id || f->Id->empty()) continue;
            // An end equal to the largest int64 value counts as no end, so such a feature yields
            // no instance for the end events.
            if (!atEnd) {
                instances.push_back({*f->Id, f->StartUnixTime});
            } else if (f->CorrectedEndUnixTime() != std::numeric_limits<std::int64_t>::max()) {
                instances.push_back({*f->Id, f->CorrectedEndUnixTime()});
            }
        }
    };
    switch (event) {
    case FeatureEvent::AboutToStart:
        add(upcoming_, false);
        break;
    case FeatureEvent::Started:
        add(upcoming_, false);
        // Available features count for Started only; AboutToStart looks at upcoming ones alone.
        add(available_, false);
        break;
    case FeatureEvent::AboutToEnd:
    case FeatureEvent::Ended:
        // End events draw on activated features only, so one that is merely available gets no end
        // instance.
        add(activated_, true);
        break;
    }
    return instances;
}

bool LocalNotificationsFeatureManagerDataProvider::DoesFeatureTypeHandlerExist(
    const std::string& featureType) {
    return std::find(handlerTypes_.begin(), handlerTypes_.end(), featureType) != handlerTypes_.end();
}

// An unknown id, a missing theme registry or a type without a provider gives an empty string.
std::string LocalNotificationsFeatureManagerDataProvider::GetThemeName(const std::string& instanceId) {
    auto it = byId_.find(instanceId);
    if (it == byId_.end() || !themes_) return {};
    auto provider = themes_->Get(it->second->Type.value_or(""));
    return provider ? provider->Get(*it->second) : std::string();
}

// Looks the object up by name before creating it, so repeated calls share one object and one
// component. DontDestroyOnLoad keeps it across scene changes; without it the pause and quit
// signals would stop with the scene.
LocalNotificationsLifecycle* LocalNotificationsLifecycle::Create() {
    Engine::GameObject* object = Engine::GameObject::Find(ObjectName);
    if (object == nullptr) {
        object = Engine::GameObject::Create(ObjectName);
        Engine::Object::DontDestroyOnLoad(object);
    }
    auto* lifecycle = object->GetComponent<LocalNotificationsLifecycle>();
    return lifecycle ? lifecycle : object->AddComponent<LocalNotificationsLifecycle>();
}

// The services tested for null below are optional, and each absence drops only its own part:
// without lives there is no lives notification, and without lifeCycle pause and quit are never
// hooked.
LocalNotificationsForFeaturesSystemComposer::LocalNotificationsForFeaturesSystemComposer(
    std::shared_ptr<IScheduler> scheduler, std::shared_ptr<Lives::ILives> lives,
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<FeatureThemes::IFeatureThemeNameProviderRegistry> themes,
    std::shared_ptr<ILocalNotificationsFeatureRequirementRegistry> requirements) {
    auto database = LocalNotificationsDatabase::Load();
    auto snapshot = std::make_shared<LocalNotificationsFeatureManagerDataProvider>(featureManager, themes);
    auto texts = std::make_shared<LocalNotificationDataGetter>(database, snapshot);
    config_ = std::make_shared<LocalNotificationsForFeaturesConfigProvider>(configurationGetterFactory);
    auto converter = std::make_shared<PlayerLocalTimeConverter>();
    auto quietHours = std::make_shared<QuietHoursChecker>(config_, converter);
    auto stateGetter =
        userSettingsGetterFactory
            ? userSettingsGetterFactory->GetUserSettings<LocalNotificationsForFeaturesPersistableState>()
            : nullptr;
    // Captured once for the whole run, so when no stored state is to be had every call gets this
    // same object and what is written to it lasts between calls.
    auto fallback = std::make_shared<LocalNotificationsForFeaturesPersistableState>();
    auto daily = std::make_shared<LocalNotificationsForFeaturesPersistableStateHandler>(
        [stateGetter, fallback] {
            auto state = stateGetter ? stateGetter->Get() : nullptr;
            return state ? state : fallback;
        },
        [userSettings] {
            if (userSettings) userSettings->SaveLocalSettings();
        },
        converter, std::make_shared<RuntimeTools::KorvaneDateTime>());
    cleanup_ = std::make_shared<LocalNotificationsCleanup>(scheduler, daily);
    auto policy = std::make_shared<LocalNotificationSchedulingPolicy>(config_, daily, quietHours);
    auto factory = std::make_shared<LocalNotificationSchedulerFactory>(policy, daily, scheduler, texts);
    if (lives) {
        // Held weakly so that the callback does not keep the lives service alive; once the service
        // is gone the callback returns a default Lives.
        std::weak_ptr<Lives::ILives> weakLives = lives;
        livesNotification_ = std::make_shared<LivesRegeneratedNotification>(
            factory->Create(LocalNotificationIds::LivesRegenerated,
                            LocalNotificationsForFeaturesConstants::NOTIFICATION_GROUP_ID),
            [weakLives] {
                auto l = weakLives.lock();
                return l ? LivesRegeneratedNotification::Lives{l->GetLivesCount(),
                                                               l->LifeRegenerationMaxCount(),
                                                               l->GetRegenerationTimeLeft()}
                         : LivesRegeneratedNotification::Lives{};
            },
            std::make_shared<RuntimeTools::KorvaneDateTime>());
        subscriptions_.push_back(
            lives->SubscribeLifeCountChanged([this] { livesNotification_->LivesChanged(); }));
    }
    auto reserver = std::make_shared<NotificationScheduleTimeReserver>(config_);
    // The game's requirements, registered by their composer into the one registry of the run.
    if (!requirements) requirements = std::make_shared<LocalNotificationsFeatureRequirementRegistry>();
    auto registry = std::make_shared<LocalNotificationsForFeaturesEventSchedulerRegistry>();
    // One scheduler is registered per event kind, all with the same reserver. A new FeatureEvent
    // value needs an entry here and a case in GetInstancesForEvent, which otherwise returns
    // nothing for it.
    for (FeatureEvent event :
         {FeatureEvent::AboutToStart, FeatureEvent::Started, FeatureEvent::AboutToEnd, FeatureEvent::Ended})
        registry->Register(std::make_shared<LocalNotificationsForFeaturesEventScheduler>(
            event, snapshot, config_, factory, reserver, requirements));
    // The snapshot is passed twice, once for each interface. The schedulers and the text getter
    // hold the same object, so one rebuild is seen by all of them.
    runner_ = std::make_shared<LocalNotificationsForFeaturesRunner>(snapshot, snapshot, config_, registry,
                                                                    reserver);

    // The provider re-reads before the handler acts on the same events.
    if (configurationRepository)
        subscriptions_.push_back(configurationRepository->ConfigurationUpdated().Subscribe([this] {
            // Refresh comes first, or Config() would return the old copy. Absent general settings
            // count as switched off; when the module stays on, nothing is rescheduled until the
            // next pause or quit.
            config_->Refresh();
            auto config = config_->Config();
            if (!config->GeneralSettings || !config->GeneralSettings->Enabled) Cleanup();
        }));
    if (lifeCycle) {
        // Only the config is refreshed here; the cleanup on return comes from the pause signal in
        // HookLifecycle.
        subscriptions_.push_back(
            lifeCycle->ApplicationWillEnterForeground().Subscribe([this] { config_->Refresh(); }));
        subscriptions_.push_back(lifeCycle->BootCompleted().Subscribe([this] {
            config_->Refresh();
            // A cold start: whatever the last run left scheduled goes before anything is scheduled.
            Cleanup();
            // Hooked last, so a pause before boot completes schedules nothing.
            HookLifecycle();
        }));
    }
}

LocalNotificationsForFeaturesSystemComposer::~LocalNotificationsForFeaturesSystemComposer() = default;

// One signal carries both directions: true means the app is leaving, false that it is back.
void LocalNotificationsForFeaturesSystemComposer::HookLifecycle() {
    LocalNotificationsLifecycle* lifecycle = LocalNotificationsLifecycle::Create();
    subscriptions_.push_back(lifecycle->OnApplicationPauseEvent.Subscribe([this](bool paused) {
        if (paused)
            ScheduleAll();
        else
            Cleanup();
    }));
    subscriptions_.push_back(lifecycle->OnApplicationQuitEvent.Subscribe([this] { ScheduleAll(); }));
}

void LocalNotificationsForFeaturesSystemComposer::Cleanup() {
    cleanup_->Run();
}

void LocalNotificationsForFeaturesSystemComposer::ScheduleAll() {
    runner_->ScheduleAll();
}

// The constructor's type list and the Parameters names run in the same order, ten of each, from
// scheduler to the requirement registry. Change both together with the constructor.
void RegisterLocalNotificationsForFeaturesTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.localnotificationsforfeatures");
    Configuration::RegisterConfigurationModule<LocalNotificationsForFeaturesConfig>(
        package, "KorvaneModules.LocalNotifications.LocalNotificationsForFeaturesConfig",
        "Local Notification for Features");
    package
        .Class<LocalNotificationsForFeaturesSystemComposer>(
            "KorvaneModules.LocalNotifications.LocalNotificationsForFeaturesSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IScheduler>, std::shared_ptr<Lives::ILives>,
                     std::shared_ptr<FeatureManager::IFeatureManager>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Configuration::IConfigurationRepository>,
                     std::shared_ptr<Korvane::IUserSettingsGetterFactory>,
                     std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<FeatureThemes::IFeatureThemeNameProviderRegistry>,
                     std::shared_ptr<ILocalNotificationsFeatureRequirementRegistry>>(
            {.Parameters = {"scheduler", "lives", "featureManager", "applicationLifeCycleEvents",
                            "configurationGetterFactory", "configurationRepository",
                            "userSettingsGetterFactory", "userSettings", "featureThemeNameProviderRegistry",
                            "localNotificationsFeatureRequirementRegistry"}});
}

} // namespace KorvaneModules::LocalNotifications
