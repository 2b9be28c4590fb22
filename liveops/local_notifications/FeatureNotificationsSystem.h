/*
 * Declares the pieces that feed and time feature notifications. The config provider and the
 * feature snapshot hold cached data that the scheduling classes read through interfaces, so a pass
 * works on stable values instead of querying live services. The lifecycle component turns engine
 * callbacks into signals, and the composer owns the graph and connects those signals to scheduling
 * and cleanup.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/local_notifications/FeatureNotifications.h"
#include "platform/engine/core/Component.h"
#include "services/platform/local_notifications/FeatureRequirements.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::FeatureManager {
// Forward declarations are enough here, since these types appear only behind shared_ptr; the
// source file includes the full definitions it calls into.
class IFeatureManager;
}
namespace KorvaneModules::FeatureManager::DataClasses {
struct FeatureData;
}
namespace KorvaneModules::FeatureThemes {
class IFeatureThemeNameProviderRegistry;
}
namespace KorvaneModules::Lives {
class ILives;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
class IConfigurationRepository;
} // namespace KorvaneModules::Configuration
namespace Korvane {
class IUserSettings;
class IUserSettingsGetterFactory;
} // namespace Korvane

namespace KorvaneModules::LocalNotifications {

// The module, re-read when it changes, when start-up completes and on every return.
class LocalNotificationsForFeaturesConfigProvider final
    : public ILocalNotificationsForFeaturesConfigProvider {
public:
    explicit LocalNotificationsForFeaturesConfigProvider(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory)
        : getterFactory_(std::move(configurationGetterFactory)) {}
    std::shared_ptr<const LocalNotificationsForFeaturesConfig> Config() override;
    // Swaps in a new object instead of editing the old one, so code still holding an earlier
    // config keeps a consistent copy.
    void Refresh() { cached_ = Read(); }

private:
    std::shared_ptr<const LocalNotificationsForFeaturesConfig> Read();
    std::shared_ptr<Configuration::IConfigurationGetterFactory> getterFactory_;
    // Null until the first Refresh, and non-null from then on, because Read does not return null.
    std::shared_ptr<const LocalNotificationsForFeaturesConfig> cached_;
};

// The live-ops schedule, taken afresh at the start of every pass.
class LocalNotificationsFeatureManagerDataProvider final
    : public ILocalNotificationsFeatureManagerDataProvider,
      public ILocalNotificationsFeatureManagerDataCache,
      public ILocalNotificationFeatureThemeResolver {
public:
    LocalNotificationsFeatureManagerDataProvider(
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<FeatureThemes::IFeatureThemeNameProviderRegistry> themes)
        : featureManager_(std::move(featureManager)), themes_(std::move(themes)) {}
    // Must run before the getters below: until then the lists are empty and the time is 0.
    void Build() override;
    std::vector<FeatureNotificationInstance> GetInstancesForEvent(const std::string& featureType,
                                                                  FeatureEvent event) override;
    // Returns the server time stored by Build, not a running clock, so all comparisons within one
    // pass use the same moment.
    std::int64_t GetCurrentTime() override { return now_; }
    bool DoesFeatureTypeHandlerExist(const std::string& featureType) override;
    std::string GetThemeName(const std::string& instanceId) override;

private:
    using Feature = std::shared_ptr<FeatureManager::DataClasses::FeatureData>;
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<FeatureThemes::IFeatureThemeNameProviderRegistry> themes_;
    // Holds the type of each non-null handler, whether or not it has a feature at the moment.
    std::vector<std::string> handlerTypes_;
    // These hold no null pointers, but an entry may lack an id or a type, so readers check those.
    std::vector<Feature> upcoming_, available_, activated_;
    // One feature per id, chosen in the order activated, available, upcoming. Used to find the
    // theme of an instance.
    std::unordered_map<std::string, Feature> byId_;
    std::int64_t now_ = 0;
};

// The object "LocalNotificationsLifecycle": the app's pauses, resumes and quit.
class LocalNotificationsLifecycle final : public Engine::ScriptBehaviour {
public:
    // Used for both the lookup and the creation, so the two cannot drift apart.
    static constexpr const char* ObjectName = "LocalNotificationsLifecycle";
    static LocalNotificationsLifecycle* Create();
    // Carries the engine's flag unchanged: true on pause, false on resume.
    Engine::Signal<bool> OnApplicationPauseEvent;
    Engine::Signal<> OnApplicationQuitEvent;
    void OnApplicationPause(bool paused) override { OnApplicationPauseEvent.Raise(paused); }
    void OnApplicationQuit() override { OnApplicationQuitEvent.Raise(); }
};

// Feature notifications exist only while the game is in the background: start-up and every resume
// cancel the group, every pause and quit schedule a fresh set.
class LocalNotificationsForFeaturesSystemComposer final : public SystemComposition::ISystemComposer {
public:
    LocalNotificationsForFeaturesSystemComposer(
        std::shared_ptr<IScheduler> scheduler, std::shared_ptr<Lives::ILives> lives,
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<FeatureThemes::IFeatureThemeNameProviderRegistry> featureThemeNameProviderRegistry,
        std::shared_ptr<ILocalNotificationsFeatureRequirementRegistry> requirements);
    ~LocalNotificationsForFeaturesSystemComposer() override;

private:
    void Cleanup();
    void ScheduleAll();
    void HookLifecycle();

    // Shared with the policy, quiet hours, reserver, schedulers and runner, so a single Refresh
    // reaches them all.
    std::shared_ptr<LocalNotificationsForFeaturesConfigProvider> config_;
    std::shared_ptr<LocalNotificationsCleanup> cleanup_;
    std::shared_ptr<LocalNotificationsForFeaturesRunner> runner_;
    // Stays null when there is no lives service; the handler that uses it is subscribed only when
    // there is one.
    std::shared_ptr<LivesRegeneratedNotification> livesNotification_;
    // Declared last so that it is destroyed first, while the objects its handlers use still exist.
    // The handlers capture a raw this, so the composer must stay at one address while they are
    // subscribed.
    std::vector<Engine::Subscription> subscriptions_;
};

// Makes the config module and the composer known to the type registry, with the composer's
// constructor arguments listed by name.
void RegisterLocalNotificationsForFeaturesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::LocalNotifications
