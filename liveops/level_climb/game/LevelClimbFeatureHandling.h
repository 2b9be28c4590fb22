/*
 * Connects the level climb to the feature manager. A type handler versions, upgrades and merges
 * stored state, an activation answers whether a climb may start, and a configuration provider
 * supplies the values both of them ask for. The provider implements two narrow interfaces, so a
 * consumer can depend on just the half it needs. The integration system at the end publishes the
 * provider and the small helper services as interface pointers for other systems to pick up.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "liveops/level_climb/LevelClimbContracts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Configuration {
// Forward declarations are enough for these types because the header names them only inside
// std::shared_ptr, which can be stored and passed with an incomplete type. Code that calls them
// needs their full headers.
class IConfigurationGetterFactory;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration
namespace FeaturesCommon::ProgressionFeature {
class IProgressionFeatureConfigGetter;
}
namespace KorvaneModules::Progressor {
class IProgressorFactory;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

// The level climb's glue to the feature framework: handler, activation and configuration.
namespace KorvaneModules::LevelClimb {

// The virtual base means a class that also reaches IFeatureTypeHandler virtually by another path
// ends up with a single copy of it.
class ILevelClimbFeatureHandler : public virtual KorvaneModules::FeatureManager::IFeatureTypeHandler {};

class ILevelClimbClientConfigProvider {
public:
    virtual ~ILevelClimbClientConfigProvider() = default;
    // Pure, so each implementation must state a level, while the minimum below can be left at its
    // default.
    virtual std::int32_t LevelRequired() = 0;
    // The fewest main levels that must be left to play for a climb to start; 0 asks for none.
    virtual std::int32_t MinimumLevelsRemaining() { return 0; }
};

class ILevelClimbActivation {
public:
    virtual ~ILevelClimbActivation() = default;
    virtual std::shared_ptr<LevelClimbFeatureInstanceData> GetFeatureInstanceData() = 0;
    virtual std::shared_ptr<LevelClimbMetaData> GetMetaData() = 0;
    virtual std::int64_t GetEndTime() = 0;
    // LevelClimbFeatureTimer shows this countdown until the player joins; from then on it shows
    // the feature's own remaining time instead.
    virtual std::int32_t GetSecondsLeftToFeatureActivationWindowClose() = 0;
};

// Serves the feature manager as the climb's type handler and the analytics code as its interaction
// notifier, so one object answers for both roles. The three template arguments fix the types of
// instance state, metadata and type-wide state that the merge and creation methods below exchange.
class LevelClimbFeatureHandler final
    : public KorvaneModules::FeatureManager::IFeatureTypeHandlerOf<
          LevelClimbFeatureInstanceData, LevelClimbMetaData,
          KorvaneModules::FeatureManager::FeatureTypeCustomData>,
      public KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier,
      public ILevelClimbFeatureHandler {
public:
    static constexpr const char* DisplayName = "\xF0\x9F\x8F\x94 Level Climb";
    static constexpr const char* VersionDescription = "Support for Reward Injection";

    // The provider arrives as a shared pointer but is stored weakly, so passing it here does not
    // keep it alive: another owner must hold it for as long as the handler needs configuration.
    LevelClimbFeatureHandler(
        std::shared_ptr<ILevelClimbMetaDataUpgrader> metaDataUpgrader, std::shared_ptr<ILogger> logger,
        std::shared_ptr<ILevelClimbConfigProvider> configProvider,
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
            featureInteractionAnalytics)
        : metaDataUpgrader(std::move(metaDataUpgrader)), logger(std::move(logger)),
          configProvider(std::move(configProvider)),
          featureInteractionAnalytics(std::move(featureInteractionAnalytics)) {}

    std::string FeatureType() const override { return LevelClimbConstants::FEATURE_TYPE_ID; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    // The number lives in LevelClimbMetaData, so the version reported here cannot drift from the
    // one the data class declares.
    std::int32_t MetaDataVersion() const override { return LevelClimbMetaData::MetaDataVersion; }
    std::shared_ptr<JSON::Hashtable> UpgradeMetaData(const JSON::Hashtable& metaData,
                                                     std::int32_t fromVersion,
                                                     std::int32_t toVersion) override;
    void FeatureRemovedFromDashboard(
        const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData& instance) override;
    std::shared_ptr<LevelClimbFeatureInstanceData>
    NewFeatureInstanceCustomData(const KorvaneModules::FeatureManager::FeatureData&) override;
    // The target is a reference to the pointer itself, so a merge may replace the whole object as
    // well as edit it.
    void MergeFeatureInstanceStates(std::shared_ptr<LevelClimbFeatureInstanceData>& toMerge,
                                    const std::shared_ptr<LevelClimbFeatureInstanceData>& current,
                                    const std::shared_ptr<LevelClimbFeatureInstanceData>& cloud) override;
    // The cloud copy is left unnamed and ignored: the climb's type-wide state is whatever this
    // device holds. Progress that has to survive a merge belongs in the instance state instead.
    void MergeFeatureTypeState(
        std::shared_ptr<KorvaneModules::FeatureManager::FeatureTypeCustomData>& toMerge,
        const std::shared_ptr<KorvaneModules::FeatureManager::FeatureTypeCustomData>& current,
        const std::shared_ptr<KorvaneModules::FeatureManager::FeatureTypeCustomData>&) override {
        // Both pointers now share one object, so a later change through either is seen through the
        // other.
        toMerge = current;
    }
    void FadeToBlack() {}
    void NotifyFeatureInteracted(
        const KorvaneModules::FeatureManager::Analytics::FeatureInteractedData& data) override;
    void NotifyFeatureMilestoneReached(
        const KorvaneModules::FeatureManager::Analytics::FeatureMilestoneReachedData& data) override;

    // Static and dependent on its three arguments alone, so the choice between the local and the
    // cloud ID can be checked without building a handler.
    static std::string MergeLastClaimedTournamentID(const std::string& currentLastClaimedTournamentID,
                                                    const std::string& cloudLastClaimedTournamentID,
                                                    const std::string& currentTournamentID);

private:
    std::shared_ptr<ILevelClimbMetaDataUpgrader> metaDataUpgrader;
    std::shared_ptr<ILogger> logger;
    // Held weakly: the provider reads configuration through services that hold the feature
    // manager, which holds this handler.
    std::weak_ptr<ILevelClimbConfigProvider> configProvider;
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
        featureInteractionAnalytics;
};

// Joins the generic activation logic of the base to the climb's own conditions. Unlike the
// handler, it owns its configuration providers and can use them without locking.
class LevelClimbActivation final
    : public KorvaneModules::FeatureManager::FeatureActivationBase<LevelClimbMetaData>,
      public ILevelClimbActivation,
      public ILevelClimbActiveFeatureQuerier {
public:
    LevelClimbActivation(std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
                         KorvaneModules::FeatureManager::FeatureHandler featureHandler,
                         std::shared_ptr<ILevelClimbConfigProvider> configProvider,
                         std::shared_ptr<ILevelClimbClientConfigProvider> clientConfigProvider,
                         std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevels)
        : FeatureActivationBase(std::move(featureManager), std::move(featureHandler)),
          configProvider(std::move(configProvider)), clientConfigProvider(std::move(clientConfigProvider)),
          mainLevels(std::move(mainLevels)) {}

    // This and the next two overrides pass the call to the base by its qualified name; without the
    // qualifier each would call itself endlessly.
    std::string FeatureID() override { return FeatureActivationBase::FeatureID(); }
    bool HasActiveFeature() override { return FeatureActivationBase::HasActiveFeature(); }
    bool ShouldDeactivateFeature() override { return FeatureActivationBase::ShouldDeactivateFeature(); }
    // Asked anew on each call, so a change in the configuration takes effect without rebuilding
    // the activation.
    bool FeatureEnabled() override { return configProvider->FeatureEnabled(); }

    std::shared_ptr<LevelClimbFeatureInstanceData> GetFeatureInstanceData() override;
    std::shared_ptr<LevelClimbMetaData> GetMetaData() override;
    std::int64_t GetEndTime() override;
    std::int32_t GetSecondsLeftToFeatureActivationWindowClose() override;

    bool ShouldActivateFeatureInternal(const LevelClimbMetaData* metaData) override;

protected:
    // A climb is never started locally: the duration is zero and the check below refuses whatever
    // level it is given. Activation therefore rests on the metadata passed to
    // ShouldActivateFeatureInternal.
    std::int32_t LocalFeatureDuration() override { return 0; }
    bool ShouldActivateLocalFeatureInternal(std::int32_t) override { return false; }
    void SetupFeatureInstance(const KorvaneModules::FeatureManager::ActivatedFeature&) override {}

private:
    std::shared_ptr<ILevelClimbConfigProvider> configProvider;
    std::shared_ptr<ILevelClimbClientConfigProvider> clientConfigProvider;
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevels;
};

// "Enabled" and "UnlocksAtLevel" of the "LevelClimb" progression feature entry; the rest of the
// "LevelClimbTournament" module, read on every call.
class LevelClimbConfigProvider final : public ILevelClimbConfigProvider,
                                       public ILevelClimbClientConfigProvider {
public:
    // Two sources are needed because the enabled flag and unlock level live in the shared
    // progression feature entry, while tiers and timings come from the climb's own module.
    LevelClimbConfigProvider(
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureConfigGetter> featureConfig,
        std::shared_ptr<Configuration::IConfigGetter<LevelClimbClientTournamentConfig>> config)
        : featureConfig(std::move(featureConfig)), config(std::move(config)) {}
    bool FeatureEnabled() override;
    std::int32_t ProgressRequiredToJoin() override;
    // A module with an empty tier list has no tiers; that is logged once.
    std::vector<LevelClimbTierData> Tiers() override;
    std::int32_t MinimumTimeBetweenUpdates() override;
    std::shared_ptr<TournamentCloud::TournamentRequestCachingSettings>
    TournamentRequestCachingSettings() override;
    std::int32_t LevelRequired() override;
    std::int32_t MinimumLevelsRemaining() override;

private:
    std::shared_ptr<LevelClimbClientTournamentConfig> Config();

    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureConfigGetter> featureConfig;
    std::shared_ptr<Configuration::IConfigGetter<LevelClimbClientTournamentConfig>> config;
    // Belongs to the provider object, so a newly created provider can log the empty list once
    // more.
    bool loggedEmptyTiers = false;
};

class LevelClimbMetaDataUpgraderService final : public ILevelClimbMetaDataUpgrader {
public:
    std::shared_ptr<JSON::Hashtable> Upgrade(const JSON::Hashtable& metaData, std::int32_t fromVersion,
                                             std::int32_t toVersion) override;
};

// Keeps the factory rather than a progressor, so users of the climb depend on this getter and not
// on how progressors are made.
class LevelClimbProgressorGetter final : public ILevelClimbProgressorGetter {
public:
    explicit LevelClimbProgressorGetter(std::shared_ptr<Progressor::IProgressorFactory> progressorFactory)
        : progressorFactory(std::move(progressorFactory)) {}
    std::shared_ptr<Progressor::IProgressor> GetProgressor() override;

private:
    std::shared_ptr<Progressor::IProgressorFactory> progressorFactory;
};

class LevelClimbSkinNameGetter final : public ILevelClimbSkinNameGetter {
public:
    std::string GetSkinName() override { return "Default"; }
};

// The members are public because they are the system's output: other systems read them once the
// constructor has run. LevelClimbConfigProvider implements both configuration interfaces, so one
// object can stand behind both pointers.
class LevelClimbIntegrationSystem final : public SystemComposition::ISystemComposer {
public:
    LevelClimbIntegrationSystem(
        std::shared_ptr<Progressor::IProgressorFactory> progressorFactory,
        const std::shared_ptr<Configuration::IConfigurationGetterFactory>& configGetterFactory);

    std::shared_ptr<ILevelClimbSkinNameGetter> skinNameGetter;
    std::shared_ptr<ILevelClimbProgressorGetter> progressorGetter;
    std::shared_ptr<ILevelClimbMetaDataUpgrader> metaDataUpgrader;
    std::shared_ptr<ILevelClimbConfigProvider> configProvider;
    std::shared_ptr<ILevelClimbClientConfigProvider> clientConfigProvider;
};

} // namespace KorvaneModules::LevelClimb
