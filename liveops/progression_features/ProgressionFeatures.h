#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/progression_features/ProgressionFeatureRecords.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::Configuration {
template <class T> class IConfigGetter;
}
namespace KorvaneModules::FeatureManager {
class IFeatureActivation;
class IFeatureManager;
} // namespace KorvaneModules::FeatureManager
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionData;
class ILevelSessionEvents;
class LevelPlayingContext;
} // namespace KorvaneModules::LevelAbstractions
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

namespace FeaturesCommon::ProgressionFeature {

class IProgressionFeatureAssets;

class IProgressionFeatureConfigGetter {
public:
    virtual ~IProgressionFeatureConfigGetter() = default;
    // Null when the configuration has no entry with that id.
    virtual std::shared_ptr<const ProgressionFeatureConfigEntry>
    TryGetConfig(const std::string& featureId) = 0;
};

// Reads the configuration once, at construction: a later update of it takes effect at the next
// start. Of two entries with one id the later wins; entries without an id are skipped.
class ProgressionFeatureConfigGetter final : public IProgressionFeatureConfigGetter {
public:
    explicit ProgressionFeatureConfigGetter(
        const std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<ProgressionFeaturesConfig>>&
            getter);
    std::shared_ptr<const ProgressionFeatureConfigEntry> TryGetConfig(const std::string& featureId) override;

private:
    std::map<std::string, std::shared_ptr<const ProgressionFeatureConfigEntry>> entries_;
};

class IProgressionFeaturesModel {
public:
    virtual ~IProgressionFeaturesModel() = default;
    virtual bool HasIntroViewBeenSeen(const std::string& featureId) = 0;
    virtual bool HasInfoViewBeenSeen(const std::string& featureId) = 0;
    virtual void SetIntroViewHasBeenSeen(const std::string& featureId, bool value) = 0;
    virtual void SetInfoViewHasBeenSeen(const std::string& featureId, bool value) = 0;
    virtual bool HasIntroButtonBeenClicked(const std::string& featureId) = 0;
    virtual void SetIntroButtonHasBeenClicked(const std::string& featureId, bool value) = 0;
    // Before a new instance activates: the intro-clicked flag always, the seen flags of the
    // per-instance behaviours only.
    virtual void Reset(const std::string& featureId) = 0;
};

// Reads and writes the "pgfps" record in place; the store saves it with its next save.
class ProgressionFeaturesModel final : public IProgressionFeaturesModel {
public:
    ProgressionFeaturesModel(std::shared_ptr<Korvane::IUserSettings> userSettings,
                             std::shared_ptr<IProgressionFeatureConfigGetter> configGetter)
        : userSettings_(std::move(userSettings)), configGetter_(std::move(configGetter)) {}

    bool HasIntroViewBeenSeen(const std::string& featureId) override;
    bool HasInfoViewBeenSeen(const std::string& featureId) override;
    void SetIntroViewHasBeenSeen(const std::string& featureId, bool value) override;
    void SetInfoViewHasBeenSeen(const std::string& featureId, bool value) override;
    bool HasIntroButtonBeenClicked(const std::string& featureId) override;
    void SetIntroButtonHasBeenClicked(const std::string& featureId, bool value) override;
    void Reset(const std::string& featureId) override;

private:
    std::shared_ptr<ProgressionFeaturesPersistableState> GetSettings();

    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<IProgressionFeatureConfigGetter> configGetter_;
    std::shared_ptr<ProgressionFeaturesPersistableState> runOnly_;
};

// Whether this run has received a feature list from the back end; shared by every feature.
class ProgressionFeatureCloudDataDistributionChecker {
public:
    // Over the feature manager's OnFeatureListUpdated.
    explicit ProgressionFeatureCloudDataDistributionChecker(Engine::Signal<>& featureListUpdated);
    bool IsDataDistributed() const { return isDataDistributed_; }

private:
    bool isDataDistributed_ = false;
    Engine::Subscription listUpdated_;
};

// The player's main-level progress: the 0-based index of the level played next.
class IProgressionFeatureMainProgression {
public:
    virtual ~IProgressionFeatureMainProgression() = default;
    virtual std::int32_t Progress() = 0;
};

// What a progression feature module implements for its own logic.
class IProgressionFeatureClient {
public:
    virtual ~IProgressionFeatureClient() = default;
    virtual void OnFeatureActivated() = 0;
    virtual bool ShouldDeactivateFeatureEarly() = 0;
    virtual bool ShouldShowFeatureButton() = 0;
    virtual bool ShouldFeatureButtonShowIntroView() = 0;
    virtual Fibers::Routine FeatureButtonFlow() = 0;
    // May set breakFlow to stop the placement's remaining runnables.
    virtual Fibers::Routine
    FeatureMainPlacementFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) = 0;
    virtual void
    OnLevelLost(const KorvaneModules::LevelAbstractions::LevelPlayingContext& levelPlayingContext) = 0;
    virtual void
    OnLevelWon(const KorvaneModules::LevelAbstractions::LevelPlayingContext& levelPlayingContext) = 0;
    virtual void OnLevelSessionFinalResult(
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>& levelSessionData) = 0;
    // While false an instance the manager would end stays active.
    virtual bool ReadyToDeactivate() = 0;
    virtual bool CanActivate() = 0;
    virtual bool ShouldPlacementRunOnlyIfFeatureDataDistributed() = 0;
};

using InstanceEvent = Engine::Signal<const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData*>;

class IProgressionFeatureActivator : public KorvaneModules::FeatureActivation::IFeatureActivator {
public:
    virtual Engine::Signal<>& FeatureWillActivate() = 0;
    // Carry the instance; null when the manager refused the activation.
    virtual InstanceEvent& FeatureActivated() = 0;
    virtual InstanceEvent& FeatureDeactivated() = 0;
    virtual std::string FeatureInstanceId() = 0;
    virtual bool IsActiveAndValid() = 0;
    virtual bool IsActive() = 0;
    virtual bool HasExpired() = 0;
    // -1 without a configuration entry.
    virtual std::int32_t UnlockLevel() = 0;
    virtual std::int32_t PreviewLevel() = 0;
    virtual bool IsUnlocked() = 0;
    virtual bool ShouldPreview() = 0;
    virtual void Deactivate() = 0;
    virtual bool ShouldDeactivate() = 0;
};

// Activates an available instance once the player's level reaches the feature's unlock level,
// and ends it when it should end.
class ProgressionFeatureActivator final : public IProgressionFeatureActivator {
public:
    ProgressionFeatureActivator(
        std::string featureId, std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation,
        std::shared_ptr<IProgressionFeatureAssets> assets,
        std::shared_ptr<IProgressionFeatureMainProgression> mainProgression,
        std::shared_ptr<IProgressionFeatureConfigGetter> configGetter,
        std::shared_ptr<IProgressionFeaturesModel> model, std::shared_ptr<IProgressionFeatureClient> client);

    std::string Name() const override { return "ProgressionFeatureActivator"; }
    void Run() override;

    Engine::Signal<>& FeatureWillActivate() override { return featureWillActivate_; }
    InstanceEvent& FeatureActivated() override { return featureActivated_; }
    InstanceEvent& FeatureDeactivated() override { return featureDeactivated_; }
    std::string FeatureInstanceId() override;
    bool IsActiveAndValid() override;
    bool IsActive() override;
    bool HasExpired() override;
    std::int32_t UnlockLevel() override;
    std::int32_t PreviewLevel() override;
    bool IsUnlocked() override;
    bool ShouldPreview() override;
    void Deactivate() override;
    bool ShouldDeactivate() override;

private:
    bool ShouldActivate(const ProgressionFeatureConfigEntry* entry);
    std::int32_t LevelNumber();

    std::string featureId_;
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation_;
    std::shared_ptr<IProgressionFeatureAssets> assets_;
    std::shared_ptr<IProgressionFeatureMainProgression> mainProgression_;
    std::shared_ptr<IProgressionFeatureConfigGetter> configGetter_;
    std::shared_ptr<IProgressionFeaturesModel> model_;
    std::shared_ptr<IProgressionFeatureClient> client_;
    Engine::Signal<> featureWillActivate_;
    InstanceEvent featureActivated_;
    InstanceEvent featureDeactivated_;
    Engine::Subscription activated_;
    Engine::Subscription deactivated_;
};

// Hands the feature's client the results of level sessions played while the feature runs.
class ProgressionFeatureLevelSessionEventsListener {
public:
    ProgressionFeatureLevelSessionEventsListener(
        KorvaneModules::LevelAbstractions::ILevelSessionEvents& events,
        std::shared_ptr<IProgressionFeatureClient> client,
        std::shared_ptr<IProgressionFeatureActivator> activator);

private:
    void OnFinalResult(const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>& data);

    std::shared_ptr<IProgressionFeatureClient> client_;
    std::shared_ptr<IProgressionFeatureActivator> activator_;
    Engine::Subscription finalResult_;
};

} // namespace FeaturesCommon::ProgressionFeature

namespace Client::MainProgression {

// The main levels' progress as the progression features count it.
class TemplateProgressionFeatureMainProgression final
    : public FeaturesCommon::ProgressionFeature::IProgressionFeatureMainProgression {
public:
    explicit TemplateProgressionFeatureMainProgression(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
        : progression_(std::move(progression)) {}
    std::int32_t Progress() override;

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
};

} // namespace Client::MainProgression
